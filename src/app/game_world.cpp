// Start-up wiring of the managers.
#include "app/game_world.h"

#include <algorithm>

#include "app/register_classes.h"
#include "board/field_assistant.h"
#include "board/project.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/session_record.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "framework/content.h"
#include "framework/object_tag.h"
#include "framework/urandom.h"
#include "level/level_assistant.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "platform/resources.h"
#include "platform/scheduler.h"
#include "platform/settings_store.h"
#include "presentation/audio_assistant.h"
#include "presentation/content_sound.h"
#include "presentation/game_camera.h"
#include "presentation/localization_assistant.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/life_system_task.h"
#include "profile/profile_assistant.h"
#include "profile/true_time.h"
#include "rules/control_assistant.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {
namespace {

void ResetThreadState() {
  Scheduler::Clear();
  ILiveContent::KillEverything();
  SceneObject::DestroyPending();
  SceneObject::DeleteAllAdopted();
  FrameLoop::ClearCallbacks();
  Project::ClearDelegates();
  GravityLockers::Clear();
  Slot::all().Clear();
  Slot::allActive().Clear();
  Slot::interactive.reset();
  SessionInfo::current.reset();
  LevelDesign::selected.reset();
  ObjectTag::Clear();
  SlotGenerator::tables() = SlotGenerator::Tables{};
  MatchThreeSwapRule::lastSwaped.clear();
  GameTime::Reset();
}

}  // namespace

GameWorld::GameWorld(GameWorldOptions options) {
  RegisterAllClasses();
  ResetThreadState();
  PlatformRandom::Seed(options.seed);
  URandom::ResetMain();
  if (!options.contentRoot.empty()) Resources::SetRoot(options.contentRoot);
  Settings::SetMain(options.store ? std::move(options.store)
                                  : std::make_unique<MemorySettingsStore>());

  content = std::make_unique<Content>();
  auto errors = content->LoadFolder(Resources::Root().string());
  problems_.insert(problems_.end(), errors.begin(), errors.end());

  project = std::make_unique<Project>();
  auto more =
      ConfigureFromSceneResource("scene", "Project", [&](Config& c) { project->Configure(c); });
  problems_.insert(problems_.end(), more.begin(), more.end());

  ui = std::make_unique<UIAssistant>();
  more = ui->LoadScene("pages");
  problems_.insert(problems_.end(), more.begin(), more.end());
  audio = std::make_unique<AudioAssistant>();
  if (options.audio) audio->SetBackend(options.audio);
  more = ConfigureFromSceneResource("pages", "AudioAssistant",
                                    [&](Config& c) { audio->Configure(c); });
  problems_.insert(problems_.end(), more.begin(), more.end());
  audio->ApplySettings();
  localization = std::make_unique<LocalizationAssistant>();
  more = localization->LoadScene("pages");
  problems_.insert(problems_.end(), more.begin(), more.end());
  localization->Start();
  camera = std::make_unique<GameCamera>();

  field = std::make_unique<FieldAssistant>();
  sessions = std::make_unique<SessionAssistant>();
  sessions->save_sessions = options.saveSessions;
  levels = std::make_unique<LevelAssistant>();
  control = std::make_unique<ControlAssistant>();

  ContentSound::sessionActive = [] {
    return SessionInfo::current && SessionInfo::current->isPlaying;
  };
  LevelAssistant::hasLife = [] { return SessionRecord::HasLife(); };
  LevelAssistant::startSession = [](std::shared_ptr<LevelDesign> d) {
    if (SessionAssistant::main) SessionAssistant::main->StartSession(*d);
  };
  LevelAssistant::resumeSavedSession = [] {
    auto saved = SessionInfo::Load();
    if (!saved) return false;
    SessionAssistant::main->StartSession(saved);
    return true;
  };
  if (options.profile) StartProfile(options);
  for (auto& p : problems_) Log::Error(p);
}

void GameWorld::StartProfile(const GameWorldOptions& options) {
  profile = std::make_unique<ProfileAssistant>();
  auto more = profile->LoadScene("profile");
  problems_.insert(problems_.end(), more.begin(), more.end());
  if (!options.timeServers.empty()) TrueTime::ntpServers = options.timeServers;
  clock = std::make_unique<TrueTime>();
  ProfileAssistant::catalogueLevelCount = [this] { return levels ? levels->count() : 0; };
  ProfileAssistant::removeSavedSession = [] { SessionInfo::RemoveSavedSession(); };
  profile->Awake();
  profile->Start();
  LevelAssistant::hasLife = [] {
    auto* user = CurrentUser::main.get();
    return !user || !user->lifeSystem || user->lifeSystem->HasLife();
  };
  SessionInfo::sessionStatistics = [](int level) {
    SessionInfo::SessionStatistics out;
    auto* user = CurrentUser::main.get();
    if (!user) return out;
    auto it = user->sessions.find(level);
    if (it == user->sessions.end()) return out;
    out.bestScore = it->second.bestScore;
    out.totalCount = it->second.totalCount;
    out.successedCount = it->second.successedCount;
    out.failedCount = it->second.failedCount;
    out.escapedCount = it->second.escapedCount;
    return out;
  };
  // The end of each play goes into the profile when its page shows: the win or loss page, or
  // the map after the player left a level. Each session is recorded once.
  recordToken_ = UIAssistant::onShowPage.Add(
      [last = std::weak_ptr<SessionInfo>()](const UIAssistant::Page& page) mutable {
        auto s = SessionInfo::current;
        auto* user = CurrentUser::main.get();
        if (!s || !user || s->outcome == 0 || last.lock() == s || !s->_design) return;
        if (page.name != "YouWin" && page.name != "YouLose" && page.name != "LevelList") return;
        last = s;
        int level = s->design().number;
        int outcome = s->outcome;
        int score = s->score;
        user->UpdateLevelStatistic(level, [&](User::LevelStatistic& st) {
          st.totalCount++;
          if (outcome == 1) {
            st.successedCount++;
            st.bestScore = std::max(st.bestScore, score);
          } else if (outcome == -1) {
            st.failedCount++;
          } else {
            st.escapedCount++;
          }
        });
        if (outcome != 1 && user->lifeSystem) user->lifeSystem->BurnLife();
        user->Save();
      });
}

GameWorld::~GameWorld() {
  if (recordToken_) UIAssistant::onShowPage.Remove(recordToken_);
  if (profile && CurrentUser::main) CurrentUser::main->Save();
  ResetThreadState();
  control.reset();
  profile.reset();
  clock.reset();
  if (CurrentUser::main) CurrentUser::main = nullptr;
  TrueTime::Reset();
  ProfileAssistant::catalogueLevelCount = nullptr;
  ProfileAssistant::removeSavedSession = nullptr;
  ProfileAssistant::refreshLevelMap = nullptr;
  SessionInfo::sessionStatistics = nullptr;
  levels.reset();
  sessions.reset();
  field.reset();
  camera.reset();
  localization.reset();
  audio.reset();
  ui.reset();
  project.reset();
  content.reset();
  ContentSound::sessionActive = nullptr;
  LevelAssistant::hasLife = nullptr;
  LevelAssistant::startSession = nullptr;
  LevelAssistant::resumeSavedSession = nullptr;
  Settings::SetMain(nullptr);
}

int GameWorld::LoadLevelsNow() {
  levels->LoadAllNow();
  return levels->count();
}

void GameWorld::StartLoading() {
  Scheduler::Start(levels->LoadLevels(), levels.get());
}

}  // namespace chipfall
