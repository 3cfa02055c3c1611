// Screen texts by key.
#include "app/view/ui_text.h"

#include "presentation/localization_assistant.h"

namespace chipfall {

// Looks texts up through the localization assistant; the second overload also fills in a
// placeholder.
std::string UiText(std::string_view key) {
  return LocalizationAssistant::Text(key);
}

std::string UiText(std::string_view key, const std::string& value) {
  std::string s = UiText(key);
  // Only the first "{0}" is replaced; a text without one is returned unchanged.
  auto at = s.find("{0}");
  if (at != std::string::npos) s.replace(at, 3, value);
  return s;
}

}  // namespace chipfall
