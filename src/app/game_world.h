// One complete game on the current thread: content, managers, settings store and clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace chipfall {

class Content;
class Project;
class UIAssistant;
class AudioAssistant;
class LocalizationAssistant;
class GameCamera;
class FieldAssistant;
class SessionAssistant;
class LevelAssistant;
class ControlAssistant;
class BoosterAssistant;
class ProfileAssistant;
class TrueTime;
class LevelMapAssistant;
class SpinWheelAssistant;
class SpinWheel;
class ZelboStore;
class PigInAPokeRewarder;
class Advertising;
class ZelboAnalytics;
class ISettingsStore;
class IAudio;
class LevelCatalogue;

struct GameWorldOptions {
  /// Folder of the shipped content (templates, scene files, Levels/, Languages/).
  std::filesystem::path contentRoot;
  /// The device's settings; an in-memory store when none is given.
  std::unique_ptr<ISettingsStore> store;
  /// Seeds the platform random source, so a game replays from one seed.
  uint64_t seed = 1;
  /// Sessions are saved and resumed.
  bool saveSessions = true;
  /// The sound back-end; silent when none is given.
  IAudio* audio = nullptr;
  /// Ask the network time servers (the window game); headless games keep the clock unknown.
  bool networkTime = false;
  /// Replaces the configured time servers ("host" or "host:port"), when not empty.
  std::vector<std::string> timeServers;
  /// Creates the ad networks of the scene configuration (the window game); without them no ad
  /// is ever ready.
  bool ads = false;
  /// The player's data folder: the analytics file is written there (none: no file).
  std::filesystem::path dataDir;
  /// Levels read once for several games (of any thread): LoadLevelsNow takes them instead of
  /// reading the "Levels" folder, and builds a design only when it is asked for.
  std::shared_ptr<const LevelCatalogue> levels;
  /// Without `levels`: LoadLevelsNow reads the folder into a catalogue that later games can be
  /// given (levelCatalogue()), building a design only when it is asked for.
  bool shareLevels = false;
};

/// Builds the scene-wide managers in start-up order and tears everything down again. Each
/// thread can hold one world at a time.
class GameWorld {
 public:
  explicit GameWorld(GameWorldOptions options);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  /// Content and scene-configuration problems found while starting ("FILE:LINE: message").
  const std::vector<std::string>& problems() const { return problems_; }

  /// Loads every level at once (no frames pass) and returns how many there are.
  int LoadLevelsNow();
  /// The shared catalogue the levels came from (given, or read with `shareLevels`); none when
  /// the levels were read into this world alone.
  std::shared_ptr<const LevelCatalogue> levelCatalogue() const;
  /// Starts the catalogue's loading sequence (the window front end: the map follows).
  void StartLoading();

  std::unique_ptr<Content> content;
  std::unique_ptr<Project> project;
  std::unique_ptr<UIAssistant> ui;
  std::unique_ptr<AudioAssistant> audio;
  std::unique_ptr<LocalizationAssistant> localization;
  std::unique_ptr<GameCamera> camera;
  std::unique_ptr<FieldAssistant> field;
  std::unique_ptr<SessionAssistant> sessions;
  std::unique_ptr<LevelAssistant> levels;
  std::unique_ptr<ControlAssistant> control;
  std::unique_ptr<BoosterAssistant> boosters;
  std::unique_ptr<ProfileAssistant> profile;
  std::unique_ptr<TrueTime> clock;
  std::unique_ptr<LevelMapAssistant> map;
  std::unique_ptr<SpinWheelAssistant> wheel;
  /// The wheel screen's state (opened whenever the "SpinWheel" page is shown).
  std::unique_ptr<SpinWheel> wheelScreen;
  std::unique_ptr<ZelboStore> store;
  std::unique_ptr<PigInAPokeRewarder> surprise;
  std::unique_ptr<Advertising> advertising;
  std::unique_ptr<ZelboAnalytics> analytics;

 private:
  std::vector<std::string> problems_;
  std::shared_ptr<const LevelCatalogue> sharedLevels_;
  bool shareLevels_ = false;
  /// The thread's resource root before this world set its own; put back when it ends.
  std::filesystem::path previousRoot_;
  bool rootChanged_ = false;
};

}  // namespace chipfall
