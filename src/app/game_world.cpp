// Start-up wiring of the managers.
#include "app/game_world.h"

#include "app/check_hooks.h"

#include "app/register_classes.h"
#include "board/booster_assistant.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/project.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/session_record.h"
#include "framework/content.h"
#include "framework/urandom.h"
#include "goals/register_goals.h"
#include "level/level_assistant.h"
#include "level/level_catalogue.h"
#include "meta/level_map_assistant.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "meta/spin_wheel.h"
#include "meta/spin_wheel_assistant.h"
#include "meta/zelbo_store.h"
#include "platform/class_reset.h"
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
#include "profile/rewarded_spin_task.h"
#include "profile/true_time.h"
#include "services/advertising.h"
#include "services/json_lines_analytics.h"
#include "services/notifications.h"
#include "services/zelbo_analytics.h"

namespace chipfall {

// Each manager is built, then configured from its scene file, and only then started. Problems in
// those files are gathered in problems_ and do not stop the start-up. The hooks set along the way
// are class-wide functions that join managers without making them depend on each other; most look
// up the current `main` object when called, so they can be set before it has data.
GameWorld::GameWorld(GameWorldOptions options)
    : sharedLevels_(std::move(options.levels)), shareLevels_(options.shareLevels) {
  RegisterAllClasses();
  ConnectGoalHooks();
  // Whatever the last world on this thread left in class-wide state goes first.
  ClassReset::NewWorld();
  // The platform source is seeded before the main random source is reset, and both before content
  // is loaded, so the whole start-up repeats from one seed.
  PlatformRandom::Seed(options.seed);
  URandom::ResetMain();
  // SetRoot hands back the old root, which the destructor restores. A separate flag records the
  // change, since the old root may itself be an empty path. This has to precede LoadFolder, which
  // reads from Resources::Root().
  if (!options.contentRoot.empty()) {
    previousRoot_ = Resources::SetRoot(options.contentRoot);
    rootChanged_ = true;
  }
  // The store is installed before the audio settings are applied and the profile is started. The
  // world takes ownership of a given store, leaving the caller's options without it.
  Settings::SetMain(options.store ? std::move(options.store)
                                  : std::make_unique<MemorySettingsStore>());

  content = std::make_unique<Content>();
  auto errors = content->LoadFolder(Resources::Root().string());
  problems_.insert(problems_.end(), errors.begin(), errors.end());

  // The project is configured early because its values are used further down, such as
  // refilling_time for the life cooldown.
  project = std::make_unique<Project>();
  auto more =
      ConfigureFromSceneResource("scene", "Project", [&](Config& c) { project->Configure(c); });
  problems_.insert(problems_.end(), more.begin(), more.end());

  ui = std::make_unique<UIAssistant>();
  more = ui->LoadScene("pages");
  problems_.insert(problems_.end(), more.begin(), more.end());
  audio = std::make_unique<AudioAssistant>();
  // The back-end is a borrowed raw pointer: the caller keeps ownership and must keep it alive as
  // long as this world.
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
  // The same hooks serve the catalogue read in LoadLevelsNow and the single files opened by
  // HeadlessGame::FindLevel, so both kinds of level pass the same checks.
  levels->checkHooks = DefaultLevelCheckHooks();
  control = std::make_unique<ControlAssistant>();
  boosters = std::make_unique<BoosterAssistant>();

  // The player: the profile is read from the device and its timed tasks wait for the clock.
  CurrentUser::LifeSystemTask::cooldownMinutes = project->refilling_time;
  Notifications::SetMain(std::make_unique<DesktopNotificationService>());
  // Without network time `clock` stays null. The servers from the command line are stored apart
  // from the configured ones and assigned even when empty, which replaces a list set by an earlier
  // world.
  if (options.networkTime) {
    auto found = ConfigureFromSceneResource("profile", "TrueTime",
                                            [](Config& c) { TrueTime::Configure(c); });
    problems_.insert(problems_.end(), found.begin(), found.end());
    TrueTime::commandLineServers = options.timeServers;
    clock = std::make_unique<TrueTime>();
  }
  profile = std::make_unique<ProfileAssistant>();
  more = profile->LoadScene("profile");
  problems_.insert(problems_.end(), more.begin(), more.end());
  // Set before Awake and Start, so the profile can already call it there. With no level manager it
  // answers 0.
  ProfileAssistant::catalogueLevelCount = [] {
    return LevelAssistant::main ? LevelAssistant::main->count() : 0;
  };
  ProfileAssistant::removeSavedSession = [] { SessionInfo::RemoveSavedSession(); };
  profile->Awake();
  profile->Start();
  map = std::make_unique<LevelMapAssistant>();
  // The user is looked up at each call and not captured, so the map never holds a pointer to a
  // profile that is gone. Without a user the score is 0 and, below, the current level is 1.
  map->bestScoreOf = [](int level) {
    return CurrentUser::main ? CurrentUser::main->GetScore(level) : 0;
  };
  map->currentLevel = [] { return CurrentUser::main ? CurrentUser::main->level() : 1; };
  more = map->LoadScene("map");
  problems_.insert(problems_.end(), more.begin(), more.end());
  // Gives a copy of the user's figures. With no user the result is as default-built; for a level
  // never played only totalSessions is filled in.
  SessionInfo::sessionStatistics = [](int level) {
    SessionInfo::SessionStatistics out;
    auto& user = CurrentUser::main;
    if (!user) return out;
    out.totalSessions = user->sessionCount;
    // find is used because operator[] would add an empty record for every level merely asked
    // about.
    auto it = user->sessions.find(level);
    if (it != user->sessions.end()) {
      out.bestScore = it->second.bestScore;
      out.totalCount = it->second.totalCount;
      out.successedCount = it->second.successedCount;
      out.failedCount = it->second.failedCount;
      out.escapedCount = it->second.escapedCount;
    }
    return out;
  };

  // Analytics first, so the rest of start-up is recorded; then ads, wheel, shop and surprise.
  analytics = std::make_unique<ZelboAnalytics>();
  more = analytics->LoadScene("services");
  problems_.insert(problems_.end(), more.begin(), more.end());
  // The folder has to be known before Start, since the analytics file is written there.
  JsonLinesAnalytics::dataFolder = options.dataDir;
  analytics->Start();
  advertising = std::make_unique<Advertising>();
  more = advertising->LoadScene("services");
  problems_.insert(problems_.end(), more.begin(), more.end());
  // The configured networks are dropped between LoadScene and Start, so none of them is started in
  // a game without ads.
  if (!options.ads) advertising->integrations.clear();
  Advertising::bestScoreOf = [](int level) {
    return CurrentUser::main ? CurrentUser::main->GetScore(level) : 0;
  };
  advertising->Start();
  RewardedSpinTask::rewardedVideoReady = [] {
    return Advertising::main && Advertising::main->CountOfReadyAds(AdType::Rewarded) > 0;
  };
  // The reward callback is handed on to the ad manager. Without a manager it is dropped, so no
  // reward is given for a video that was not shown.
  RewardedSpinTask::showRewardedVideo = [](std::function<void()> onReward) {
    if (Advertising::main) Advertising::main->ShowAds(std::move(onReward));
  };
  wheel = std::make_unique<SpinWheelAssistant>();
  more = wheel->LoadScene("meta");
  problems_.insert(problems_.end(), more.begin(), more.end());
  wheelScreen = std::make_unique<SpinWheel>();
  // The event is class-wide and outlives this object, so the handler is registered with `this` as
  // its owner and the destructor can remove it. Any page without the wheel panel closes the wheel.
  UIAssistant::onShowPage.Add(
      [this](const UIAssistant::Page& page) {
        if (page.HasPanel("SpinWheel"))
          wheelScreen->Open();
        else
          wheelScreen->Close();
      },
      this);
  store = std::make_unique<ZelboStore>();
  more = store->LoadScene("meta");
  problems_.insert(problems_.end(), more.begin(), more.end());
  surprise = std::make_unique<PigInAPokeRewarder>();
  more = surprise->LoadScene("meta");
  problems_.insert(problems_.end(), more.begin(), more.end());

  ContentSound::sessionActive = [] {
    return SessionInfo::current && SessionInfo::current->isPlaying;
  };
  LevelAssistant::hasLife = [] { return SessionRecord::HasLife(); };
  // The design is passed on by reference, so the pointer given here must not be null.
  LevelAssistant::startSession = [](std::shared_ptr<LevelDesign> d) {
    if (SessionAssistant::main) SessionAssistant::main->StartSession(*d);
  };
  // False tells the caller that there was no saved session and nothing was started.
  LevelAssistant::resumeSavedSession = [] {
    auto saved = SessionInfo::Load();
    if (!saved) return false;
    SessionAssistant::main->StartSession(saved);
    return true;
  };
  // Logged in one go, in the order found; the list stays available through problems().
  for (auto& p : problems_) Log::Error(p);
}

// The profile is saved first, while the user and the settings store still exist. The managers then
// go in the exact reverse of their creation. The explicit resets matter: left to the compiler,
// members would be destroyed in reverse order of declaration, and only after the hooks and the
// store below were gone.
GameWorld::~GameWorld() {
  if (CurrentUser::main) CurrentUser::main->Save();
  ClassReset::NewWorld();
  // Must come before wheelScreen is reset, because the handler uses that pointer without a check.
  UIAssistant::onShowPage.RemoveOwner(this);
  surprise.reset();
  store.reset();
  wheelScreen.reset();
  wheel.reset();
  advertising.reset();
  analytics.reset();
  map.reset();
  profile.reset();
  clock.reset();
  boosters.reset();
  control.reset();
  levels.reset();
  sessions.reset();
  field.reset();
  camera.reset();
  localization.reset();
  audio.reset();
  ui.reset();
  project.reset();
  content.reset();
  // The hooks are cleared once the managers that might call them are destroyed, so the next world
  // on this thread starts without them.
  ContentSound::sessionActive = nullptr;
  LevelAssistant::hasLife = nullptr;
  LevelAssistant::startSession = nullptr;
  LevelAssistant::resumeSavedSession = nullptr;
  ProfileAssistant::catalogueLevelCount = nullptr;
  ProfileAssistant::removeSavedSession = nullptr;
  SessionInfo::sessionStatistics = nullptr;
  Notifications::SetMain(nullptr);
  // The store goes after the managers, which may still use it while they shut down.
  Settings::SetMain(nullptr);
  if (rootChanged_) Resources::SetRoot(previousRoot_);
}

// A given catalogue is used as it is. Otherwise, with sharing on, the folder is read once and the
// result kept, so a second call does not read it again. With sharing off the levels are loaded
// into this world alone.
int GameWorld::LoadLevelsNow() {
  if (!sharedLevels_ && shareLevels_) sharedLevels_ = LevelCatalogue::Read(levels->checkHooks);
  if (sharedLevels_)
    levels->Use(sharedLevels_);
  else
    levels->LoadAllNow();
  return levels->count();
}

std::shared_ptr<const LevelCatalogue> GameWorld::levelCatalogue() const {
  return levels ? levels->shared() : nullptr;
}

void GameWorld::StartLoading() {
  // Returns at once while the loading goes on over later frames, so the level count is not final
  // yet, unlike after LoadLevelsNow.
  Scheduler::Start(levels->LoadLevels(), levels.get());
}

}  // namespace chipfall
