// The coloured-piece base: the colour member with its template setting, its save and its restore.
#include "pieces/colored_piece.h"

namespace chipfall {

template class ColoredPiece<IChip>;
template class ColoredPiece<IBlock>;
template class ColoredPiece<ISlotModifier>;

}  // namespace chipfall
