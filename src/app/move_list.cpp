// Move list parsing.
#include "app/move_list.h"

#include <sstream>

namespace chipfall {

std::vector<ParsedMove> ParseMoves(const std::string& text) {
  std::vector<ParsedMove> out;
  std::stringstream ss(text);
  std::string token;
  while (ss >> token) {
    ParsedMove m;
    m.text = token;
    // A token that fails to parse still gets its entry, with the reason in `error` and `action`
    // left as a default SwapAction.
    if (auto action = ParseAction(token, &m.error)) m.action = std::move(*action);
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace chipfall
