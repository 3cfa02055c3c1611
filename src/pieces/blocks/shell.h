// A shell over several slots: never breaks; every hit on it, and every match next to it, hands
// out a pearl to an ordinary chip of the board.
#pragma once

#include <vector>

#include "board/big_piece.h"
#include "board/next_to_match.h"
#include "framework/content.h"

namespace chipfall {

class Shell : public IBigBlock, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(Shell)
 public:
  Shell() = default;
  Shell(const Shell& o) : IBigBlock(o), nodeEffect(o.nodeEffect), reference(o.reference) {}

  /// The flight that carries the pearl (setting "nodeEffect"); without one the pearl appears
  /// at once.
  TemplateRef nodeEffect;
  /// The chip the shell hands out (setting "reference", a pearl).
  TemplateRef reference;
  /// Slots straight next to the shell and not part of it.
  std::vector<Slot*> hitterSlots;
  /// Pearls handed out so far (for the front end's hit flash and for tests).
  int pearlsGiven = 0;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  int Hit(const HitContextPtr& context) override;
  std::vector<std::string> GetAnimationNames() override { return {"Hit"}; }
  std::vector<std::string> GetSoundNames() override { return {"Hit"}; }
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override { OnSetup(slot); }
  void OnSetup(Slot* slot) override;
  /// Turns a random ordinary chip of the board into a pearl.
  void EditPearl();

 private:
  NextToMatch nextToMatch_;
};

}  // namespace chipfall
