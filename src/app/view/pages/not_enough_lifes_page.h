// The page shown instead of a level when no life is left: the wait for the next one.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "NotEnoughLifes" page.
PageEntry NotEnoughLifesPage();

}  // namespace chipfall
