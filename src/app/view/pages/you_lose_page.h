// The lose page: the life lost, the goals left, retry or map.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "YouLose" page.
PageEntry YouLosePage();

}  // namespace chipfall
