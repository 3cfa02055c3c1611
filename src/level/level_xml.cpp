// Shared pieces of the level format reader and writer.
#include "level/level_xml.h"

#include <charconv>
#include <utility>

#include "framework/format_error.h"
#include "framework/utf8.h"
#include "framework/xml_config.h"
#include "level/level_format_error.h"
#include "platform/float_chars.h"

namespace chipfall::level_xml {

// Gives the level readers and writers their common ground: fetching required attributes, parsing
// and writing numbers and coordinates, and reporting errors with a place. A null text pointer
// stands for a missing attribute and travels from the lookup into Required, which turns it into an
// error. The failures raised here go through Fail, so callers see a LevelFormatError whichever
// value was bad. Coordinates are first tried in the written form and then handed to the general
// parser.
std::string WhereOf(const XmlDocument* doc, const pugi::xml_node& node) {
  return doc ? doc->Where(node) : std::string();
}

void Fail(const XmlDocument* doc, const pugi::xml_node& node, std::string description) {
  throw LevelFormatError(WhereOf(doc, node), std::move(description));
}

const char* Required(const char* value, const pugi::xml_node& node, const char* name,
                     const XmlDocument* doc) {
  // Only null counts as missing; an attribute that is present but empty passes here and is left to
  // the value parser.
  if (!value)
    Fail(doc, node, "<" + EscapedText(node.name()) + "> has no \"" + name + "\" attribute");
  return value;
}

const char* Required(const pugi::xml_node& node, const char* name, const XmlDocument* doc) {
  pugi::xml_attribute a = node.attribute(name);
  return Required(a ? a.value() : nullptr, node, name, doc);
}

namespace {
// pugixml returns an empty string as the value of a missing attribute, so null is needed to tell
// missing from empty.
const char* ValueOf(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? a.value() : nullptr;
}
}  // namespace

pugi::xml_node RequiredChild(const pugi::xml_node& node, const char* name, const XmlDocument* doc) {
  pugi::xml_node c = node.child(name);
  if (!c) Fail(doc, node, "<" + EscapedText(node.name()) + "> has no <" + name + "> element");
  return c;
}

// Checks for a missing attribute itself, so callers can pass a result of FindAttributes straight
// in.
int32_t ParseInt(const char* a, const pugi::xml_node& node, const char* name,
                 const XmlDocument* doc) {
  const char* text = Required(a, node, name, doc);
  int value = 0;
  if (!ParseIntText(text, value))
    Fail(doc, node,
         "attribute \"" + std::string(name) + "\" of <" + EscapedText(node.name()) + ">: \"" +
             EscapedText(text) + "\" is not an integer");
  return value;
}

float ParseFloat(const char* a, const pugi::xml_node& node, const char* name,
                 const XmlDocument* doc) {
  const char* text = Required(a, node, name, doc);
  float value = 0;
  if (!ParseFloatText(text, value))
    Fail(doc, node,
         "attribute \"" + std::string(name) + "\" of <" + EscapedText(node.name()) + ">: \"" +
             EscapedText(text) + "\" is not a number");
  return value;
}

int32_t ReadInt(const pugi::xml_node& node, const char* name, const XmlDocument* doc) {
  return ParseInt(ValueOf(node, name), node, name, doc);
}

float ReadFloat(const pugi::xml_node& node, const char* name, const XmlDocument* doc) {
  return ParseFloat(ValueOf(node, name), node, name, doc);
}

namespace {

// Reads "-?\d+" at `p` into `out`; false when there are no digits or the value does not fit.
bool SignedDigits(const char*& p, int32_t& out) {
  bool negative = *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return false;
  int64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    // The limit is one above the int maximum so that -2147483648 can pass. Testing after each
    // digit also keeps v far from 64-bit overflow on long input.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  // Rejects 2147483648 without a minus sign, which the check in the loop lets through.
  if (v > 2147483647LL) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The written form "(x, y)" right at the start of the text (a match there is the first match).
bool QuickCoord(const char* p, int2& out) {
  // Each test stops at the first mismatch, so a text that ends early fails on its NUL and is not
  // read further. "(3, -4)" gives 3 and -4; "( 3,4)" fails because no space is accepted before x.
  if (*p++ != '(') return false;
  if (!SignedDigits(p, out.x) || *p++ != ',') return false;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  return SignedDigits(p, out.y) && *p == ')';
}

}  // namespace

int2 ParseCoord(const char* text, const pugi::xml_node& node, const XmlDocument* doc) {
  int2 quick;
  // A failed quick read is not an error yet, and `quick` may then hold just x, so it is dropped
  // and the text is parsed again from the start.
  if (QuickCoord(text, quick)) return quick;
  // The explicit string_view selects the other overload; passing `text` itself would call this
  // function again without end.
  return ParseCoord(std::string_view(text), node, doc);
}

int2 ParseCoord(std::string_view text, const pugi::xml_node& node, const XmlDocument* doc) {
  try {
    return int2::Parse(text);
  } catch (const FormatError& e) {
    // Rethrows the parser's message with the node's place added. Fail does not return, so no value
    // is needed after it.
    Fail(doc, node, e.what());
  }
}

int2 ReadCoord(const pugi::xml_node& node, const char* name, const XmlDocument* doc) {
  return ParseCoord(Required(node, name, doc), node, doc);
}

namespace {
// Walks depth first, so pieces join in document order: "a<b>c</b>d" gives "acd". Comments add
// nothing.
void AppendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      AppendText(c, out);
  }
}
}  // namespace

std::string ElementText(const pugi::xml_node& node) {
  pugi::xml_node first = node.first_child();
  if (!first) return {};
  // The usual case: one piece of text and nothing else.
  if (!first.next_sibling() &&
      (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
    return first.value();
  std::string out;
  AppendText(node, out);
  return out;
}

TemplateRef ResolveTemplate(std::string_view name) {
  // An unregistered name is not an error here; the caller gets an empty reference and the name is
  // lost.
  if (name.empty() || !Content::GetTemplate(name)) return TemplateRef();
  return TemplateRef(std::string(name));
}

void SetFloat(pugi::xml_attribute attribute, float value) {
  char buffer[32];
  // One byte is held back for the NUL written below.
  auto r = FloatToChars(buffer, buffer + sizeof(buffer) - 1, value);
  *r.ptr = '\0';
  attribute.set_value(buffer);
}

void SetCoord(pugi::xml_attribute attribute, const int2& value) {
  char buffer[32];
  char* p = buffer;
  *p++ = '(';
  // An int takes at most 11 characters, so x ends by offset 12 and y, after the comma and space,
  // by offset 25. The closing bracket and NUL still fit in the 32 bytes.
  p = std::to_chars(p, buffer + 14, value.x).ptr;
  *p++ = ',';
  *p++ = ' ';
  p = std::to_chars(p, buffer + 28, value.y).ptr;
  *p++ = ')';
  *p = '\0';
  attribute.set_value(buffer);
}

}  // namespace chipfall::level_xml
