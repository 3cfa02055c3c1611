// What joins buried pieces (a gummy bear under dirt) to the dirt over them and to their goal.
#pragma once

namespace chipfall {

class ISlotContent;

/// A modifier that buries what lies under it in its slot while it is not destroying (dirt).
class ICoveringLayer {
 public:
  virtual ~ICoveringLayer() = default;
};

/// A buried piece that a goal collects once it is freed (a gummy bear).
class IBuriedPiece {
 public:
  virtual ~IBuriedPiece() = default;
};

/// A goal that counts freed buried pieces; the piece calls it when its destroying has ended.
class IBuriedPieceGoal {
 public:
  virtual ~IBuriedPieceGoal() = default;
  virtual void CollectionEffect(ISlotContent* piece) = 0;
};

}  // namespace chipfall
