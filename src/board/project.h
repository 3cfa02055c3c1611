// The game's settings object: game-wide tuning values and the game events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/playing_mode.h"
#include "framework/event.h"
#include "framework/singleton.h"

namespace chipfall {

class Config;
class HitContext;
class ISlotContent;
class Slot;

/// Tuning values and the event hub that connects the parts of a level play.
class Project : public SingletonAssistant<Project> {
 public:
  Project();

  /// Falling acceleration of a chip, board units per second per second.
  float chip_acceleration = 20;
  /// Highest falling speed, board units per second.
  float chip_max_velocity = 17;
  /// Speed at which a chip starts to fall, board units per second.
  float chip_start_velosity = 4;
  /// Factor applied to every explosion push.
  float explosion_multiplier = 1;
  /// Minutes in which one life refills.
  int refilling_time = 30;
  /// Distance between the centres of neighbouring slots, board units.
  float slot_offset = 0.7f;
  /// Music volume at the player's full music setting.
  float music_volume_max = 0.4f;
  /// The application's identifier in the iOS app store.
  std::string iosAppID;
  /// The application's package identifier on Android.
  std::string androidPackage = "com.chipfall.game";
  /// Where players without a store are sent.
  std::string fallbackWebAddress = "https://chipfall.example/";

  void Configure(Config& config);
  /// The store page link of the application on this platform.
  std::string internalAppLink() const;

  /// Seeds the colour mask of the next session; drawn at start and at each level choice.
  static inline thread_local int randomSeed = 0;
  /// Draws a new randomSeed from 9 to 998.
  static void DrawRandomSeed();

  static inline thread_local Event<> onLevelCreate;
  static inline thread_local Event<> onLevelStart;
  static inline thread_local Event<PlayingMode> onPlayingModeChanged;
  static inline thread_local Event<> onStartWaitingNextMove;
  static inline thread_local Event<> onSwapSuccess;
  static inline thread_local Event<const std::shared_ptr<HitContext>&> onHitSolution;
  static inline thread_local Event<> onChipCrush;
  static inline thread_local Event<ISlotContent*> onSlotContentPrepareToDestroy;
  static inline thread_local Event<ISlotContent*> onSlotContentDestroyed;
  static inline thread_local Event<> onSomeContentDestroyed;
  static inline thread_local Event<> onScoreChanged;
  static inline thread_local Event<> onReachedTheStar;
  static inline thread_local Event<> onAllTargetsIsReached;
  static inline thread_local Event<> onLevelComplete;
  static inline thread_local Event<> onLevelFailed;
  static inline thread_local Event<> onLevelClose;
  static inline thread_local Event<> onLevelEnd;
  static inline thread_local Event<> onStartFillingStack;
  static inline thread_local Event<> onStackCountChanged;
  static inline thread_local Event<const std::vector<Slot*>&> onReleaseStack;
  static inline thread_local Event<> onSuperMatch;

  /// Removes every listener of every game event.
  static void ClearDelegates();
};

}  // namespace chipfall
