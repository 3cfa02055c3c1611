// The level's start page: its stars so far, its goals, the star scores and Play.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "LevelSelectedPopup" page.
PageEntry LevelSelectedPopupPage();

}  // namespace chipfall
