// The session manager.
#include "board/session_assistant.h"

#include "board/field_assistant.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/session_record.h"
#include "board/slot_content.h"
#include "framework/analytics.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "platform/scheduler.h"
#include "presentation/audio_assistant.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"
#include "profile/debug_commands.h"

namespace chipfall {
namespace {

/// A level is in play and waits for the player's move: it can be ended by a command.
bool WaitingForMove() {
  // A session can be current without a rule, because StartSession sets it before testing the rule,
  // so the rule is checked before its mode is asked for.
  auto& s = SessionInfo::current;
  return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait;
}

/// A level is in play with its board: a piece can be added.
bool BoardInPlay() {
  auto& s = SessionInfo::current;
  return s && s->isPlaying && FieldAssistant::main;
}

}  // namespace

SessionAssistant::SessionAssistant() {
  DebugCommands::Register(
      "Complete the level", [this] { DebugCompleteLevel(); }, WaitingForMove);
  DebugCommands::Register(
      "Fail the level", [this] { DebugFailLevel(); }, WaitingForMove);
  DebugCommands::Register(
      "Add a bomb", [this] { DebugAddBomb(); }, BoardInPlay);
  pageToken_ = UIAssistant::onShowPage.Add([](const UIAssistant::Page& page) {
    auto& s = SessionInfo::current;
    // The session is looked up when the page is shown, not when the listener is added, so the
    // music follows whichever session is current by then.
    if (page.HasTag("SOUNDTRACK") && s) AudioAssistant::PlayMusic(s->soundTrack);
  });
}

SessionAssistant::~SessionAssistant() {
  UIAssistant::onShowPage.Remove(pageToken_);
  StopOwnRoutines();
  ILiveContent::KillEverything();
}

void SessionAssistant::StopOwnRoutines() {
  if (playLevelTask_) Scheduler::Stop(playLevelTask_);
  // Zero means no task, so a second call stops nothing.
  playLevelTask_ = 0;
}

void SessionAssistant::StartSession(const LevelDesign& design) {
  StartSession(std::make_shared<SessionInfo>(design));
}

void SessionAssistant::StartSession(std::shared_ptr<SessionInfo> session) {
  // A PlayLevelRoutine still waiting for the page animation would otherwise go on to select its
  // own level after this session has begun.
  StopOwnRoutines();
  // A null session asks for a fresh one on the selected design; with no design selected, the
  // current session stays as it was.
  if (!session) {
    if (!LevelDesign::selected) {
      Log::Error("A session cannot start: no level is selected");
      return;
    }
    session = std::make_shared<SessionInfo>(*LevelDesign::selected);
  }
  SessionInfo::current = session;
  // Comes after the change of current, so sequences that wake and look at it find the new session.
  Scheduler::WakeAll();
  if (!session->rule) {
    Log::Error("Level " + std::to_string(session->level()) + " has no rule to play it");
    if (UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
    return;
  }
  session->rule->Run();
}

void SessionAssistant::StartLevelButton() {
  if (CPanel::uiAnimation() > 0) return;
  StartSession(std::shared_ptr<SessionInfo>());
}

// The level is passed by value, so the number stays valid in the coroutine while it waits,
// whatever happens to the design it came from.
Routine SessionAssistant::PlayLevelRoutine(int level) {
  if (UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
  co_yield Wait::While{[] { return CPanel::uiAnimation() > 0; }};
  LevelAssistant::SelectDesign(level);
}

void SessionAssistant::PlayNextLevel() {
  if (CPanel::uiAnimation() > 0) return;
  // With level 7 selected this gives 8; with none selected, play begins at 1.
  int next = LevelDesign::selected ? LevelDesign::selected->number + 1 : 1;
  playLevelTask_ = Scheduler::Start(PlayLevelRoutine(next), this);
}

void SessionAssistant::RestartLevel() {
  if (CPanel::uiAnimation() > 0) return;
  auto& s = SessionInfo::current;
  if (!s) return;
  // Takes the number from the session being played, where PlayNextLevel counts from the selected
  // design.
  playLevelTask_ = Scheduler::Start(PlayLevelRoutine(s->design().number), this);
}

void SessionAssistant::Continue() {
  if (UIAssistant::main) UIAssistant::main->ShowPage("Field");
}

void SessionAssistant::Quit() {
  // A copy of the pointer, not a reference: it keeps this session alive to the end of the method
  // even if a listener replaces the current one.
  auto session = SessionInfo::current;
  if (!session) return;
  StopOwnRoutines();
  // Both events must be raised before ClearDelegates below, which would leave nobody to hear them.
  Project::onLevelClose.Raise();
  Project::onLevelEnd.Raise();
  FieldAssistant::main->RemoveField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  // Must be read before SetPlaying(false) further down. Leaving before play has begun, or after it
  // has ended, costs no life.
  if (session->isPlaying) SessionRecord::BurnLife();
  SessionRecord::LevelLeft(session->design().number);
  Analytics::Event("Level Session Escaped", session->SessionEventKeys());
  session->SetPlaying(false);
  session->outcome = -2;
  if (UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
}

// The flag is ignored, so a call with either value opens the Pause page during play.
void SessionAssistant::OnApplicationPause(bool) {
  auto& s = SessionInfo::current;
  if (s && s->isPlaying && UIAssistant::main) UIAssistant::main->ShowPage("Pause");
}

void SessionAssistant::DebugCompleteLevel() {
  if (!WaitingForMove()) return;
  auto& s = SessionInfo::current;
  // Set before Complete, so the ending starts with the score already at the third star. It
  // replaces the score instead of adding to it.
  s->score = s->design().thirdStarScore;
  s->rule->Complete();
}

void SessionAssistant::DebugFailLevel() {
  if (!WaitingForMove()) return;
  SessionInfo::current->rule->Fail();
}

void SessionAssistant::DebugAddBomb() {
  if (!BoardInPlay()) return;
  // Keeps only the bombs that are also chips. IBomb does not derive from IChip, so the test has to
  // be made on the object at run time.
  auto bombs =
      Content::GetTemplateList<IBomb>([](IBomb* b) { return dynamic_cast<IChip*>(b) != nullptr; });
  if (bombs.empty()) return;
  // The upper bound is exclusive: three bombs give an index from 0 to 2. An empty list has no
  // valid index, hence the return above.
  const Template* t = bombs[PlatformRandom::Range(0, static_cast<int>(bombs.size()))];
  FieldAssistant::main->Add(t, static_cast<Slot*>(nullptr), ItemColor::Unknown);
}

}  // namespace chipfall
