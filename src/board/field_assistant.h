// Builds the live board from the session's design, removes it, and adds pieces during play.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/content.h"
#include "framework/grid.h"
#include "framework/singleton.h"
#include "platform/routine.h"

namespace chipfall {

class DelayedAccess;
class LevelDesign;
struct SlotContent;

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
  using TemplatesByName = std::map<std::string, const Template*, std::less<>>;

  // The steps of CreateField; the routines pause for a frame whenever `access` grants it.
  /// The board root, remembered as the scene folder.
  SceneObject* MakeRoot();
  /// The rule's slot renderer under the root, when the rule names one.
  static void AddSlotRenderer(SceneObject* root);
  /// Every piece template by name (the first of each name).
  static TemplatesByName PieceTemplates();
  /// Every slot of the design, with the pieces its entry names.
  static Routine PlaceSlots(LevelDesign& design, const TemplatesByName& templates,
                            const Template& slotTemplate, SceneObject& root, DelayedAccess& access);
  /// The pieces that cover several slots. Throws FieldError for one anchored outside the board.
  static Routine PlaceBigObjects(LevelDesign& design, const TemplatesByName& templates,
                                 DelayedAccess& access);
  /// Hands every placed piece that reads its settings the level entry it was placed from.
  static Routine SetUpFromLevelEntries(LevelDesign& design, const TemplatesByName& templates,
                                       DelayedAccess& access);
  /// The level entries naming the template, by slot (by anchor for pieces covering several).
  static std::map<int2, SlotContent*> LevelEntriesOf(LevelDesign& design, const Template& t);
  /// The design's level extensions, each set up from its entry.
  static Routine AddExtensions(LevelDesign& design, DelayedAccess& access);

  Ref<SceneObject> folder_;
};

}  // namespace chipfall
