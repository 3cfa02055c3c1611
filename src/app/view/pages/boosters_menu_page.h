// The booster choice before a level's first move.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "BoostersMenu" page.
PageEntry BoostersMenuPage();

}  // namespace chipfall
