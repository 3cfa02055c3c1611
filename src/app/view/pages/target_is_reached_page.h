// The banner shown when the level's goals are reached.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "TargetIsReached" page.
PageEntry TargetIsReachedPage();

}  // namespace chipfall
