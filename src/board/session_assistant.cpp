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
#include "platform/settings_store.h"
#include "presentation/audio_assistant.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"
#include "profile/debug_commands.h"

namespace chipfall {
namespace {

/// A level is in play and waits for the player's move: it can be ended by a command.
bool WaitingForMove() {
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
  playLevelTask_ = 0;
}

void SessionAssistant::StartSession(const LevelDesign& design) {
  // Left before the new session is made: leaving removes every live object, its rule too.
  LeaveRunningSession();
  StartSession(std::make_shared<SessionInfo>(design));
}

void SessionAssistant::LeaveRunningSession() {
  if (SessionInfo::current && SessionInfo::current->outcome == 0) LeaveSession();
}

void SessionAssistant::StartSession(std::shared_ptr<SessionInfo> session) {
  StopOwnRoutines();
  // Two sessions never run side by side: one still running is left, counted and paid as such.
  // (A session made earlier, such as a restored one, is started when none runs.)
  if (SessionInfo::current != session) LeaveRunningSession();
  if (!session) {
    if (!LevelDesign::selected) {
      Log::Error("A session cannot start: no level is selected");
      return;
    }
    session = std::make_shared<SessionInfo>(*LevelDesign::selected);
  }
  SessionInfo::current = session;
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

Routine SessionAssistant::PlayLevelRoutine(int level) {
  if (UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
  co_yield Wait::While{[] { return CPanel::uiAnimation() > 0; }};
  LevelAssistant::SelectDesign(level);
}

void SessionAssistant::PlayNextLevel() {
  if (CPanel::uiAnimation() > 0) return;
  int next = LevelDesign::selected ? LevelDesign::selected->number + 1 : 1;
  playLevelTask_ = Scheduler::Start(PlayLevelRoutine(next), this);
}

void SessionAssistant::RestartLevel() {
  if (CPanel::uiAnimation() > 0) return;
  auto s = SessionInfo::current;
  if (!s) return;
  // From the Pause page the level is still in play: it ends as if the player had left it.
  LeaveRunningSession();
  playLevelTask_ = Scheduler::Start(PlayLevelRoutine(s->design().number), this);
}

void SessionAssistant::Continue() {
  if (UIAssistant::main) UIAssistant::main->ShowPage("Field");
}

void SessionAssistant::Quit() {
  if (!SessionInfo::current) return;
  LeaveSession();
  if (UIAssistant::main) UIAssistant::main->ShowPage("LevelList");
}

void SessionAssistant::LeaveSession() {
  auto session = SessionInfo::current;
  if (!session) return;
  StopOwnRoutines();
  Project::onLevelClose.Raise();
  Project::onLevelEnd.Raise();
  FieldAssistant::main->RemoveField();
  Project::ClearDelegates();
  {
    // One store write, as at the end of a level: a kill never keeps the session unpaid.
    SettingsBatch oneWrite;
    SessionInfo::RemoveSavedSession();
    if (session->isPlaying) SessionRecord::BurnLife();
    SessionRecord::LevelLeft(session->design().number);
  }
  Analytics::Event("Level Session Escaped", session->SessionEventKeys());
  session->SetPlaying(false);
  session->outcome = -2;
}

void SessionAssistant::OnApplicationPause(bool) {
  auto& s = SessionInfo::current;
  if (s && s->isPlaying && UIAssistant::main) UIAssistant::main->ShowPage("Pause");
}

void SessionAssistant::DebugCompleteLevel() {
  if (!WaitingForMove()) return;
  auto& s = SessionInfo::current;
  s->score = s->design().thirdStarScore;
  s->rule->Complete();
}

void SessionAssistant::DebugFailLevel() {
  if (!WaitingForMove()) return;
  SessionInfo::current->rule->Fail();
}

void SessionAssistant::DebugAddBomb() {
  if (!BoardInPlay()) return;
  auto bombs =
      Content::GetTemplateList<IBomb>([](IBomb* b) { return dynamic_cast<IChip*>(b) != nullptr; });
  if (bombs.empty()) return;
  const Template* t = bombs[PlatformRandom::Range(0, static_cast<int>(bombs.size()))];
  FieldAssistant::main->Add(t, static_cast<Slot*>(nullptr), ItemColor::Unknown);
}

}  // namespace chipfall
