// The wheel page: twelve sectors, the spin button in the hub, spins left and the video spin.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "SpinWheel" page.
PageEntry SpinWheelPage();

}  // namespace chipfall
