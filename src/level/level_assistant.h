// The level catalogue: loads, orders and numbers every level, and turns a choice into a page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/singleton.h"
#include "level/level_catalogue.h"
#include "level/level_check.h"
#include "level/level_design.h"
#include "platform/routine.h"

namespace chipfall {

class LevelAssistant : public SingletonAssistant<LevelAssistant> {
 public:
  /// Loaded designs; entry i has number i + 1. With a shared catalogue (Use), an entry stays
  /// empty until GetDesign first asks for it.
  std::vector<std::shared_ptr<LevelDesign>> designs;
  /// Level files that could not be read, as "FILE:LINE: message" (they are left out).
  std::vector<std::string> loadErrors;
  /// What every level is checked with before it joins the catalogue: a level that the check
  /// refuses is left out with the check's messages, never built.
  LevelCheckHooks checkHooks;
  bool loaded = false;

  /// Resumes a stored session if there is one; true when it did (set by the session layer).
  static inline thread_local std::function<bool()> resumeSavedSession;
  /// Whether the player has a life to start a level (set by the profile layer).
  static inline thread_local std::function<bool()> hasLife;
  /// Called when a level is chosen, before it becomes the selected one (set by the board layer:
  /// it draws the colour seed of the next session).
  static inline thread_local std::function<void()> onLevelChosen;
  /// Starts a session for a design at once (set by the session layer; developer entry).
  static inline thread_local std::function<void(std::shared_ptr<LevelDesign>)> startSession;

  /// The loading sequence: every text of the "Levels" folder, time-sliced, then the session
  /// resume or the map.
  Routine LoadLevels();
  /// Loads every level at once (tools, tests).
  void LoadAllNow();
  /// Takes the levels of a catalogue read once for several games instead of reading the folder:
  /// each design is built from its document when first asked for, with this thread's registry.
  /// The catalogue's left-out documents are logged and listed as if this game had read them.
  void Use(std::shared_ptr<const LevelCatalogue> catalogue);
  /// The shared catalogue in use; none when the levels were read by this game.
  const std::shared_ptr<const LevelCatalogue>& shared() const { return shared_; }
  std::shared_ptr<LevelDesign> GetDesign(int levelNumber);
  void UpdateNumbers();
  int count() const { return static_cast<int>(designs.size()); }

  /// The choice of a level by the player (map buttons, next level, restart).
  static void SelectDesign(int levelNumber);
  /// Developer entry: starts the level at once, without its page and without a life check.
  static void TestLevel(int number);

 private:
  void Add(const std::string& text, const std::string& source,
           std::vector<std::shared_ptr<LevelDesign>>& list);
  void Finish(std::vector<std::shared_ptr<LevelDesign>> list);

  std::shared_ptr<const LevelCatalogue> shared_;
};

}  // namespace chipfall
