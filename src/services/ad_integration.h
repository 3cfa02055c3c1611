// The interface of an ad network as the advertising manager sees it, and the table of networks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class Config;

/// Kinds of ads, as bit flags.
enum class AdType : int { Regular = 1, Rewarded = 2 };

inline int operator&(int mask, AdType t) {
  return mask & static_cast<int>(t);
}

/// "Regular" or "Rewarded".
const char* AdTypeName(AdType type);

/// One ad network. A real phone build adds its SDK behind this interface; the desktop game
/// uses the stand-in network.
class IAdIntegration {
 public:
  virtual ~IAdIntegration() = default;

  /// The kinds the network serves (AdType flags).
  int typeMask = static_cast<int>(AdType::Regular) | static_cast<int>(AdType::Rewarded);
  /// An inactive network is never asked.
  bool active = true;

  /// Reads the network's settings from the scene configuration (`typeMask` as a comma list of
  /// kinds, `active`); subclasses read their own after calling this.
  virtual void Configure(Config& config);
  virtual void Initialize() {}
  /// Called every frame.
  virtual void OnUpdate() {}
  virtual bool IsReady(AdType type) = 0;
  /// Shows an ad of the kind; `onComplete` runs when it has been closed (at most once).
  virtual void Show(AdType type, std::function<void()> onComplete) = 0;
  /// The network's unit id for the kind.
  virtual std::string GetZoneID(AdType type) { return {}; }
  virtual std::string GetAppID() { return {}; }
  virtual std::string GetName() = 0;

  bool Serves(AdType type) const { return (typeMask & type) != 0; }
};

/// Ad networks by class name, so the scene configuration can choose them.
class AdIntegrations {
 public:
  using Maker = std::function<std::unique_ptr<IAdIntegration>()>;
  static void Register(std::string name, Maker maker);
  /// A new network of that class, or null for an unknown name.
  static std::unique_ptr<IAdIntegration> Make(std::string_view name);
  /// Every registered name, sorted.
  static std::vector<std::string> Names();
};

}  // namespace chipfall
