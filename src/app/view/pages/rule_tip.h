// The one-line tip that tells how a level's rule is played, for the level's start page.
#pragma once

#include "app/view/pages/page_frame.h"

namespace chipfall {

class LevelDesign;

/// The text key of the tip for the rule that plays the design, or none for the swap rule,
/// which every player knows from the first level.
const char* RuleTipKey(const LevelDesign& design);

/// Draws the tip (when the rule has one) centred on the frame at height `y`.
void DrawRuleTip(PageFrame& frame, const LevelDesign& design, float y);

}  // namespace chipfall
