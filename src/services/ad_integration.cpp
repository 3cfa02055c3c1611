// Ad kinds, the shared settings of every network and the table of network classes.
#include "services/ad_integration.h"

#include <map>
#include <sstream>

#include "framework/config.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

// Holds one shared table from class name to factory and reads the settings common to the networks.
// Register, Make and Names all reach the table through this function, so it exists by the first
// use, even when that is a registration during static initialisation.
std::map<std::string, AdIntegrations::Maker, std::less<>>& Table() {
  // Built once (thread-safe); the built-in networks are always there.
  static std::map<std::string, AdIntegrations::Maker, std::less<>> table{
      {"StandInAdNetwork", [] { return std::make_unique<StandInAdNetwork>(); }},
  };
  return table;
}

}  // namespace

const char* AdTypeName(AdType type) {
  return type == AdType::Regular ? "Regular" : "Rewarded";
}

void IAdIntegration::Configure(Config& config) {
  config.Value("active", active);
  if (config.Has("typeMask")) {
    std::string text;
    config.Value("typeMask", text);
    // Starting from zero makes a given list replace the default of both kinds: "Rewarded" gives 2,
    // "Regular, Rewarded" gives 1 | 2 = 3, and an empty text gives 0, which serves nothing.
    int mask = 0;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
      while (!part.empty() && part.front() == ' ') part.erase(part.begin());
      while (!part.empty() && part.back() == ' ') part.pop_back();
      if (part == "Regular")
        mask |= static_cast<int>(AdType::Regular);
      else if (part == "Rewarded")
        mask |= static_cast<int>(AdType::Rewarded);
      else if (!part.empty())
        config.Fail("setting \"typeMask\": \"" + part + "\" is not Regular or Rewarded");
    }
    typeMask = mask;
  }
}

void AdIntegrations::Register(std::string name, Maker maker) {
  // Registering a name again replaces its maker, a built-in one included.
  Table()[std::move(name)] = std::move(maker);
}

std::unique_ptr<IAdIntegration> AdIntegrations::Make(std::string_view name) {
  auto& t = Table();
  // The table's `std::less<>` allows this lookup by string_view without building a string.
  auto it = t.find(name);
  if (it == t.end()) return nullptr;
  return it->second();
}

std::vector<std::string> AdIntegrations::Names() {
  std::vector<std::string> out;
  for (auto& [n, m] : Table()) out.push_back(n);
  return out;
}

}  // namespace chipfall
