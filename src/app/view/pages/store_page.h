// The shop page: the catalogue's groups and packs with their prices and buy buttons.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "Store" page.
PageEntry StorePage();

}  // namespace chipfall
