// The surprise page: the item the surprise gave, its icon and amount.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "PigInAPoke" page.
PageEntry PigInAPokePage();

}  // namespace chipfall
