// Shared pieces of the level format reader and writer: required attributes and children,
// value text forms, template names.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/content.h"
#include "framework/grid.h"
#include "platform/xml.h"

namespace chipfall::level_xml {

/// "FILE:LINE" of a node; empty without a document.
std::string WhereOf(const XmlDocument* doc, const pugi::xml_node& node);
/// Throws LevelFormatError located at the node.
[[noreturn]] void Fail(const XmlDocument* doc, const pugi::xml_node& node, std::string description);

/// The attribute's text; fails when the attribute is missing.
const char* Required(const pugi::xml_node& node, const char* name, const XmlDocument* doc);
/// The first child element of that name; fails when there is none.
pugi::xml_node RequiredChild(const pugi::xml_node& node, const char* name, const XmlDocument* doc);

/// Short-name equality without a library call.
inline bool SameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

/// Finds the texts of several attributes in one pass (attributes usually come in the written
/// order); a missing attribute leaves nullptr.
template <size_t N>
void FindAttributes(const pugi::xml_node& node, const char* const (&names)[N],
                    const char* (&values)[N]) {
  for (size_t i = 0; i < N; ++i) values[i] = nullptr;
  size_t next = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const char* n = a.name();
    for (size_t k = 0; k < N; ++k) {
      size_t i = next + k < N ? next + k : next + k - N;
      if (!values[i] && SameName(n, names[i])) {
        values[i] = a.value();
        next = i + 1;
        break;
      }
    }
  }
}
/// An attribute text found by FindAttributes; fails when it is missing.
const char* Required(const char* value, const pugi::xml_node& node, const char* name,
                     const XmlDocument* doc);
int32_t ParseInt(const char* value, const pugi::xml_node& node, const char* name,
                 const XmlDocument* doc);
float ParseFloat(const char* value, const pugi::xml_node& node, const char* name,
                 const XmlDocument* doc);

int32_t ReadInt(const pugi::xml_node& node, const char* name, const XmlDocument* doc);
float ReadFloat(const pugi::xml_node& node, const char* name, const XmlDocument* doc);
int2 ReadCoord(const pugi::xml_node& node, const char* name, const XmlDocument* doc);
/// Reads a coordinate text; fails at `node` with the coordinate format message.
int2 ParseCoord(std::string_view text, const pugi::xml_node& node, const XmlDocument* doc);
/// The same for a NUL-terminated text, with a fast path for the written form.
int2 ParseCoord(const char* text, const pugi::xml_node& node, const XmlDocument* doc);

/// The element's whole text: every text and CDATA piece inside it, in document order.
std::string ElementText(const pugi::xml_node& node);

/// A reference to the template registered under `name`; empty when none is.
TemplateRef ResolveTemplate(std::string_view name);

/// Writes the shortest text that reads back as the same float, with "." as decimal separator.
void SetFloat(pugi::xml_attribute attribute, float value);
/// Writes "(x, y)".
void SetCoord(pugi::xml_attribute attribute, const int2& value);

/// True for an element node (containers read every element child, whatever its name).
inline bool IsElement(const pugi::xml_node& node) {
  return node.type() == pugi::node_element;
}

}  // namespace chipfall::level_xml
