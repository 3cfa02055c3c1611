// The stand-in ad network's full-screen ad: a countdown, then a close button.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "Advert" page.
PageEntry AdvertPage();

}  // namespace chipfall
