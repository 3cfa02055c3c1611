// The game's settings object and event hub.
#include "board/project.h"

#include "framework/config.h"
#include "level/level_assistant.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall {

// Names the playing modes, draws the session seed, reads the tuning values and empties the game
// events. The seed is drawn when a Project is constructed and again through the LevelAssistant
// hook set there. Seed and events are static and thread-local, so drawing and clearing need no
// Project object and touch the calling thread alone. Clearing is done by the registrar at the end
// for a new world and by SessionAssistant::Quit.
const char* PlayingModeName(PlayingMode mode) {
  switch (mode) {
    case PlayingMode::NA:
      return "NA";
    case PlayingMode::Wait:
      return "Wait";
    case PlayingMode::Matching:
      return "Matching";
    case PlayingMode::Gravity:
      return "Gravity";
    case PlayingMode::Reaction:
      return "Reaction";
    case PlayingMode::TargetChecking:
      return "TargetChecking";
    case PlayingMode::Shuffle:
      return "Shuffle";
    case PlayingMode::ResourceChecking:
      return "ResourceChecking";
    case PlayingMode::Bonus:
      return "Bonus";
    case PlayingMode::YouWin:
      return "YouWin";
    case PlayingMode::YouLose:
      return "YouLose";
    case PlayingMode::Booster:
      return "Booster";
  }
  // Reached only by a value that matches no enumerator, such as 12 cast to PlayingMode; it then
  // reads the same as NA.
  return "NA";
}

Project::Project() {
  DrawRandomSeed();
  LevelAssistant::onLevelChosen = &Project::DrawRandomSeed;
}

void Project::DrawRandomSeed() {
  // The upper bound is exclusive, so 999 never comes up. Nor does 0, the value randomSeed holds
  // before the first draw.
  randomSeed = PlatformRandom::Range(9, 999);
}

void Project::Configure(Config& c) {
  c.Value("chip_acceleration", chip_acceleration);
  c.Value("chip_max_velocity", chip_max_velocity);
  c.Value("chip_start_velosity", chip_start_velosity);
  c.Value("explosion_multiplier", explosion_multiplier);
  c.Value("refilling_time", refilling_time);
  c.Value("slot_offset", slot_offset);
  c.Value("music_volume_max", music_volume_max);
  c.Value("iosAppID", iosAppID);
  c.Value("androidPackage", androidPackage);
  c.Value("fallbackWebAddress", fallbackWebAddress);
  // Tested after the read, so a configured value is checked as well as the default. At 0 the
  // centres of neighbouring slots would coincide.
  if (slot_offset <= 0) c.Fail("setting \"slot_offset\" must be above 0");
}

std::string Project::internalAppLink() const {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE)
  return "itms-apps://itunes.apple.com/app/id" + iosAppID;
#elif defined(__ANDROID__)
  return "market://details?id=" + androidPackage;
#else
  return fallbackWebAddress;
#endif
}

// The list is kept by hand: an event added to the class needs its line here, or its listeners
// outlive the level or world they belong to.
void Project::ClearDelegates() {
  onLevelCreate.Clear();
  onLevelStart.Clear();
  onPlayingModeChanged.Clear();
  onStartWaitingNextMove.Clear();
  onSwapSuccess.Clear();
  onHitSolution.Clear();
  onChipCrush.Clear();
  onSlotContentPrepareToDestroy.Clear();
  onSlotContentDestroyed.Clear();
  onSomeContentDestroyed.Clear();
  onScoreChanged.Clear();
  onReachedTheStar.Clear();
  onAllTargetsIsReached.Clear();
  onLevelComplete.Clear();
  onLevelFailed.Clear();
  onLevelClose.Clear();
  onLevelEnd.Clear();
  onStartFillingStack.Clear();
  onStackCountChanged.Clear();
  onReleaseStack.Clear();
  onSuperMatch.Clear();
}

namespace {

// The game events forget the last world's listeners.
const ClassReset::Registrar kReset{"Project.delegates", ResetWhen::NewWorld,
                                   reset_order::kCallbacks, [] { Project::ClearDelegates(); }};

}  // namespace

}  // namespace chipfall
