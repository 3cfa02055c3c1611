// The list of the game's pop-up pages.
#pragma once

namespace chipfall {

class PageRegistry;

/// Adds every page of the game, bottom-most first.
void RegisterPages(PageRegistry& registry);

}  // namespace chipfall
