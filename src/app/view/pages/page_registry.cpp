// The page registry.
#include "app/view/pages/page_registry.h"

#include <utility>

#include "app/view/pages/register_pages.h"
#include "presentation/ui_assistant.h"

namespace chipfall {

void PageRegistry::Add(PageEntry page) {
  for (PageEntry& p : pages_)
    if (p.name == page.name) {
      p = std::move(page);
      return;
    }
  pages_.push_back(std::move(page));
}

const PageEntry* PageRegistry::Find(std::string_view name) const {
  for (const PageEntry& p : pages_)
    if (p.name == name) return &p;
  return nullptr;
}

const PageRegistry& Pages() {
  // Built once; never changed afterwards, so every thread may read it.
  static const PageRegistry registry = [] {
    PageRegistry r;
    RegisterPages(r);
    return r;
  }();
  return registry;
}

void OpenPage(const char* name) {
  if (UIAssistant::main) UIAssistant::main->ShowPage(name);
}

}  // namespace chipfall
