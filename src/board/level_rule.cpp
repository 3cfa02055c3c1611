// The session's main loop: board building, the playing modes and their pipelines, the end.
#include "board/level_rule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/booster_assistant.h"
#include "board/complete_bonus.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/level_goal.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/reaction.h"
#include "board/session_info.h"
#include "board/session_record.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "framework/analytics.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "framework/debug_values.h"
#include "framework/utils.h"
#include "framework/wait_with_delay.h"
#include "level/level_design.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/scheduler.h"
#include "platform/settings_store.h"
#include "presentation/c_panel.h"
#include "presentation/game_camera.h"
#include "presentation/ui_assistant.h"

namespace chipfall {
namespace {

/// Game seconds a fall may take before the level is ended as one that never settles.
constexpr double kMaxSettleSeconds = 60;

bool PanelsAnimating() {
  return CPanel::uiAnimation() > 0;
}

void ShowPage(const char* name, bool immediate = false) {
  if (UIAssistant::main) UIAssistant::main->ShowPage(name, immediate);
}

// Dereferences without a check, so callers need a current session.
SessionInfo& Session() {
  return *SessionInfo::current;
}

// True while a generator stands on an empty, unblocked slot or a chip is still moving.
bool BoardMoving() {
  if (IChip::AnyFalling()) return true;
  for (Slot* s : Slot::all()) {
    if (s->chip() || s->block) continue;
    for (ISlotModifier* m : s->modifiers) {
      if (CachedCast<SlotGenerator>(m) || CachedCast<SlotGeneratorExtended>(m)) return true;
    }
  }
  return false;
}

}  // namespace

void LevelRule::Configure(Config& c) {
  c.Value("soundTrack", soundTrack);
  c.Value("slotRenderer", slotRenderer);
  c.List("scoreBonus", scoreBonus, [](Config& b, ScoreBonus& s) {
    b.Value("name", s.name);
    b.Value("score", s.score);
    b.Value("clip", s.clip);
    b.Value("text", s.text);
    b.Value("id", s.id);
  });
  sound.Configure(c);
}

void LevelRule::Initialize() {}

void LevelRule::OnKill() {}

// Two routines run side by side: the session itself and, when there is a control assistant, the
// one that handles the player's input for this rule.
void LevelRule::Run() {
  sessionTask_ = StartRoutine(SessionSequence());
  PublishMode();
  if (ControlAssistant::main) StartRoutine(ControlAssistant::main->ControlRoutine(this));
}

// The guard asks for the effective mode, so a booster whose own mode is Wait lets a change through
// as well. Listeners are told after the switch and already see the new mode.
void LevelRule::SetMode(PlayingMode newMode) {
  if (GetMode() != PlayingMode::Wait) {
    Log::Error("You can change playing mode only when current mode is Wait");
    return;
  }
  ForceMode(newMode);
  Project::onPlayingModeChanged.Raise(newMode);
}

// While a booster runs, its own mode, if it has set one, hides `mode`. Code that must know the
// real stage reads `mode` directly.
PlayingMode LevelRule::GetMode() const {
  if (mode == PlayingMode::Booster && BoosterAssistant::main && BoosterAssistant::main->boosterMode)
    return *BoosterAssistant::main->boosterMode;
  return mode;
}

void LevelRule::ForceMode(PlayingMode newMode) {
  mode = newMode;
  EffectiveModeChanged();
}

void LevelRule::EffectiveModeChanged() {
  // What sleeps on the mode (chips at rest) tells Gravity from the rest and nothing more, so
  // only the start and the end of Gravity wake the sleepers.
  PlayingMode now = GetMode();
  // Compares effective modes, since a booster's mode can change the answer while `mode` stays put.
  // Wait to Matching gives false on both sides and wakes no chips; Matching to Gravity differs and
  // does. `reported_` may only be overwritten after this comparison.
  bool gravityChanges = (reported_ == PlayingMode::Gravity) != (now == PlayingMode::Gravity);
  reported_ = now;
  gravityMark_.Set(now == PlayingMode::Gravity);
  // Raised on every call, even when the mode is the same: the Wait stage in PostSessionModes
  // sleeps on it.
  modeWake.Raise();
  PublishMode();
  if (gravityChanges) {
    // Chips at rest stay at rest outside Gravity; entering it wakes only those it lets fall.
    Scheduler::WakeAllBut(IChip::kRestingGroup);
    if (now == PlayingMode::Gravity) IChip::WakeChipsThatCanFall();
  }
}

// Tests `mode` itself, so it does nothing during a booster, whatever mode the booster reports.
// ForceMode wakes the waiting pipeline, which yields the new mode to ModeLoop.
void LevelRule::Complete() {
  if (mode == PlayingMode::Wait) ForceMode(PlayingMode::YouWin);
}

void LevelRule::Fail() {
  if (mode == PlayingMode::Wait) ForceMode(PlayingMode::YouLose);
}

Routine LevelRule::SessionModes(PlayingMode) {
  return EmptyRoutine();
}

Routine LevelRule::AutoPlay() {
  return EmptyRoutine();
}

void LevelRule::PublishMode() const {
  DebugValues::Set("Session", "Mode", PlayingModeName(GetMode()));
}

// The rule's own reactions come first, then those the session supplies. The latter leave
// `reaction` unset, which is how ReactionStage knows to keep them whatever their type. Reset
// follows the provider's assignment in both loops.
std::vector<LevelRule::Reactor> LevelRule::Reactor::GenerateRectionList(LevelRule* rule) {
  std::vector<Reactor> list;
  for (Reaction* r : rule->reactions) {
    Reactor x;
    x.reaction = r;
    x.provider = [r] { return r->React(); };
    x.Reset();
    list.push_back(std::move(x));
  }
  if (SessionInfo::current) {
    for (auto& p : SessionInfo::current->GetReactions()) {
      Reactor x;
      x.provider = p->GetReactorLogic();
      x.Reset();
      list.push_back(std::move(x));
    }
  }
  return list;
}

// Deals the movable coloured chips anew among the slots they already occupy; other content stays
// where it is. Returns false after 100 failed deals, leaving the chips in the last arrangement
// tried.
bool LevelRule::Shuffle(bool immediate) {
  std::vector<IChip*> chips;
  std::vector<Slot*> slots;
  for (Slot* s : Slot::allActive()) {
    ISlotContent* top = s->GetCurrentContent();
    if (!top || !top->isChip()) continue;
    auto* chip = static_cast<IChip*>(top);
    if (!ItemColorUtils::IsPhysicalColor(chip->colorOr())) continue;
    if (!dynamic_cast<IShuffled*>(chip)) continue;
    chips.push_back(chip);
    slots.push_back(s);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    // All chips leave their slots before any is placed, so no slot is handed a new chip while
    // still holding its old one.
    for (IChip* c : chips) c->ParentRemove();
    chips = Utils::Unsort(chips);
    for (size_t i = 0; i < chips.size(); ++i) slots[i]->SetChip(chips[i]);
    // A deal is accepted only if nothing matches yet and the player has a move to make.
    if (!IsThereAnySolutions() && IsThereAnyMoves()) {
      // Zeroing the local position puts a chip straight onto its new slot; without `immediate` the
      // chips keep their offsets.
      if (immediate)
        for (IChip* c : chips) {
          c->localPosition = float3{};
          c->Wake();
        }
      return true;
    }
  }
  return false;
}

// The stages run strictly in this order. BuildBoard reports failure through `boardBuilt_`, having
// already removed the field and changed the page, so EndSession is skipped then.
Routine LevelRule::SessionSequence() {
  reactions = Reaction::GetReactions();
  co_yield BuildBoard();
  if (!boardBuilt_) co_return;
  co_yield ShowBoard();
  co_yield OfferBoosters();
  co_yield BeginPlay();
  co_yield ModeLoop();
  EndSession();
}

Routine LevelRule::BuildBoard() {
  boardBuilt_ = false;
  if (UIAssistant::main) {
    UIAssistant::main->SetPanelVisible("Loading", true, false);
    UIAssistant::main->FreezPanel("Loading", true);
  }
  // The loading panel finishes its animation before the board is built.
  co_yield Wait::While{PanelsAnimating};

  std::string buildError;
  // An exception from building is turned into text here, so the clean-up below can run as ordinary
  // steps of this routine.
  co_yield Catching(FieldAssistant::main->CreateField(),
                    [&](const std::exception& e) { buildError = e.what(); });
  if (!buildError.empty()) {
    // A board that cannot be built ends the level with its message and goes back to the map.
    Log::Error("Level " + std::to_string(Session().level()) + " cannot be built: " + buildError);
    Session().SetPlaying(false);
    // The same outcome as for a failed pipeline in ModeLoop; EndOfLevel uses 1 and -1.
    Session().outcome = -2;
    Session().errorMessage = buildError;
    FieldAssistant::main->RemoveField();
    ForceMode(PlayingMode::NA);
    if (UIAssistant::main) {
      UIAssistant::main->FreezPanel("Loading", false);
      UIAssistant::main->SetPanelVisible("Loading", false, true);
    }
    ShowPage("LevelList");
    co_return;
  }
  if (!IsThereAnyMoves()) {
    Log::Warning("There is no any moves");
    // Immediate, because the board has not been shown yet and there is no move to animate.
    Shuffle(true);
  }
  boardBuilt_ = true;
}

Routine LevelRule::ShowBoard() {
  ShowPage("Field");
  co_yield Wait::While{PanelsAnimating};
  if (GameCamera::main) GameCamera::main->SetPosition(-5, 5);
  if (UIAssistant::main) {
    // Lifts the freeze set in BuildBoard before the panel is told to hide.
    UIAssistant::main->FreezPanel("Loading", false);
    UIAssistant::main->SetPanelVisible("Loading", false, false);
  }
  co_yield Wait::While{PanelsAnimating};
}

Routine LevelRule::OfferBoosters() {
  Project::onLevelCreate.Raise();
  // No pipeline runs yet. This sets the mode ModeLoop starts from, so play opens with Gravity and
  // lets the new board settle before the first Wait.
  ForceMode(PlayingMode::Gravity);
  SessionInfo& s = Session();
  // The choice was already made for this session, so it is not offered again.
  if (s.boosterSelected) {
    ShowPage("Field");
    co_return;
  }
  if (s.settings.sBoostersEnable) {
    ShowPage("BoostersMenu");
    offeringBoosters_ = true;
    co_yield Wait::Until{[] { return SessionInfo::current->boosterSelected; }};
    offeringBoosters_ = false;
    co_yield Wait::Seconds{0.2};
    // A page change is ignored while a panel animates: a choice made while the page was still
    // coming in would otherwise leave it over the board.
    co_yield Wait::While{PanelsAnimating};
  } else {
    s.boosterSelected = true;
  }
  ShowPage("Field");
}

Routine LevelRule::BeginPlay() {
  co_yield Wait::Frame;
  Session().DeepIndexUpdate(true);
  Project::onLevelStart.Raise();
  co_yield Wait::Frame;
  if (GameCamera::main) {
    GameCamera::main->ShowField(20);
    // The camera is tested again on each check, as it may go away during the wait.
    co_yield Wait::While{[] { return GameCamera::main && GameCamera::main->IsShowing(); }};
  }
  Session().SetPlaying(true);
  Session().Save(true);
}

// Drives the pipeline by hand instead of yielding it, so that a yielded PlayingMode can be caught
// here as a request to switch; other steps are passed on to the scheduler. A pipeline that ends
// without asking for a mode ends the loop, which is how YouWin and YouLose finish.
Routine LevelRule::ModeLoop() {
  Routine pipeline = SessionPipeline(mode);
  for (;;) {
    bool more = false;
    try {
      more = pipeline.Resume();
    } catch (const std::exception& e) {
      // The play ends as one that could not be built: with its message, back to the map.
      Log::Exception(std::string("The session pipeline failed: ") + e.what());
      if (SessionInfo::current) {
        SessionInfo::current->outcome = -2;
        SessionInfo::current->errorMessage = e.what();
      }
      // With `more` false the loop breaks, and SessionSequence goes on to EndSession, which
      // removes the field.
      ShowPage("LevelList");
      more = false;
    }
    if (!more) break;
    Step& step = pipeline.current();
    if (step.Is<PlayingMode>()) {
      // A switch costs one frame; the old pipeline is dropped where it stands.
      PlayingMode next = step.As<PlayingMode>();
      co_yield Wait::Frame;
      // NA switches nothing: the same pipeline is resumed after the frame.
      if (next != PlayingMode::NA) {
        ForceMode(next);
        Project::onPlayingModeChanged.Raise(mode);
        // Reads `mode` after the event, so a change made by a listener decides which pipeline
        // starts. Code after the yield in the old pipeline does not run.
        pipeline = SessionPipeline(mode);
      }
      continue;
    }
    co_yield std::move(step);
  }
}

// Also reached after a failed pipeline, hence the check for a session.
void LevelRule::EndSession() {
  if (SessionInfo::current) SessionInfo::current->SetPlaying(false);
  FieldAssistant::main->RemoveField();
  ForceMode(PlayingMode::NA);
}

// A mode yielded by an early stage drops the later ones. Reaction, for instance, switches from its
// pre stage, while Wait passes through all three and switches from its post stage.
Routine LevelRule::SessionPipeline(PlayingMode m) {
  co_yield PreSessionModes(m);
  co_yield SessionModes(m);
  co_yield PostSessionModes(m);
}

Routine LevelRule::PreSessionModes(PlayingMode m) {
  SessionInfo& s = Session();
  switch (m) {
    case PlayingMode::Wait:
      Project::onStartWaitingNextMove.Raise();
      // The count expected once a move is spent: with 12 moves left this is 11, and ReactionStage
      // runs the per-move reactions only if it then finds 11. A turn that spends no move leaves 12
      // and skips them.
      eachMoveReaction = s.GetMovesCount() - 1;
      // Rebuilt for each turn, because ReactionStage uses the list up.
      reactors = Reactor::GenerateRectionList(this);
      break;
    case PlayingMode::Matching:
      // Compared at the end of Matching to learn whether `matchDate` changed meanwhile.
      startMatchingDate = matchDate;
      break;
    case PlayingMode::Reaction:
      co_yield ReactionStage();
      break;
    case PlayingMode::Shuffle:
      // A board that cannot be shuffled ends the level unless the goals are complete, and
      // pieces still flying to the counters count for that.
      while (ILevelGoal::FlightsPending()) co_yield Wait::Frame;
      if (!IsThereAnyMoves()) {
        // The shuffle is tried first; the goals are asked only when it fails.
        if (!Shuffle(false) && !s.IsCompleteTarget()) {
          co_yield PlayingMode::YouLose;
        } else {
          co_yield Wait::Seconds{0.1};
        }
      }
      s.Save(false);
      co_yield PlayingMode::TargetChecking;
      break;
    case PlayingMode::TargetChecking:
      // Pieces still flying to the goal counters count for this turn's check.
      while (ILevelGoal::FlightsPending()) co_yield Wait::Frame;
      // Failure is tested first, so it wins if the goals report both.
      if (s.IsFaildedTarget()) co_yield PlayingMode::YouLose;
      if (s.IsCompleteTarget()) {
        Project::onAllTargetsIsReached.Raise();
        s.Save(true);
        // Leaves without yielding a mode, so the pipeline goes on to PostSessionModes, which leads
        // to the bonus.
        break;
      }
      // A moved deep window goes back to Matching before the moves are counted.
      if (s.DeepIndexUpdate(false))
        co_yield PlayingMode::Matching;
      else
        co_yield PlayingMode::ResourceChecking;
      break;
    case PlayingMode::ResourceChecking:
      // Reached only with goals neither failed nor complete, so running out of moves here loses
      // the level.
      co_yield (s.GetMovesCount() > 0 ? PlayingMode::Wait : PlayingMode::YouLose);
      break;
    case PlayingMode::Bonus:
      s.Save(false);
      // Emitted once and kept. Each round of its logic is followed by Gravity and the usual
      // stages, which come back here through TargetChecking until the bonus is complete. A level
      // without a bonus goes straight to YouWin.
      if (!bonus) {
        if (const Template* t = s.design().bonus.get()) bonus = Content::Emit<CompleteBonus>(t);
      }
      if (bonus && !bonus->IsComplete()) {
        co_yield bonus->Logic();
        co_yield PlayingMode::Gravity;
      }
      co_yield PlayingMode::YouWin;
      break;
    case PlayingMode::YouWin:
      co_yield EndOfLevel(true);
      break;
    case PlayingMode::YouLose:
      co_yield EndOfLevel(false);
      break;
    case PlayingMode::Booster:
      if (s.mBooster && BoosterAssistant::main) co_yield BoosterAssistant::main->Run(s.mBooster);
      // Cleared before the switch; a booster still set would make the next Wait start it again.
      s.SetBooster(nullptr);
      co_yield PlayingMode::Matching;
      break;
    default:
      break;
  }
}

Routine LevelRule::PostSessionModes(PlayingMode m) {
  switch (m) {
    case PlayingMode::Wait: {
      // Named, not a temporary of the yield: GCC 12 destroys such a temporary twice.
      Wait::Until moved{
          [this] { return GetMode() != PlayingMode::Wait || SessionInfo::current->mBooster; },
          &modeWake};
      co_yield std::move(moved);
      // A chosen booster takes precedence over a mode set at the same time.
      if (SessionInfo::current->mBooster) co_yield PlayingMode::Booster;
      co_yield GetMode();
      break;
    }
    case PlayingMode::Matching: {
      float delay = 0;
      bool isBlocked = false;
      // Leaves only after the lockers have been free for more than 0.1 seconds of frame time in a
      // row. Any locker found on the way sets the count back to zero.
      do {
        if (!GravityLockers::Empty()) {
          delay = 0;
          isBlocked = true;
          // Drops dead objects, which would otherwise hold the stage here for good.
          GravityLockers::Purge();
          co_yield Wait::Frame;
          // In a do-while this jumps to the condition, which holds because `delay` is zero.
          continue;
        }
        delay += GameTime::deltaTime();
        // Asleep through the frames the delay still takes while the lockers stay free, adding
        // what those frames would have added one by one.
        const float step = GameTime::deltaTime();
        const int64_t from = GameTime::frameCount();
        int64_t frames = 1;
        // Counts the frames until the delay is over. With a step of 0.03 `delay` starts at 0.03,
        // and 0.03, 0.06 and 0.09 each add a frame to the initial one, giving 4.
        for (float d = delay; d <= 0.1f && step > 0 && frames < 100000; d += step) ++frames;
        // With time standing still no frame count can be foreseen, so it goes frame by frame.
        if (step <= 0 || delay > 0.1f) {
          co_yield Wait::Frame;
          continue;
        }
        Wait::Until held{[from, frames, step] {
                           return !GravityLockers::Empty() ||
                                  GameTime::frameCount() >= from + frames ||
                                  GameTime::deltaTime() != step;
                         },
                         &lockersWake, std::numeric_limits<double>::infinity(), from + frames};
        co_yield std::move(held);
        // Credits the frames slept through, without the current one, which the top of the loop
        // adds itself. In the example above, waking at `from` + 4 adds three steps: 0.03 becomes
        // 0.12 and the loop ends. An earlier wake-up credits only the frames that passed.
        for (int64_t f = from + 1; f < GameTime::frameCount(); ++f) delay += step;
      } while (delay <= 0.1f);
      // Anything that held gravity back or changed `matchDate` may have left gaps, so the pieces
      // fall first; a quiet board moves on to reactions.
      co_yield ((isBlocked || matchDate != startMatchingDate) ? PlayingMode::Gravity
                                                              : PlayingMode::Reaction);
      break;
    }
    case PlayingMode::Gravity: {
      co_yield Wait::Frame;
      // Pieces that never come to rest (gravity that loops) end the level instead of holding
      // it in Gravity for ever.
      const double since = GameTime::time();
      auto overdue = [since] { return GameTime::time() - since > kMaxSettleSeconds; };
      // The board must stay at rest for 0.1 seconds, so a short pause between two falls does not
      // count. The deadline is part of the condition, so the wait also ends when the pieces never
      // settle.
      co_yield WaitHeldFor([overdue] { return !BoardMoving() || overdue(); }, 0.1f, restWake,
                           since + kMaxSettleSeconds);
      if (overdue())
        throw std::runtime_error("the pieces have not come to rest in " +
                                 std::to_string(static_cast<int>(kMaxSettleSeconds)) +
                                 " seconds: the level's gravity loops");
      co_yield PlayingMode::Matching;
      break;
    }
    case PlayingMode::TargetChecking:
      // The page and sound come once per session; later rounds of the bonus pass straight through.
      if (!targetIsReached) {
        targetIsReached = true;
        // Taken before the bonus runs.
        Session().movesLeftAtTarget = Session().GetMovesCount();
        co_yield Wait::Seconds{0.1};
        ShowPage("TargetIsReached");
        sound.Play("TargetIsReached");
        co_yield WaitHeldFor([] { return !PanelsAnimating(); }, 0.1f);
        ShowPage("Field");
      }
      co_yield PlayingMode::Bonus;
      break;
    default:
      break;
  }
}

// Runs one reactor per visit, the front of the list, and lets its result choose the next mode.
Routine LevelRule::ReactionStage() {
  int type = static_cast<int>(ReactionType::Match);
  if (eachMoveReaction == Session().GetMovesCount()) type |= static_cast<int>(ReactionType::Move);
  // Reactors of the wrong type are gone until the next Wait rebuilds the list. With `type` holding
  // Match alone, a reaction that is only of type Move is dropped.
  reactors.erase(std::remove_if(reactors.begin(), reactors.end(),
                                [&](Reactor& r) {
                                  return r.reaction &&
                                         (static_cast<int>(r.reaction->GetReactionType()) & type) ==
                                             0;
                                }),
                 reactors.end());
  // All reactors have had their turn, so the turn moves on to Shuffle and the goal check.
  if (reactors.empty()) {
    co_yield PlayingMode::Shuffle;
    co_return;
  }
  // Stands when the logic ends without yielding a result. If it yields several, the last one
  // counts.
  ReactionResult result = ReactionResult::Complete;
  for (;;) {
    // A reference into the list, so `reactors` must not change until the loop is over.
    Routine& logic = reactors.front().logic;
    bool more = false;
    try {
      more = logic.Resume();
    } catch (const std::exception& e) {
      // `more` stays false, so a failed reaction ends here and is handled by the last result it
      // gave.
      Log::Exception(std::string("A reaction failed: ") + e.what());
    }
    if (!more) break;
    Step& step = logic.current();
    if (step.Is<ReactionResult>()) result = step.As<ReactionResult>();
    co_yield std::move(step);
  }
  switch (result) {
    case ReactionResult::Gravity:
      // Removed before the switch, since nothing after the yield runs. The next visit, after
      // Gravity and Matching, starts with the following reactor.
      reactors.erase(reactors.begin());
      co_yield PlayingMode::Gravity;
      break;
    case ReactionResult::GravityAndRepeate:
      // Stays at the front, so the same reaction runs again once the pieces have settled.
      reactors.front().Reset();
      co_yield PlayingMode::Gravity;
      break;
    case ReactionResult::Complete:
      reactors.erase(reactors.begin());
      // Nothing needs to fall, so the next reactor follows without a Gravity stage.
      co_yield PlayingMode::Reaction;
      break;
  }
}

Routine LevelRule::EndOfLevel(bool won) {
  auto session = SessionInfo::current;
  session->outcome = won ? 1 : -1;
  int level = session->level();
  {
    // The end is recorded, the saved session removed and the life burnt in one store write
    // before anything is shown, so a kill at any moment neither lets the level be replayed
    // unpaid nor counts it twice.
    SettingsBatch oneWrite;
    if (won)
      SessionRecord::LevelWon(level, session->score);
    else
      SessionRecord::LevelLost(level);
    SessionInfo::RemoveSavedSession();
    if (!won) SessionRecord::BurnLife();
    if (won) Settings::main().SetInt("FirstPass", 1);
  }
  Analytics::Event(won ? "Level Session Complete" : "Level Session Failed",
                   session->SessionEventKeys());
  if (won)
    Project::onLevelComplete.Raise();
  else
    Project::onLevelFailed.Raise();
  // The end events go out before ClearDelegates, which would leave them without listeners.
  Project::onLevelEnd.Raise();
  if (GameCamera::main) co_yield GameCamera::main->HideField();
  Project::ClearDelegates();
  sound.Play(won ? "YouWin" : "YouLose");
  co_yield Wait::Frame;
  co_yield Wait::While{PanelsAnimating};
  co_yield Wait::Frame;
  // Shown only after the panels are still, as a page change is ignored while one animates. No mode
  // is yielded afterwards, so ModeLoop ends and EndSession clears the field.
  ShowPage(won ? "YouWin" : "YouLose");
}

}  // namespace chipfall
