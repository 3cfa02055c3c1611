// Builds the live board from the session's design, removes it, and adds pieces during play.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/singleton.h"

namespace chipfall {

/// A board that cannot be built (a content error); the level ends with its message.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Places pieces that cover several slots.
class BigObjectHelper {
 public:
  static void Setup(Slot* anchor, std::vector<Slot*>& slots, ISlotContent* piece);
  /// (0, 0), (1, 0), (0, 1), (1, 1): a 2 by 2 square anchored at its bottom-left slot.
  static std::vector<int2> DefaultShape();
};

class FieldAssistant : public SingletonAssistant<FieldAssistant> {
 public:
  FieldAssistant();
  ~FieldAssistant() override;

  /// Root of every slot of the current board; none without a board.
  SceneObject* sceneFolder = nullptr;

  /// Builds the board for SessionInfo::current, spread over frames. Throws FieldError.
  Routine CreateField();
  /// Kills every live object and removes the board root.
  void RemoveField();

  ISlotContent* Add(const Template* reference, Slot* slot, ItemColor color);
  ISlotContent* Add(const Template* reference, int2 coordinate, ItemColor color);
  template <class T>
  T* Add(Slot* slot, ItemColor color) {
    return dynamic_cast<T*>(Add(Content::FindTemplate<T>(), slot, color));
  }
  ISlotContent* CreateNewContent(const Template* reference, Slot* slot, float3 offset,
                                 ItemColor color);

  /// Centre of the slot at a coordinate, board units.
  static float3 SlotCenter(int2 p);

 private:
  Ref<SceneObject> folder_;
};

}  // namespace chipfall
