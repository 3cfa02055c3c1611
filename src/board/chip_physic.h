// Falling rules: which slot a chip standing in a slot falls into next.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/playing_mode.h"

namespace chipfall {

class Slot;

/// A falling rule; one shared instance per kind and thread.
class IChipPhysic {
 public:
  virtual ~IChipPhysic() = default;
  /// Where a chip standing in `currentSlot` falls next, or none.
  virtual Slot* GetFallingSlot(Slot* currentSlot) = 0;
  /// GetFallingSlot would find a slot; asks without drawing from the random source.
  virtual bool CanFall(const Slot* currentSlot) const = 0;
  /// The answer for a slot depends on its neighbours' contents, not only on its falling
  /// targets' (chips sleeping on an answer are woken when those change).
  virtual bool ReadsNeighbours() const { return true; }
  /// Called once when a board is set up.
  virtual void Initialize() {}
  virtual bool isDefault() const { return false; }
  virtual const char* name() const = 0;

  /// One instance of every kind by name ("Straight", "Realistic").
  static const std::map<std::string, IChipPhysic*>& physics();
  static IChipPhysic* defaultPhysic();
  /// The named model, or the default one for an empty or unknown name.
  static IChipPhysic* Find(const std::string& name);
  /// Exists, holds no chip and no block.
  static bool IsAvailableForFalling(const Slot* s);
};

class StraightChipPhysic : public IChipPhysic {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override;
  bool CanFall(const Slot* currentSlot) const override;
  bool ReadsNeighbours() const override { return false; }
  bool isDefault() const override { return true; }
  const char* name() const override { return "Straight"; }
};

class RealisticChipPhysic : public IChipPhysic {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override;
  bool CanFall(const Slot* currentSlot) const override;
  void Initialize() override;
  const char* name() const override { return "Realistic"; }
  /// Recomputes the slots that straight falls from generators can refill.
  void OnStartFalling(PlayingMode mode);

  std::vector<Slot*> straightSlots;
  StraightChipPhysic straightPhysic;
  std::vector<Slot*> closed, opened;

 private:
  /// The diagonal slot a chip slides into when it cannot fall straight, or none.
  Slot* SlideSlot(const Slot* currentSlot) const;
};

}  // namespace chipfall
