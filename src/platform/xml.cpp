// XML loading with line numbers for messages.
#include "platform/xml.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace chipfall {

int XmlDocument::LineOfOffset(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
  return static_cast<int>(it - lineStarts.begin());
}

int XmlDocument::LineOf(const pugi::xml_node& node) const { return LineOfOffset(node.offset_debug()); }

std::string XmlDocument::Where(const pugi::xml_node& node) const {
  return source + ":" + std::to_string(LineOf(node));
}

std::unique_ptr<XmlDocument> LoadXmlText(std::string text, std::string sourceName) {
  auto d = std::make_unique<XmlDocument>();
  d->source = std::move(sourceName);
  d->text = std::move(text);
  d->lineStarts.push_back(0);
  for (size_t i = 0; i < d->text.size(); ++i)
    if (d->text[i] == '\n') d->lineStarts.push_back(i + 1);
  auto r = d->doc.load_buffer(d->text.data(), d->text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    throw XmlError(d->source + ":" + std::to_string(d->LineOfOffset(r.offset)) + ": " +
                   r.description());
  }
  return d;
}

std::unique_ptr<XmlDocument> LoadXmlFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw XmlError(path + ":0: cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadXmlText(ss.str(), path);
}

}  // namespace chipfall
