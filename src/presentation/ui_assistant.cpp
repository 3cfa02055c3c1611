// Page changes, panel visibility and the page history.
#include "presentation/ui_assistant.h"

#include <algorithm>

#include "framework/analytics.h"
#include "framework/config.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "presentation/audio_assistant.h"
#include "presentation/scene_config.h"

namespace chipfall {
namespace {

// Turns configured pages into panel visibility and keeps the trail of pages shown. Configure fills
// the panels first and then the pages that name them. Page changes run through ShowPage, which
// updates the history, switches each panel, raises onShowPage and then applies analytics, music
// and time scale. ShowPreviousPage shortens the history and goes through ShowPage as well, so both
// obey the same animation guard.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view item = text.substr(pos, comma - pos);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) out.emplace_back(item);
    pos = comma + 1;
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

thread_local Event<const UIAssistant::Page&> UIAssistant::onShowPage;

bool UIAssistant::Page::HasTag(std::string_view tag) const {
  return Contains(tags, tag);
}
bool UIAssistant::Page::HasPanel(std::string_view panel) const {
  return Contains(panels, panel);
}
bool UIAssistant::Page::Ignores(std::string_view panel) const {
  return Contains(ignoring_panels, panel);
}

UIAssistant::UIAssistant() {
  name = "UIAssistant";
}

UIAssistant::~UIAssistant() = default;

void UIAssistant::Configure(Config& config) {
  std::vector<std::unique_ptr<CPanel>> readPanels;
  config.ForEachChild("panel", [&](Config& c) {
    auto panel = std::make_unique<CPanel>();
    panel->Configure(c);
    if (panel->name.empty()) {
      c.Fail("a panel needs a name");
      // Leaves just the callback for this child: the panel is dropped and the remaining ones are
      // still read.
      return;
    }
    for (auto& p : readPanels) {
      if (p->name == panel->name) {
        c.Fail("panel \"" + panel->name + "\" is declared twice");
        return;
      }
    }
    readPanels.push_back(std::move(panel));
  });
  // A configuration without a usable panel keeps the present ones. Otherwise the old panels are
  // destroyed here, and pointers obtained from GetPanel end with them.
  if (!readPanels.empty()) panels = std::move(readPanels);

  std::vector<Page> readPages;
  config.ForEachChild("page", [&](Config& c) {
    Page page;
    std::string list, ignoring, tags;
    c.Value("name", page.name);
    c.Value("panels", list);
    c.Value("ignoring", ignoring);
    c.Value("soundtrack", page.soundtrack);
    c.Value("tags", tags);
    c.Value("default", page.default_page);
    c.Value("setTimeScale", page.setTimeScale);
    c.Value("timeScale", page.timeScale);
    page.panels = SplitList(list);
    page.ignoring_panels = SplitList(ignoring);
    page.tags = SplitList(tags);
    if (page.name.empty()) {
      c.Fail("a page needs a name");
      return;
    }
    for (const Page& p : readPages) {
      if (p.name == page.name) {
        c.Fail("page \"" + page.name + "\" is declared twice");
        return;
      }
    }
    if (page.timeScale < 0) {
      c.Fail("page \"" + page.name + "\": timeScale must not be negative");
      // The page is reported but kept, with its time scale at 0.
      page.timeScale = 0;
    }
    // Checks against the member list, so the new panels must already be in place. A page with an
    // unknown name is kept; ShowPage walks the existing panels, so the name has no effect there.
    for (const auto* names : {&page.panels, &page.ignoring_panels}) {
      for (const std::string& n : *names) {
        bool known = std::any_of(panels.begin(), panels.end(),
                                 [&](const std::unique_ptr<CPanel>& p) { return p->name == n; });
        if (!known) c.Fail("page \"" + page.name + "\": unknown panel \"" + n + "\"");
      }
    }
    readPages.push_back(std::move(page));
  });
  if (!readPages.empty()) pages = std::move(readPages);
}

std::vector<std::string> UIAssistant::LoadScene(std::string_view resource) {
  return ConfigureFromSceneResource(resource, "UIAssistant", [this](Config& c) { Configure(c); });
}

void UIAssistant::ShowPage(std::string_view pageName, bool immediate) {
  if (CPanel::uiAnimation() > 0) return;
  const Page* page = GetPage(pageName);
  if (!page) {
    Log::Warning("UIAssistant: there is no page \"" + std::string(pageName) + "\"");
    return;
  }
  // Showing the page that is already last adds no entry. ShowPreviousPage relies on this: after
  // its pop, the page it shows is the last one.
  if (history.empty() || history.back() != page->name) {
    history.push_back(page->name);
    // Drops the oldest entries: a 101st page removes one from the front.
    if (history.size() > kHistoryLimit)
      history.erase(history.begin(), history.begin() + (history.size() - kHistoryLimit));
  }
  for (auto& panel : panels) {
    // The page's own list is tested first, so a panel it names is shown even when ignored or
    // frozen; freez holds off hiding, not showing.
    if (page->HasPanel(panel->name))
      panel->SetVisible(true, immediate);
    else if (!page->Ignores(panel->name) && !panel->freez)
      panel->SetVisible(false, immediate);
  }
  // Listeners may change the page list; they get a copy that stays valid.
  Page shown = *page;
  onShowPage.Raise(shown);
  Analytics::Event("Show Page", {"Page Name:" + shown.name});
  if (shown.soundtrack != "-") AudioAssistant::PlayMusic(shown.soundtrack);
  // A page without setTimeScale leaves the scale in force, so a page that needs normal speed after
  // a slowed one has to set it.
  if (shown.setTimeScale) GameTime::SetTimeScale(shown.timeScale);
}

void UIAssistant::ShowPreviousPage() {
  // The animation guard is repeated here because ShowPage would refuse only after the pop, and the
  // history would lose its current page. With A, B the pop leaves A, which is then shown.
  if (CPanel::uiAnimation() > 0 || history.size() < 2) return;
  history.pop_back();
  // A copy, since ShowPage takes a view and its listeners may alter the history.
  std::string previous = history.back();
  ShowPage(previous);
}

void UIAssistant::FreezPanel(std::string_view panelName, bool value) {
  if (CPanel* p = GetPanel(panelName)) p->freez = value;
}

void UIAssistant::SetPanelVisible(std::string_view panelName, bool visible, bool immediate) {
  if (CPanel* p = GetPanel(panelName)) p->SetVisible(visible, immediate);
}

void UIAssistant::HideAll(bool immediate) {
  for (auto& p : panels)
    if (!p->freez) p->SetVisible(false, immediate);
}

bool UIAssistant::IsPanelVisible(std::string_view panelName) const {
  CPanel* p = GetPanel(panelName);
  return p && p->visible();
}

CPanel* UIAssistant::GetPanel(std::string_view panelName) const {
  for (auto& p : panels)
    if (p->name == panelName) return p.get();
  return nullptr;
}

const UIAssistant::Page* UIAssistant::GetPage(std::string_view pageName) const {
  for (const Page& p : pages)
    if (p.name == pageName) return &p;
  return nullptr;
}

const UIAssistant::Page* UIAssistant::GetCurrentPage() const {
  // The history holds names, so replacing the pages leaves no stale pointers; a name that is gone
  // gives null.
  return history.empty() ? nullptr : GetPage(history.back());
}

const UIAssistant::Page* UIAssistant::GetDefaultPage() const {
  for (const Page& p : pages)
    if (p.default_page) return &p;
  return nullptr;
}

}  // namespace chipfall
