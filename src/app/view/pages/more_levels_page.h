// The page after the last level: more levels are coming.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "MoreLevels" page.
PageEntry MoreLevelsPage();

}  // namespace chipfall
