// The pop-up pages the view draws, registered by name: adding a page is a file and one line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/view/pages/page_frame.h"

namespace chipfall {

/// How a page sits on the screen.
struct PageShape {
  /// Design size, 540-wide units; scaled down on small windows.
  float width = 470;
  float height = 420;
  /// A strip across the middle of the screen (`height` tall): no shade behind it, no panel
  /// frame, and the pointer passes through to what is under it.
  bool banner = false;
};

/// One page: drawn while the panel of its name is shown.
struct PageEntry {
  /// The panel's name in the scene configuration (the page of that name shows it).
  std::string name;
  PageShape shape;
  /// Draws the page's contents inside its frame.
  std::function<void(PageFrame&)> draw;
  /// What Escape or Back does while the page of this name is the current one; none leaves
  /// the page open.
  std::function<void()> back;
};

/// Pages in drawing order: a page added later is drawn over the ones added before.
class PageRegistry {
 public:
  /// Adds a page; a name added again replaces that page in place.
  void Add(PageEntry page);
  const PageEntry* Find(std::string_view name) const;
  const std::vector<PageEntry>& pages() const { return pages_; }

 private:
  std::vector<PageEntry> pages_;
};

/// The game's pages, registered by RegisterPages on first use.
const PageRegistry& Pages();

/// Shows the page of that name (through UIAssistant::main; nothing without one).
void OpenPage(const char* name);

}  // namespace chipfall
