// Validation of level documents, shared by the designer tools and the game's level loading:
// every problem as "FILE:LINE: message".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/grid.h"
#include "level/slot_content.h"

namespace chipfall {

struct Template;
class LevelDesign;

/// What the level layer cannot know itself; each hook is optional (unset: that check is skipped).
struct LevelCheckHooks {
  /// Whether a piece name in a `c` element names a piece template.
  std::function<bool(const std::string& name)> isPieceTemplate;
  /// The kind of piece a template name makes; Unknown when it cannot tell.
  std::function<SlotContent::Type(const std::string& name)> contentTypeOf;
  /// Whether a registered template is of the right family for `type`, `bonus`, a goal and an
  /// extension.
  std::function<bool(const Template&)> isRuleTemplate;
  std::function<bool(const Template&)> isBonusTemplate;
  std::function<bool(const Template&)> isGoalTemplate;
  std::function<bool(const Template&)> isExtensionTemplate;
  /// Whether an extension template puts walls between slots ("h", "v") or changes the falling
  /// directions ("Right", "Top", "Left", "Bottom"); used to find gravity that loops.
  std::function<bool(const Template&)> isWallExtension;
  std::function<bool(const Template&)> isGravityExtension;
  /// What the piece kind finds wrong with one entry placed at a coordinate (a big piece's
  /// anchor) of the design: layer counts, pairs, fits; empty when it is fine.
  std::function<std::vector<std::string>(const SlotContent& entry, int2 position,
                                         const LevelDesign& design)>
      checkPiece;
  /// What the goal kind finds wrong with goal entry `index` of the design (a second goal of a
  /// kind that must be alone, pieces the goal needs and the level lacks); empty when fine.
  std::function<std::vector<std::string>(const LevelDesign& design, size_t index)> checkGoal;
};

/// Limits of a level document beyond the board's own size limits.
struct LevelLimits {
  /// Elements nest at most this deep (a level needs five: level, slots, slot, c, p).
  static constexpr int maxDepth = 16;
  /// Longest attribute value or element text, in bytes.
  static constexpr size_t maxValueBytes = 16 * 1024;
  static constexpr size_t maxGoals = 16;
  static constexpr size_t maxExtensions = 16;
};

/// Checks one level document against the template registry in use (Content::main). Returns
/// nothing for a good level. A document that cannot be read gives that one problem.
std::vector<std::string> CheckLevelText(const std::string& text, const std::string& source,
                                        const LevelCheckHooks& hooks);

/// Reads and checks a level document: the design when it has no problems, else none with every
/// problem appended to `problems`. The game's level loading and the tools both use this, so a
/// level that the check refuses is never built.
std::shared_ptr<LevelDesign> ReadCheckedLevel(const std::string& text, const std::string& source,
                                              const LevelCheckHooks& hooks,
                                              std::vector<std::string>& problems);

}  // namespace chipfall
