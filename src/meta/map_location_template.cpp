// Reading location templates of the level map.
#include "meta/map_location_template.h"

#include <cctype>

#include "framework/config.h"

namespace chipfall {
namespace {

// Reads one location template: its look, its size, the connectors where neighbours join and the
// button layout. Configure first fills the plain settings, then sets default connector heights,
// lets child elements override them, and finally checks the combined result. Colours go through
// ParseHexColor, which works without a Config and signals bad text by its return value.
void ReadPoint(Config& c, float2& p) {
  c.Value("x", p.x);
  c.Value("y", p.y);
}

void ReadColor(Config& c, const char* name, Color& color) {
  // An absent setting keeps the colour the template already has.
  if (!c.Has(name)) return;
  std::string text;
  c.Value(name, text);
  if (!ParseHexColor(text, color))
    c.Fail("setting \"" + std::string(name) + "\": \"" + text +
           "\" is not a colour (expected #RRGGBB or #RRGGBBAA)");
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  // The cast matters because tolower is undefined for negative char values other than EOF.
  ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

}  // namespace

bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // The pair 80 gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only after every digit has parsed, so a failure leaves out unchanged.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void MapLocationTemplate::Configure(Config& c) {
  c.Value("name", name);
  c.Value("buttons", buttons);
  c.Value("height", height);
  ReadColor(c, "color1", color1);
  ReadColor(c, "color2", color2);
  c.Enum("scenery", scenery,
         {{"meadow", MapScenery::Meadow},
          {"forest", MapScenery::Forest},
          {"coast", MapScenery::Coast},
          {"mountains", MapScenery::Mountains},
          {"desert", MapScenery::Desert},
          {"candy", MapScenery::Candy},
          {"volcano", MapScenery::Volcano},
          {"sky", MapScenery::Sky}});
  // A template without its own connectors joins at the middle of its edges.
  previousConnector = {previousConnector.x, 0.0f};
  // Needs the height read above, and must precede the child elements or it would overwrite their
  // values.
  nextConnector = {nextConnector.x, height};
  c.ForEachChild("previousConnector", [&](Config& p) { ReadPoint(p, previousConnector); });
  c.ForEachChild("nextConnector", [&](Config& p) { ReadPoint(p, nextConnector); });
  // Reading a template again replaces its layout instead of adding to it.
  buttonPositions.clear();
  c.ForEachChild("button", [&](Config& b) {
    float2 p;
    ReadPoint(b, p);
    buttonPositions.push_back(p);
  });

  if (name.empty()) c.Fail("a location needs a name");
  if (buttons < 0) c.Fail("\"buttons\" must not be negative");
  if (!(height > 0.0f)) c.Fail("\"height\" must be above 0");
  if (!buttonPositions.empty() && static_cast<int>(buttonPositions.size()) != buttons)
    c.Fail("location \"" + name + "\" declares " + std::to_string(buttons) + " buttons but lists " +
           std::to_string(buttonPositions.size()) + " <button> positions");
  // The displayer stacks locations from connector to connector, so each must lead upwards.
  if (nextConnector.y <= previousConnector.y)
    c.Fail("location \"" + name + "\": the next connector must lie above the previous one");
}

}  // namespace chipfall
