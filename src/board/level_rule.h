// The rule object that plays a level: its playing mode, match counter and the session loop.
#pragma once

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/playing_mode.h"
#include "framework/content.h"
#include "framework/grid.h"
#include "framework/item_color.h"
#include "framework/live_content.h"
#include "platform/routine.h"
#include "platform/scheduler.h"
#include "platform/vec.h"
#include "presentation/content_sound.h"

namespace chipfall {

class CompleteBonus;
class IBooster;
class Reaction;
class Slot;

/// A named feedback bonus that rules award for remarkable moves.
struct ScoreBonus {
  std::string name;
  int score = 0;
  /// Sound played when shown.
  std::string clip;
  std::string text;
  int id = 0;
};

/// Base of the swap, chain and click rules. The session sequence, the mode pipelines, the
/// reactors and the shuffle are shared; each rule supplies its middle stage, its input
/// handling, its move and match search and its colour choice.
class LevelRule : public ILiveContent {
 public:
  enum class GenerationType : int32_t {
    AllUnkonwn = 0,
    EvenSlots = 1,
    OddSlots = 2,
    EvenFinal = 3
  };

  /// One entry of the between-turn reaction list.
  struct Reactor {
    Reaction* reaction = nullptr;
    std::function<Routine()> provider;
    Routine logic;
    Reactor() = default;
    Reactor(Reactor&&) = default;
    Reactor& operator=(Reactor&&) = default;
    /// A copy (of a rule template) starts without a running sequence.
    Reactor(const Reactor& o) : reaction(o.reaction), provider(o.provider) {}
    Reactor& operator=(const Reactor& o) {
      reaction = o.reaction;
      provider = o.provider;
      logic = Routine();
      return *this;
    }
    void Reset() { logic = provider(); }
    static std::vector<Reactor> GenerateRectionList(LevelRule* rule);
  };

  /// Resolutions so far; pieces born at or after the current value ignore hits.
  int matchDate = 0;
  int startMatchingDate = 0;
  bool targetIsReached = false;
  std::vector<ScoreBonus> scoreBonus;
  ContentSound sound;
  TemplateRef slotRenderer;
  std::string soundTrack = "None";
  PlayingMode mode = PlayingMode::NA;
  std::vector<Reaction*> reactions;
  std::vector<Reactor> reactors;
  int eachMoveReaction = -1;
  CompleteBonus* bonus = nullptr;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;

  /// Starts the session sequence and, beside it, the input routine.
  void Run();
  /// The mode, except in the Booster mode while the running booster sets a mode of its own
  /// (the tornado's Gravity): then that one.
  PlayingMode GetMode() const;
  /// The running booster set or emptied its mode: Gravity counted and sleepers woken as a
  /// mode change does.
  void EffectiveModeChanged();
  /// Only from Wait; raises onPlayingModeChanged.
  void SetMode(PlayingMode newMode);
  /// Sets the mode outside the pipeline's own switches (start and end of a session, tests).
  /// Sleeping sequences test again when Gravity starts or ends.
  void ForceMode(PlayingMode newMode);
  /// Some rule of this thread is in Gravity: a quick no for the per-frame falling checks.
  static bool AnyInGravity() { return GravityMark::inGravity > 0; }
  void Complete();
  void Fail();
  bool Shuffle(bool immediate);

  /// The rule's middle stage of a mode's pipeline.
  virtual Routine SessionModes(PlayingMode mode);
  /// Player input, once per frame in the regular control mode.
  virtual void Control(bool isBegan, bool isPress, bool isOverUI, float2 point) = 0;
  virtual bool IsThereAnyMoves() = 0;
  virtual bool IsThereAnySolutions() = 0;
  /// `nears`: colours of the known matchable neighbours by side.
  virtual std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                                 const std::map<Side, ItemColor>& nears,
                                                 GenerationType type) = 0;
  virtual void Serialize(pugi::xml_node element) {}
  virtual void Deserialize(pugi::xml_node element) {}
  /// Whether the rule takes a booster: asked with no target when the booster is offered or its
  /// button pressed, and with each slot it could be aimed at. A rule that refuses some
  /// boosters, always or in some of its states, overrides it.
  virtual bool AcceptsBooster(const IBooster& booster, const Slot* target) { return true; }

  /// Whether the rule can choose and play a move by itself (the automatic-play bonus).
  virtual bool CanAutoPlay() const { return false; }
  /// Chooses the move the rule would play now, shuffling a board that has none; false when
  /// there is none to play. AutoPlay then plays it as the player would.
  virtual bool ChooseAutoMove() { return false; }
  virtual Routine AutoPlay();

  /// Awards a named feedback bonus (set by the scoring layer).
  static inline thread_local std::function<void(const std::string&)> feedback;

  /// The pre-level booster page is up and waits for the player's choice.
  bool OfferingBoosters() const { return offeringBoosters_; }

  /// The task id of the session sequence (0 before Run).
  TaskId sessionTask() const { return sessionTask_; }

 protected:
  /// The whole session: build, show, boosters, play begins, the mode loop, the end.
  Routine SessionSequence();
  /// The "Loading" panel and the board's construction; a board that cannot be built ends the
  /// level here (boardBuilt_ stays false). A board without moves is shuffled at once.
  Routine BuildBoard();
  /// Shows the "Field" page, places the camera and hides the "Loading" panel.
  Routine ShowBoard();
  /// Raises onLevelCreate, enters Gravity and offers the pre-level boosters when allowed.
  Routine OfferBoosters();
  /// The deep index, onLevelStart, the camera's show-field animation, then playing and saved.
  Routine BeginPlay();
  /// Runs the pipeline of each mode, switching (one frame each) until one ends without a switch.
  Routine ModeLoop();
  /// Not playing any more, the board removed, the mode NA.
  void EndSession();
  Routine SessionPipeline(PlayingMode mode);
  Routine PreSessionModes(PlayingMode mode);
  Routine PostSessionModes(PlayingMode mode);
  Routine ReactionStage();
  Routine EndOfLevel(bool won);
  /// Shows the mode on the developer overlay (at the start and at every change).
  void PublishMode() const;

 private:
  TaskId sessionTask_ = 0;
  bool offeringBoosters_ = false;
  /// Set by BuildBoard once the board stands.
  bool boardBuilt_ = false;
  /// Keeps the count of rules in Gravity; a copied rule starts uncounted.
  struct GravityMark {
    static inline constinit thread_local int inGravity = 0;
    bool counted = false;
    GravityMark() = default;
    GravityMark(const GravityMark&) {}
    GravityMark& operator=(const GravityMark&) { return *this; }
    ~GravityMark() {
      if (counted) --inGravity;
    }
    void Set(bool on) {
      if (on == counted) return;
      counted = on;
      inGravity += on ? 1 : -1;
    }
  };
  GravityMark gravityMark_;
  /// The mode GetMode reported at the last change, to tell when Gravity starts or ends.
  PlayingMode reported_ = PlayingMode::NA;

 public:
  /// Raised whenever the mode changes: the session sequence sleeps on it while it waits for
  /// the player's move.
  WakeSignal modeWake;
  /// Raised whenever a slot's content changes or chips start or stop falling: the session
  /// sequence sleeps on it while it waits for the board to come to rest.
  mutable WakeSignal restWake;
  /// Raised when gravity's lockers are released or taken: the session sequence sleeps on it
  /// while the board waits before its next match.
  WakeSignal lockersWake;
};

}  // namespace chipfall
