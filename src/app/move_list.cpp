// Move list parsing.
#include "app/move_list.h"

#include <sstream>

#include "framework/xml_config.h"

namespace chipfall {

std::vector<ParsedMove> ParseMoves(const std::string& text) {
  std::vector<ParsedMove> out;
  std::stringstream ss(text);
  std::string token;
  while (ss >> token) {
    ParsedMove m;
    m.text = token;
    std::vector<std::string> parts;
    std::stringstream ts(token);
    std::string part;
    while (std::getline(ts, part, ',')) parts.push_back(part);
    int x, y;
    if (parts.size() != 3 || !ParseIntText(parts[0], x) || !ParseIntText(parts[1], y)) {
      m.error = "not of the form x,y,dir";
    } else {
      m.from = {x, y};
      const std::string& d = parts[2];
      m.side = d == "right"  ? Side::Right
               : d == "up"   ? Side::Top
               : d == "left" ? Side::Left
               : d == "down" ? Side::Bottom
                             : Side::Null;
      if (m.side == Side::Null)
        m.error = "the direction \"" + d + "\" is not right, up, left or down";
    }
    out.push_back(m);
  }
  return out;
}

const char* MoveDirectionName(Side s) {
  switch (s) {
    case Side::Right:
      return "right";
    case Side::Top:
      return "up";
    case Side::Left:
      return "left";
    case Side::Bottom:
      return "down";
    default:
      return "?";
  }
}

}  // namespace chipfall
