// Named clips played against the game or unscaled clock.
#include "presentation/content_animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/config.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// Same slack as timed waits, so a clip ends in the frame a wait of its duration would.
constexpr double kTimeSlack = 1e-7;

// Gives clips() something to return by reference while no list has been set.
const std::vector<ContentAnimator::Clip>& NoClips() {
  static const std::vector<ContentAnimator::Clip> none;
  return none;
}

}  // namespace

/// One start of a clip. Shared with the waits handed out, which may outlive the animator.
struct ContentAnimator::Playback {
  std::string name;
  double start = 0;
  double duration = 0;
  bool loop = false;
  bool unscaled = false;
  /// Completed, stopped or replaced.
  bool ended = false;
  /// Ended by Stop (shows nothing) rather than completed.
  bool stopped = false;

  double Now() const { return unscaled ? GameTime::unscaledTime() : GameTime::time(); }
  // An ended playback is over even if it loops. A 0.25 second clip started at 1.0 plays until just
  // under 1.25, and a zero-length one that does not loop never counts as playing.
  bool Playing() const {
    if (ended) return false;
    if (loop) return true;
    return Now() + kTimeSlack < start + duration;
  }
};

// Sharing the list is harmless because it is const: Configure and AddClip swap in a new one, so an
// edit to one animator does not show in its copies.
ContentAnimator::ContentAnimator(const ContentAnimator& other)
    : unscaledTime(other.unscaledTime), clips_(other.clips_) {}

ContentAnimator& ContentAnimator::operator=(const ContentAnimator& other) {
  if (this != &other) {
    // Ends the old playback before it is dropped, so waits that share it finish now; a wait on a
    // looping clip would otherwise never end.
    Stop();
    unscaledTime = other.unscaledTime;
    clips_ = other.clips_;
    playing_.reset();
  }
  return *this;
}

ContentAnimator::~ContentAnimator() {
  // Waits still held by sequences end rather than wait on an object that is gone.
  if (playing_) playing_->ended = true;
}

void ContentAnimator::Configure(Config& config) {
  // Starts from the existing clips, so those not named in the configuration survive and a repeated
  // name overwrites its entry in place.
  std::vector<Clip> read = clips();
  config.ForEachChild("clip", [&](Config& c) {
    Clip clip;
    c.Value("name", clip.name);
    c.Value("duration", clip.duration);
    c.Value("loop", clip.loop);
    if (clip.name.empty()) {
      c.Fail("a clip needs a name");
      return;
    }
    if (clip.duration < 0) {
      c.Fail("clip \"" + clip.name + "\": the duration must not be negative");
      clip.duration = 0;
    }
    auto same =
        std::find_if(read.begin(), read.end(), [&](const Clip& k) { return k.name == clip.name; });
    if (same != read.end())
      *same = clip;
    else
      read.push_back(clip);
  });
  clips_ = std::make_shared<const std::vector<Clip>>(std::move(read));
}

void ContentAnimator::AddClip(std::string name, float duration, bool loop) {
  std::vector<Clip> next = clips();
  Clip clip{std::move(name), std::max(0.0f, duration), loop};
  auto same =
      std::find_if(next.begin(), next.end(), [&](const Clip& k) { return k.name == clip.name; });
  if (same != next.end())
    *same = std::move(clip);
  else
    next.push_back(std::move(clip));
  // Pointers from GetClip and references from clips() point into the old list, so they must not be
  // kept across this call.
  clips_ = std::make_shared<const std::vector<Clip>>(std::move(next));
}

const std::vector<ContentAnimator::Clip>& ContentAnimator::clips() const {
  return clips_ ? *clips_ : NoClips();
}

const ContentAnimator::Clip* ContentAnimator::GetClip(std::string_view name) const {
  for (const Clip& c : clips())
    if (c.name == name) return &c;
  return nullptr;
}

void ContentAnimator::Play(std::string_view name) {
  const Clip* clip = GetClip(name);
  if (!clip) return;
  // Releases waits on the clip being replaced. A missing name has returned by now and leaves the
  // running clip untouched.
  if (playing_) playing_->ended = true;
  auto p = std::make_shared<Playback>();
  p->name = clip->name;
  p->duration = clip->duration;
  p->loop = clip->loop;
  p->unscaled = unscaledTime;
  // Now() picks its clock from the flag set just above, so that order matters. The flag is stored
  // per playback, so changing unscaledTime later does not mix clocks within a running clip.
  p->start = p->Now();
  playing_ = std::move(p);
}

namespace {

// The predicate is taken by value so that it lives in the coroutine itself and outlasts the
// caller's temporary.
Routine WaitWhilePlaying(std::function<bool()> playing) {
  co_yield Wait::While{std::move(playing)};
}

}  // namespace

Routine ContentAnimator::PlayAndWait(std::string_view name) {
  if (!GetClip(name)) return EmptyRoutine();
  Play(name);
  std::shared_ptr<const Playback> p = playing_;
  // The wait holds this one playback, not the animator, so playing the same clip again ends it
  // rather than extending it.
  return WaitWhilePlaying([p] { return p->Playing(); });
}

bool ContentAnimator::IsPlaying(std::string_view name) const {
  return playing_ && playing_->name == name && playing_->Playing();
}

bool ContentAnimator::IsPlaying() const {
  return playing_ && playing_->Playing();
}

void ContentAnimator::Complete(std::string_view name) {
  // Leaves `stopped` unset, so currentClip() still gives the name and progress() gives 1.
  if (playing_ && playing_->name == name) playing_->ended = true;
}

void ContentAnimator::Stop() {
  if (!playing_) return;
  playing_->ended = true;
  playing_->stopped = true;
}

std::string ContentAnimator::currentClip() const {
  return playing_ && !playing_->stopped ? playing_->name : std::string();
}

float ContentAnimator::progress() const {
  if (!playing_ || playing_->stopped) return 0;
  const Playback& p = *playing_;
  if (!p.Playing()) return 1;
  // A looping clip of zero length still counts as playing and gets here, so this prevents a
  // division by zero.
  if (p.duration <= 0) return 1;
  double t = (p.Now() - p.start) / p.duration;
  // Keeps only the fraction of the current round: 5 seconds into a 2 second loop is 2.5 rounds,
  // giving 0.5.
  if (p.loop) t -= std::floor(t);
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

}  // namespace chipfall
