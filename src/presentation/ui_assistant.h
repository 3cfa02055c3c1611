// TEMPORARY: replaced by the presentation branch.
#pragma once
#include <string_view>
#include "framework/singleton.h"
namespace chipfall {
class UIAssistant : public SingletonAssistant<UIAssistant> {
 public:
  void ShowPage(std::string_view, bool immediate = false) {}
  void FreezPanel(std::string_view, bool) {}
  void SetPanelVisible(std::string_view, bool, bool immediate = false) {}
};
}  // namespace chipfall
