// Validation of level documents for the designer tools: every problem as "FILE:LINE: message".
#pragma once

#include <functional>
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
  /// What the piece kind finds wrong with one entry placed at a coordinate (a big piece's
  /// anchor) of the design: layer counts, pairs, fits; empty when it is fine.
  std::function<std::vector<std::string>(const SlotContent& entry, int2 position,
                                         const LevelDesign& design)>
      checkPiece;
};

/// Checks one level document against the template registry in use (Content::main). Returns
/// nothing for a good level. A document that cannot be read gives that one problem.
std::vector<std::string> CheckLevelText(const std::string& text, const std::string& source,
                                        const LevelCheckHooks& hooks);

}  // namespace chipfall
