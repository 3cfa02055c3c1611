// Rule tips on the start page.
#include "app/view/pages/rule_tip.h"

#include <string_view>

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "framework/content.h"
#include "level/level_design.h"

namespace chipfall {
namespace {

// Ties a rule's template class to the text key of its tip. DrawRuleTip gets the key from
// RuleTipKey and draws nothing on null, which is the result when the design has no type or its
// class is not in the table. Another tip needs one more table row and a text under its key.
struct RuleTip {
  /// Class of the rule template.
  const char* ruleClass;
  const char* key;
};

constexpr RuleTip kRuleTips[] = {
    {"MatchClickRule", "rules/click-tip"},
};

}  // namespace

const char* RuleTipKey(const LevelDesign& design) {
  const Template* t = design.type.get();
  if (!t) return nullptr;
  for (const RuleTip& tip : kRuleTips)
    if (t->className == tip.ruleClass) return tip.key;
  return nullptr;
}

void DrawRuleTip(PageFrame& f, const LevelDesign& design, float y) {
  const char* key = RuleTipKey(design);
  if (!key) return;
  f.Label(UiText(key), {f.center.x, y}, 16 * f.u, Palette::inkSoft);
}

}  // namespace chipfall
