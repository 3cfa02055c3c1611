// What `chipfall check` finds wrong with the dialogues of a level document.
#pragma once

#include <string>
#include <vector>

namespace chipfall {

struct XmlDocument;

/// One "FILE:LINE: message" line per faulty dialogue action of the level document: an element
/// that names no action or cannot be read, a slot off the board, an unknown character, a bubble
/// with no text. The game skips such an action and plays on. Nothing for a document that is not
/// a readable level (the level check reports that).
std::vector<std::string> CheckDialogues(const XmlDocument& doc);

}  // namespace chipfall
