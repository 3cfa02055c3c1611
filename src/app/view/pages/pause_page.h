// The Pause page: continue, restart, quit and the sound switches.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "Pause" page.
PageEntry PausePage();

}  // namespace chipfall
