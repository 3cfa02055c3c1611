// XML through pugixml, with errors and node positions given as "FILE:LINE".
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A parsed document that remembers its source name and text, so nodes can be located.
struct XmlDocument {
  pugi::xml_document doc;
  std::string source;
  std::string text;
  std::vector<size_t> lineStarts;

  int LineOfOffset(ptrdiff_t offset) const;
  int LineOf(const pugi::xml_node& node) const;
  /// "FILE:LINE" of a node.
  std::string Where(const pugi::xml_node& node) const;
};

/// Parses text; throws XmlError "SOURCE:LINE: description" when it is not well-formed XML.
std::unique_ptr<XmlDocument> LoadXmlText(std::string text, std::string sourceName);
std::unique_ptr<XmlDocument> LoadXmlFile(const std::string& path);

}  // namespace chipfall
