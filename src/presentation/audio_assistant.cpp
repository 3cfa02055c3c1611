// Effects through the mixing window, music, and the stored on/off switches.
#include "presentation/audio_assistant.h"

#include "framework/config.h"
#include "platform/game_time.h"
#include "platform/settings_store.h"

namespace chipfall {
namespace {

// Effects pass through a filter that lets a name through once per short window, while music
// requests go straight to the back-end. The two switches come from the settings store, and a
// change to a switch, the volume limit or the back-end ends in ApplyToBackend, which pushes the
// whole state again. The window's names and opening time belong to the thread, not to the object.
constexpr const char* kMusicKey = "Music";
constexpr const char* kSfxKey = "SFX";

}  // namespace

thread_local std::vector<std::string> AudioAssistant::mixBuffer;
thread_local double AudioAssistant::mixBufferOpened_ = 0;

AudioAssistant::AudioAssistant()
    : ownAudio_(std::make_unique<NullAudio>()), backend_(ownAudio_.get()) {
  name = "AudioAssistant";
  // Names left by an earlier manager on this thread would otherwise silence the first effects of
  // this one.
  mixBuffer.clear();
  ApplySettings();
}

AudioAssistant::~AudioAssistant() = default;

void AudioAssistant::Configure(Config& config) {
  config.Value("music_volume_max", music_volume_max);
  if (music_volume_max < 0 || music_volume_max > 1) {
    config.Fail("music_volume_max must lie in 0..1");
    music_volume_max = music_volume_max < 0 ? 0.0f : 1.0f;
  }
  ApplyToBackend();
}

void AudioAssistant::SetBackend(IAudio* backend) {
  backend_ = backend ? backend : ownAudio_.get();
  ApplyToBackend();
}

void AudioAssistant::ClearMixBufferIfDue() {
  double now = GameTime::unscaledTime();
  double since = now - mixBufferOpened_;
  // A window opened at 1.00 covers a request at 1.01, and one at 1.02 opens the next; the slack
  // absorbs rounding. Without the negative test, a restarted clock would keep old names blocked
  // until it caught up.
  if (since < 0 || since + 1e-7 >= mixBufferClearDelay) {
    mixBuffer.clear();
    mixBufferOpened_ = now;
  }
}

void AudioAssistant::Shot(std::string_view name) {
  AudioAssistant* a = main;
  if (!a || name.empty()) return;
  // Tested before the buffer is touched, so an unknown name neither opens a window nor takes a
  // place in one.
  if (!a->backend_->HasSound(name)) return;
  ClearMixBufferIfDue();
  for (const std::string& n : mixBuffer)
    if (n == name) return;
  mixBuffer.emplace_back(name);
  a->backend_->PlayEffect(name);
}

void AudioAssistant::PlayMusic(std::string_view track) {
  if (AudioAssistant* a = main) a->backend_->PlayMusic(track);
}

void AudioAssistant::SetMusicEnabled(bool on) {
  music_ = on;
  Settings::main().SetInt(kMusicKey, on ? 1 : 0);
  Settings::main().Flush();
  ApplyToBackend();
}

void AudioAssistant::SetSFXEnabled(bool on) {
  sfx_ = on;
  Settings::main().SetInt(kSfxKey, on ? 1 : 0);
  Settings::main().Flush();
  ApplyToBackend();
}

void AudioAssistant::ApplySettings() {
  music_ = Settings::main().GetInt(kMusicKey, 1) != 0;
  sfx_ = Settings::main().GetInt(kSfxKey, 1) != 0;
  ApplyToBackend();
}

void AudioAssistant::ApplyToBackend() {
  backend_->SetMusicVolume(music_ ? music_volume_max : 0.0f);
  backend_->SetEffectsVolume(sfx_ ? 1.0f : 0.0f);
  backend_->SetMuted(!music_, !sfx_);
}

}  // namespace chipfall
