// The pause action.
#include "dialogues/action_delay.h"

#include <cstdio>
#include <stdexcept>

#include "framework/xml_config.h"

namespace chipfall {

// Holds the script for a stored number of seconds, kept as the element's text rather than in an
// attribute.
Routine ActionDelay::Logic() {
  co_yield Wait::Seconds{duration};
}

void ActionDelay::Serialize(pugi::xml_node e) const {
  char text[32];
  // %g drops trailing zeros and keeps six significant digits: 1.5 gives "1.5" and 2 gives "2".
  std::snprintf(text, sizeof text, "%g", duration);
  e.text().set(text);
}

void ActionDelay::Deserialize(const pugi::xml_node& e) {
  std::string text = e.text().get();
  // An empty element keeps the present duration, 0 for a new action.
  if (text.empty()) return;
  float v = 0;
  if (!ParseFloatText(text, v))
    throw std::runtime_error("the duration is not a number: \"" + text + "\"");
  duration = v;
}

std::string ActionDelay::GetDetails() const {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f sec.", duration);
  return text;
}

}  // namespace chipfall
