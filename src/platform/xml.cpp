// XML documents through pugixml, with errors that name the file and line.
#include "platform/xml.h"

#include "platform/text_file.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace chipfall {
namespace {

std::string Located(const std::string& source, int line, const std::string& description) {
  std::string where = line > 0 ? source + ":" + std::to_string(line) : source;
  return where + ": " + description;
}

std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    // "\r\n" and a lone "\r" each end a line, as the parser's end-of-line handling sees it.
    if (text[i] == '\n') {
      starts.push_back(i + 1);
    } else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
      starts.push_back(i + 1);
    }
  }
  return starts;
}

}  // namespace

XmlError::XmlError(std::string source, int line, std::string description)
    : std::runtime_error(Located(source, line, description)),
      source_(std::move(source)),
      line_(line),
      description_(std::move(description)) {}

int XmlDocument::LineOfOffset(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  if (lineStarts.empty()) return 1;
  auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(offset));
  return static_cast<int>(after - lineStarts.begin());
}

int XmlDocument::LineOf(const pugi::xml_node& node) const {
  if (!node) return 0;
  return LineOfOffset(node.offset_debug());
}

std::string XmlDocument::Where(const pugi::xml_node& node) const {
  int line = LineOf(node);
  return line > 0 ? source + ":" + std::to_string(line) : source;
}

XmlError XmlDocument::ErrorAt(const pugi::xml_node& node, std::string description) const {
  return XmlError(source, LineOf(node), std::move(description));
}

XmlDocument LoadXmlText(std::string text, std::string sourceName) {
  XmlDocument result;
  result.source = std::move(sourceName);
  result.text = std::move(text);
  result.lineStarts = LineStarts(result.text);
  // load_buffer copies the text, so node offsets stay valid after the document is moved.
  pugi::xml_parse_result parsed = result.doc.load_buffer(result.text.data(), result.text.size(),
                                                         kXmlParseOptions, pugi::encoding_auto);
  if (!parsed) {
    int line = std::max(1, result.LineOfOffset(parsed.offset));
    throw XmlError(result.source, line, parsed.description());
  }
  return result;
}

XmlDocument LoadXmlFile(const std::filesystem::path& path) {
  std::string why;
  auto text = ReadRegularFile(path, kMaxContentFileBytes, &why);
  if (!text) throw XmlError(path.string(), 0, "the file " + why);
  return LoadXmlText(std::move(*text), path.string());
}

namespace {
constexpr size_t kMaxSharedDocuments = 256;
}  // namespace

std::shared_ptr<const XmlDocument> LoadSharedXmlText(std::string text, std::string sourceName) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const XmlDocument>> parsed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = parsed.find(sourceName);
    if (it != parsed.end() && it->second->text == text) return it->second;
  }
  // Parsed outside the lock: games on other threads go on reading their documents. A text
  // that does not parse throws and leaves the cache as it was.
  std::string key = sourceName;
  auto doc =
      std::make_shared<const XmlDocument>(LoadXmlText(std::move(text), std::move(sourceName)));
  std::lock_guard<std::mutex> lock(mutex);
  // A process that reads many different files (the tests, a checker over many folders)
  // keeps only the documents still in use once there are many.
  if (parsed.size() >= kMaxSharedDocuments)
    std::erase_if(parsed, [](const auto& e) { return e.second.use_count() == 1; });
  parsed[std::move(key)] = doc;
  return doc;
}

std::shared_ptr<const XmlDocument> LoadSharedXmlFile(const std::filesystem::path& path) {
  std::string why;
  auto text = ReadRegularFile(path, kMaxContentFileBytes, &why);
  if (!text) throw XmlError(path.string(), 0, "the file " + why);
  return LoadSharedXmlText(std::move(*text), path.string());
}

std::string XmlToString(const pugi::xml_node& node, bool indent, bool declaration) {
  std::ostringstream out;
  if (declaration) {
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    if (indent) out << '\n';
  }
  unsigned int flags = indent ? pugi::format_indent : pugi::format_raw;
  node.print(out, "  ", flags);
  return std::move(out).str();
}

}  // namespace chipfall
