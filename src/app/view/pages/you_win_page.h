// The win page: the stars earned, the score, next level or map.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "YouWin" page.
PageEntry YouWinPage();

}  // namespace chipfall
