// The state of one play of one level: its design copy, rule, goals, moves, score and colours.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/grid.h"
#include "framework/item_color.h"
#include "framework/item_id.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace chipfall {

class LevelDesign;
class LevelRule;
class ILevelGoal;
class IReactionProvider;
class IChipPhysic;
class IBooster;

/// Level colour → real colour of this session, in level-colour order.
class ColorMask {
 public:
  void Clear() { pairs_.clear(); }
  void Set(ItemColor from, ItemColor to);
  bool Has(ItemColor from) const;
  /// The image of a level colour; `fallback` when the mask does not cover it.
  ItemColor Get(ItemColor from, ItemColor fallback = ItemColor::Red) const;
  std::vector<ItemColor> Keys() const;
  std::vector<ItemColor> Values() const;
  const std::vector<std::pair<ItemColor, ItemColor>>& pairs() const { return pairs_; }
  size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }

 private:
  std::vector<std::pair<ItemColor, ItemColor>> pairs_;
};

class SessionInfo {
 public:
  /// Switches of one session (all on for a new one).
  struct Settings {
    bool mBoostersEnable = true;
    bool sBoostersEnable = true;
    bool allowsToSave = true;
    bool showHints = true;
    /// When not empty, only boosters of these items may be used (a dialogue that teaches
    /// one booster sets it, and empties it again when done).
    std::vector<ItemID> onlyBoosters;
  };

  /// A session for a copy of the design: colour mask, then baked with colour generation.
  explicit SessionInfo(const LevelDesign& design);
  /// An empty session (restoring a saved one sets the design and mask, then bakes).
  SessionInfo();
  ~SessionInfo();

  Settings settings;
  IChipPhysic* chipPhysic = nullptr;
  /// Row of the design at the bottom of a deep level's window.
  int deepIndex = 0;
  bool baked = false;
  area _activeArea;
  std::vector<ILevelGoal*> goals;
  std::vector<std::shared_ptr<IReactionProvider>> reactions;
  Ref<LevelRule> rule;
  std::shared_ptr<LevelDesign> _design;
  /// The booster the player chose to run next; written through SetBooster.
  IBooster* mBooster = nullptr;
  /// The level is being played; written through SetPlaying.
  bool isPlaying = false;
  int score = 0;
  int swapEvent = 0;
  std::vector<std::pair<ItemColor, int>> colorTarget;
  ColorMask colorMask;
  bool boosterSelected = false;
  int starCount = 0;
  bool _isCompleteTarget = false;
  /// How the play ended: 1 won, -1 lost, -2 left or could not be built; 0 while it goes on.
  int outcome = 0;
  /// Why a play ended with outcome -2 (its board could not be built, or never settled).
  std::string errorMessage;
  /// Moves that were left when the goals were first seen complete; -1 before that.
  int movesLeftAtTarget = -1;
  /// The rule's music track, kept for the pages shown after the rule has gone.
  std::string soundTrack = "None";

  static inline thread_local std::shared_ptr<SessionInfo> current;
  static constexpr int maxBonus = 5;
  static constexpr const char* sessionSaveKey = "lastSession";

  /// Starts or stops play; pieces sleeping until play changes test again.
  void SetPlaying(bool on);
  /// Chooses the booster to run next (or none) and wakes the session sequence for it.
  void SetBooster(IBooster* booster);
  void SetDesign(std::shared_ptr<LevelDesign> design);
  void SetMask();
  /// The colour permutation a session of the design plays with: level colour → real colour,
  /// the same for every session of that level (seeded by the project and the level number).
  static ColorMask MaskFor(const LevelDesign& design);
  void SetMask(const ColorMask& mask);
  bool IsBaked() const { return baked; }
  void Bake(bool colorGeneration);

  LevelDesign& design() const { return *_design; }
  int level() const;
  const area& activeArea() const { return _activeArea; }
  const std::vector<ILevelGoal*>& GetGoals() const { return goals; }
  const std::vector<std::shared_ptr<IReactionProvider>>& GetReactions() const { return reactions; }
  int GetScore() const { return score; }
  int GetMovesCount() const;

  bool OutOfLimit() const;
  bool BurnMove();
  void AddMove();

  void AddScorePoint(int count);
  int GetStarCount() const;
  /// Stars a score earns on a level: one per threshold it reaches (equal counts). The map and
  /// the win page both count by this.
  static int StarCountFor(const LevelDesign& design, int score);
  int GetStar() const { return GetStarCount(); }
  void ReachTheThiedStar();

  bool IsCompleteTarget();
  /// The latch, or else whether the first goal of kind T is complete (true with none).
  template <class T>
  bool IsCompleteTarget() {
    if (_isCompleteTarget) return true;
    for (ILevelGoal* g : goals)
      if (T* t = dynamic_cast<T*>(g)) return t->IsComplete();
    return true;
  }
  bool IsFaildedTarget() const;
  /// Whether a goal of exactly kind T is present.
  template <class T>
  bool IsLevelGoal() const {
    for (ILevelGoal* g : goals) {
      T* t = dynamic_cast<T*>(g);
      if (t && typeid(*t) == typeid(T)) return true;
    }
    return false;
  }

  void AddReaction(std::shared_ptr<IReactionProvider> provider) {
    reactions.push_back(std::move(provider));
  }
  bool DeepIndexUpdate(bool force);

  std::vector<std::string> SessionEventKeys() const;

  /// Reaction-provider kinds by class name, for restoring saved sessions (ChipsProvider is
  /// always there).
  static std::map<std::string, std::function<std::shared_ptr<IReactionProvider>()>>&
  reactionProviderKinds();

  /// The player's record of a level, for the analytics keys (the profile provides it).
  struct SessionStatistics {
    int bestScore = 0, totalSessions = 0, totalCount = 0, successedCount = 0, failedCount = 0,
        escapedCount = 0;
  };
  static inline thread_local std::function<SessionStatistics(int level)> sessionStatistics;

  // Save and restore.
  void Save(bool force);
  std::string ToXml();
  static std::shared_ptr<SessionInfo> Load();
  static std::shared_ptr<SessionInfo> FromXml(const std::string& text);
  static void RemoveSavedSession();

  /// A real colour for a level colour in this session; random among the session's colours for
  /// a colour the mask does not cover.
  std::vector<ItemColor> colors() const { return colorMask.Values(); }

 private:
  void ColorPasses();
};

}  // namespace chipfall
