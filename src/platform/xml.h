// XML documents through pugixml, with errors that name the file and line.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall {

/// A document that could not be read; what() is "FILE:LINE: description".
class XmlError : public std::runtime_error {
 public:
  /// `line` 0 means the place is unknown; what() is then "FILE: description".
  XmlError(std::string source, int line, std::string description);

  const std::string& source() const { return source_; }
  int line() const { return line_; }
  const std::string& description() const { return description_; }

 private:
  std::string source_;
  int line_;
  std::string description_;
};

/// A parsed document together with its text, so nodes can be traced back to lines.
struct XmlDocument {
  pugi::xml_document doc;
  /// Name used in messages (file path or a label such as "lastSession").
  std::string source;
  /// The text as it was given to the parser.
  std::string text;
  /// Byte offset of every line's first character; filled by the loaders.
  std::vector<size_t> lineStarts;

  /// 1-based line of a parsed node; 0 for a null node or one added after parsing.
  int LineOf(const pugi::xml_node& node) const;
  /// 1-based line of a byte offset into `text`; 0 for a negative offset.
  int LineOfOffset(ptrdiff_t offset) const;
  /// "FILE:LINE" of a node ("FILE" alone when its line is unknown).
  std::string Where(const pugi::xml_node& node) const;
  /// An error located at `node`, for callers that find a fault in the content.
  XmlError ErrorAt(const pugi::xml_node& node, std::string description) const;
};

/// Parser options: the defaults plus whitespace-only text kept when it is an element's only
/// content, so element text reads back exactly.
inline constexpr unsigned int kXmlParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

/// Parses `text`; throws XmlError naming `sourceName` and the line on malformed input.
XmlDocument LoadXmlText(std::string text, std::string sourceName);
/// Reads and parses a file; throws XmlError naming the path.
XmlDocument LoadXmlFile(const std::filesystem::path& path);
/// LoadXmlText for texts read again and again (every new game reads the same content and
/// scene files): a text given again under the same name is parsed once for the whole
/// process, and the document is shared. A different text under that name is parsed afresh.
/// The documents are never changed, so any thread may read one while others do.
std::shared_ptr<const XmlDocument> LoadSharedXmlText(std::string text, std::string sourceName);
/// Reads a file (every time) and parses it through LoadSharedXmlText.
std::shared_ptr<const XmlDocument> LoadSharedXmlFile(const std::filesystem::path& path);

/// The text form of a node (a document prints its children). With `indent`, one element per
/// line indented by two spaces; without, everything on one line. The declaration
/// `<?xml version="1.0" encoding="utf-8"?>` comes first only when asked for.
std::string XmlToString(const pugi::xml_node& node, bool indent, bool declaration = false);

}  // namespace chipfall
