// Walls and changed gravity directions.
#include "board/level_extension.h"

#include "board/slot.h"

namespace chipfall {

// The entry is kept under a child named "info", the same name Deserialize looks up.
void ILevelExtension::Serialize(pugi::xml_node element) {
  pugi::xml_node i = element.append_child("info");
  info.SerializeContent(i);
}

// Without an "info" child, `target` keeps the values it came with.
void ILevelExtension::Deserialize(pugi::xml_node element, LevelExtensionInfo& target) {
  pugi::xml_node i = element.child("info");
  if (i) target.DeserializeContent(i, nullptr);
}

// An edge is stored on one slot only, so the top edge is looked up as "h" of the neighbour above
// and the right edge as "v" of the neighbour to the right. A missing entry or parameter means no
// wall, and so does a side that is not straight.
bool Wall::IsWall(int2 c, Side side) {
  auto flag = [&](int2 at, const char* name) {
    SlotExtension* e = info.GetSlot(at);
    return e && e->HasParameter(name) && (*e)[name].Bool();
  };
  switch (side) {
    case Side::Top:
      return flag(c + Side::Top, "h");
    case Side::Bottom:
      return flag(c, "h");
    case Side::Right:
      return flag(c + Side::Right, "v");
    case Side::Left:
      return flag(c, "v");
    default:
      return false;
  }
}

void Wall::Setup(LevelExtensionInfo& entry) {
  info = entry;
  for (Slot* s : Slot::all()) {
    for (Side side : Utils::straightSides) {
      // Both slots at an edge find the same wall when their turn comes, so the link is cut in both
      // directions.
      if (Slot::HasSlot(s->position + side) && IsWall(s->position, side))
        s->nearSlot[int(side)] = nullptr;
    }
  }
  // A second pass, so that no falling slot is worked out before all walled links are gone.
  for (Slot* s : Slot::all()) s->CulculateFallingSlot();
  verticalWalls.clear();
  horizontalWalls.clear();
  for (auto& e : info) {
    if (e.HasParameter("v") && e["v"].Bool()) verticalWalls.push_back(e.coord);
    if (e.HasParameter("h") && e["h"].Bool()) horizontalWalls.push_back(e.coord);
  }
}

void AntiGravitation::Setup(LevelExtensionInfo& entry) {
  info = entry;
  for (Slot* s : Slot::all()) {
    // Cleared for slots without an entry too; those get no direction added here.
    s->ClearFalling();
    if (SlotExtension* e = info.GetSlot(s->position)) {
      for (auto [name, side] : {std::pair{"Right", Side::Right}, std::pair{"Top", Side::Top},
                                std::pair{"Left", Side::Left}, std::pair{"Bottom", Side::Bottom}}) {
        if (e->HasParameter(name) && (*e)[name].Bool()) s->AddFallingDirection(side);
      }
    }
    s->CulculateFallingSlot();
  }
}

}  // namespace chipfall
