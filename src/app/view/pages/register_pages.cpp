// Every pop-up page, in drawing order.
#include "app/view/pages/register_pages.h"

#include "app/view/pages/boosters_menu_page.h"
#include "app/view/pages/level_selected_popup_page.h"
#include "app/view/pages/more_levels_page.h"
#include "app/view/pages/not_enough_lifes_page.h"
#include "app/view/pages/page_registry.h"
#include "app/view/pages/pause_page.h"
#include "app/view/pages/target_is_reached_page.h"
#include "app/view/pages/you_lose_page.h"
#include "app/view/pages/you_win_page.h"

namespace chipfall {

// Fills the registry in drawing order, so a page further down is painted over those above it, and
// moving a line changes which page covers which. Names must differ, since adding a name again
// replaces the earlier page in its old place.
void RegisterPages(PageRegistry& registry) {
  registry.Add(LevelSelectedPopupPage());
  registry.Add(NotEnoughLifesPage());
  registry.Add(MoreLevelsPage());
  registry.Add(BoostersMenuPage());
  registry.Add(PausePage());
  registry.Add(TargetIsReachedPage());
  registry.Add(YouWinPage());
  registry.Add(YouLosePage());
}

}  // namespace chipfall
