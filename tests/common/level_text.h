// Level documents written from a picture of the board, for tests that play or build small levels.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/grid.h"

namespace chipfall::test {

/// A level drawn as rows of characters, top row first, one character per cell:
/// 'r' 'g' 'b' 'y' 'p' 'o' a simple chip of that level colour (Red … Orange), '?' a chip whose
/// colour the bake chooses, '.' an empty slot, '#' a hole (no slot).
struct LevelText {
  std::vector<std::string> rows;
  int number = 1;
  int moves = 20;
  int colors = 4;
  int star1 = 10, star2 = 20, star3 = 30;
  /// Generators on every slot of the top row.
  bool generators = true;
  std::string rule = "SwapRule";
  std::string bonus = "BombsBonus";
  std::string physic;
  /// Inner XML of <goals>, <extensions> and <bigObjects>.
  std::string goals = "<goal type=\"StarsGoal\"/>";
  std::string extensions;
  std::string bigObjects;
  /// Extra content elements (<c …/>) appended to the slot at a coordinate.
  std::map<int2, std::string> extra;
  /// A deep level: `rows` is the whole design, the visible window is `window` rows high.
  int window = 0;
  /// Generators also on every slot of the bottom row (flood levels refill from both ends).
  bool bottomGenerators = false;
  /// Parameters (<p …/>) of every generator, e.g. what it may make besides plain chips.
  std::string generatorParams;

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  bool deep() const { return window > 0; }

  /// A 4×4 board without a ready match, twelve moves and a third star out of reach: a level
  /// that stays in play until the test ends it.
  static LevelText OpenLevel() {
    LevelText l;
    l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
    l.moves = 12;
    l.star3 = 100000;
    return l;
  }

  static std::string Chip(int color, const char* name = "SimpleChip") {
    return std::string("<c name=\"") + name + "\" type=\"0\"><p name=\"color\" value=\"0\" " +
           "coord=\"(0, 0)\" color=\"" + std::to_string(color) + "\"></p></c>";
  }
  /// A piece parameter (<p …/>) of a content entry.
  static std::string P(const std::string& name, float value) {
    return "<p name=\"" + name + "\" value=\"" + std::to_string(value) +
           "\" coord=\"(0, 0)\" color=\"100\"></p>";
  }
  static std::string Param(const std::string& name, float value) {
    return "<param name=\"" + name + "\" value=\"" + std::to_string(value) +
           "\" coord=\"(0, 0)\" color=\"100\"></param>";
  }
  static std::string Coord(int2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }

  std::string Xml() const {
    std::string out = "<level type=\"" + rule + "\" bonus=\"" + bonus + "\" number=\"" +
                      std::to_string(number) + "\" deep=\"" + (deep() ? "1" : "0") +
                      "\" deepHeight=\"" + std::to_string(deep() ? height() : 12) + "\" color=\"" +
                      std::to_string(colors) + "\" size=\"(" + std::to_string(width()) + ", " +
                      std::to_string(deep() ? window : height()) + ")\" star1=\"" +
                      std::to_string(star1) + "\" star2=\"" + std::to_string(star2) +
                      "\" star3=\"" + std::to_string(star3) + "\" moves=\"" +
                      std::to_string(moves) + "\" path=\"Main\" physic=\"" + physic + "\">\n";
    out += "  <parameters/>\n  <goals>" + goals + "</goals>\n  <extensions>" + extensions +
           "</extensions>\n  <slots>\n";
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        char ch = rows[height() - 1 - y][x];
        if (ch == '#' || ch == ' ') continue;
        int2 p{x, y};
        out += "    <slot position=\"" + Coord(p) + "\">";
        static const std::string letters = "rgbypo";
        if (auto i = letters.find(ch); i != std::string::npos) out += Chip(static_cast<int>(i));
        if (ch == '?') out += Chip(100);
        if (auto it = extra.find(p); it != extra.end()) out += it->second;
        if ((generators && y == height() - 1) || (bottomGenerators && y == 0))
          out += "<c name=\"Generator\" type=\"2\">" + generatorParams + "</c>";
        out += "</slot>\n";
      }
    }
    out += "  </slots>\n  <bigObjects>" + bigObjects + "</bigObjects>\n</level>\n";
    return out;
  }
};

}  // namespace chipfall::test
