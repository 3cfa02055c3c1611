// The page manager: which panels each page shows, the page history and page-change notices.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event.h"
#include "framework/singleton.h"
#include "presentation/c_panel.h"

namespace chipfall {

class Config;

/// Shows pages: each page names the panels visible on it. Pages and panels come from the scene
/// configuration (content/pages.xml).
class UIAssistant : public SingletonAssistant<UIAssistant> {
 public:
  struct Page {
    std::string name;
    /// Panels visible on this page.
    std::vector<std::string> panels;
    /// Panels a change to this page leaves as they are.
    std::vector<std::string> ignoring_panels;
    /// Music track started with the page; "-" leaves the music alone.
    std::string soundtrack = "-";
    /// Tags other managers react to ("ADS", "BANNER", "SAVE", "SOUNDTRACK").
    std::vector<std::string> tags;
    bool default_page = false;
    /// When set, the game's time scale becomes `timeScale` while the page is shown.
    bool setTimeScale = false;
    float timeScale = 1;

    bool HasTag(std::string_view tag) const;
    bool HasPanel(std::string_view panel) const;
    bool Ignores(std::string_view panel) const;
  };

  /// Most pages kept in `history`.
  static constexpr size_t kHistoryLimit = 100;

  UIAssistant();
  ~UIAssistant() override;

  std::vector<std::unique_ptr<CPanel>> panels;
  std::vector<Page> pages;
  /// Names of the pages shown, most recent last; no entry repeats the one before it.
  std::vector<std::string> history;

  /// Raised each time a page is shown.
  static thread_local Event<const Page&> onShowPage;

  /// Reads `<panel>` and `<page>` children (page `panels`, `ignoring` and `tags` are comma
  /// lists). Pages naming unknown panels, repeated names and bad values are reported.
  void Configure(Config& config);
  /// Reads the <UIAssistant> element of a scene resource; returns the problems.
  std::vector<std::string> LoadScene(std::string_view resource = "pages");

  /// Shows the page: its panels appear, the others (unless ignored or frozen) hide, then the
  /// notice, the analytics event, the soundtrack and the time scale follow. Ignored entirely
  /// while any panel clip runs; an unknown name is logged and ignored.
  void ShowPage(std::string_view name, bool immediate = false);
  /// Shows the page before the current one in the history (the current entry is dropped).
  void ShowPreviousPage();
  void FreezPanel(std::string_view name, bool value);
  void SetPanelVisible(std::string_view name, bool visible, bool immediate = false);
  /// Hides every panel that is not frozen.
  void HideAll(bool immediate = false);
  bool IsPanelVisible(std::string_view name) const;

  CPanel* GetPanel(std::string_view name) const;
  const Page* GetPage(std::string_view name) const;
  /// The last page shown, or none.
  const Page* GetCurrentPage() const;
  /// The first page marked default, or none.
  const Page* GetDefaultPage() const;
};

}  // namespace chipfall
