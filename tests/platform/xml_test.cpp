// XML loading: error lines, node lines, exact element text and the text form.
#include "platform/xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/temp_dir.h"

namespace chipfall {
namespace {

XmlError ErrorOf(const std::string& text, const std::string& source = "Levels/7.xml") {
  try {
    LoadXmlText(text, source);
  } catch (const XmlError& e) {
    return e;
  }
  ADD_FAILURE() << "parsed without error: " << text;
  return XmlError(source, 0, "none");
}

TEST(Xml, ErrorsNameTheSourceAndLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"<level>\n  <slot>\n</level>\n", 3},         // mismatched end tag
      {"<level>\n\n\n  <slot x=1/>\n</level>", 4},  // unquoted attribute
      {"<a>\r\n<b>\r\n<c <\r\n</a>", 3},            // CRLF line ends
      {"<a>\r<b>\r<c <\r</a>", 3},                  // lone CR line ends
      {"<level>\n  <slot>", 2},                     // ends early
      {"", 1},                                      // no document element
      {"just text", 1},
  };
  for (const auto& c : cases) {
    XmlError e = ErrorOf(c.text);
    EXPECT_EQ(e.line(), c.line) << c.text;
    EXPECT_EQ(e.source(), "Levels/7.xml");
    std::string prefix = "Levels/7.xml:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    EXPECT_FALSE(e.description().empty());
  }
}

TEST(Xml, NodesKnowTheirLines) {
  auto doc = LoadXmlText(
      "<?xml version=\"1.0\"?>\n<level>\n  <slot position=\"1,2\"/>\n\n"
      "  <slot>text</slot>\n</level>\n",
      "Levels/1.xml");
  auto level = doc.doc.child("level");
  auto first = level.child("slot");
  auto second = first.next_sibling("slot");
  EXPECT_EQ(doc.LineOf(level), 2);
  EXPECT_EQ(doc.LineOf(first), 3);
  EXPECT_EQ(doc.LineOf(second), 5);
  EXPECT_EQ(doc.LineOf(second.first_child()), 5);  // the text node
  EXPECT_EQ(doc.Where(second), "Levels/1.xml:5");

  // Nodes without a place in the text: null ones and ones added later.
  EXPECT_EQ(doc.LineOf(pugi::xml_node()), 0);
  auto added = level.append_child("goal");
  EXPECT_EQ(doc.LineOf(added), 0);
  EXPECT_EQ(doc.Where(added), "Levels/1.xml");

  XmlError e = doc.ErrorAt(first, "unknown template 'Chip9'");
  EXPECT_STREQ(e.what(), "Levels/1.xml:3: unknown template 'Chip9'");
}

TEST(Xml, LinesStayRightAfterTheDocumentIsMoved) {
  // Short texts live inside the string object itself; moving must not break node offsets.
  auto doc = LoadXmlText("<a>\n<b/></a>", "short");
  XmlDocument moved = std::move(doc);
  EXPECT_EQ(moved.LineOf(moved.doc.child("a").child("b")), 2);
}

TEST(Xml, LineOfOffsetCountsFromOne) {
  auto doc = LoadXmlText("<a>\n<b/>\n</a>", "x");
  EXPECT_EQ(doc.LineOfOffset(0), 1);
  EXPECT_EQ(doc.LineOfOffset(3), 1);  // the newline belongs to its line
  EXPECT_EQ(doc.LineOfOffset(4), 2);
  EXPECT_EQ(doc.LineOfOffset(9), 3);
  EXPECT_EQ(doc.LineOfOffset(-1), 0);
}

TEST(Xml, ElementTextIsKeptExactly) {
  auto doc = LoadXmlText("<level><a>  3 4 </a><b> </b><c>x&amp;y</c><d/></level>", "t");
  auto level = doc.doc.child("level");
  EXPECT_STREQ(level.child("a").text().get(), "  3 4 ");
  EXPECT_STREQ(level.child("b").text().get(), " ");
  EXPECT_STREQ(level.child("c").text().get(), "x&y");
  // Whitespace between elements is not turned into text nodes.
  EXPECT_EQ(level.first_child().name(), std::string("a"));
}

TEST(Xml, TextFormWithAndWithoutIndent) {
  pugi::xml_document doc;
  auto session = doc.append_child("session");
  session.append_attribute("score") = 120;
  session.append_attribute("note") = "a<b & \"c\"";
  session.append_child("rule");
  session.append_child("slots").append_child("slot").text() = "1 2";

  EXPECT_EQ(XmlToString(doc, false),
            "<session score=\"120\" note=\"a&lt;b &amp; &quot;c&quot;\"><rule/>"
            "<slots><slot>1 2</slot></slots></session>");
  EXPECT_EQ(XmlToString(session, true),
            "<session score=\"120\" note=\"a&lt;b &amp; &quot;c&quot;\">\n"
            "  <rule />\n"
            "  <slots>\n"
            "    <slot>1 2</slot>\n"
            "  </slots>\n"
            "</session>\n");
  EXPECT_EQ(XmlToString(doc, false, true).rfind("<?xml version=\"1.0\"", 0), 0u);

  // The text form reads back to the same document.
  auto again = LoadXmlText(XmlToString(doc, true), "again");
  EXPECT_EQ(XmlToString(again.doc, false), XmlToString(doc, false));
}

TEST(Xml, LoadFileNamesThePath) {
  testing::TempDir dir("chipfall-xml");
  auto file = dir / "broken.xml";
  std::ofstream(file) << "<level>\n<slot>\n</level>";
  try {
    LoadXmlFile(file);
    FAIL() << "no error";
  } catch (const XmlError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(file.string() + ":3: ", 0), 0u) << e.what();
  }
  try {
    LoadXmlFile(dir / "missing.xml");
    FAIL() << "no error";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.xml"), std::string::npos);
  }
  std::ofstream(dir / "good.xml") << "<a>\n<b/></a>";
  auto doc = LoadXmlFile(dir / "good.xml");
  EXPECT_EQ(doc.Where(doc.doc.child("a").child("b")), (dir / "good.xml").string() + ":2");
}

// New games read the same files again: the shared loader parses a text once, and a file
// that has changed (or broken) under the same name is never answered with the old document.
TEST(Xml, SharedDocumentsFollowTheFileTheyWereReadFrom) {
  testing::TempDir dir("chipfall-xml");
  auto file = dir / "templates.xml";
  std::ofstream(file) << "<content>\n<template name=\"a\"/></content>";
  auto first = LoadSharedXmlFile(file);
  auto again = LoadSharedXmlFile(file);
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(first->Where(first->doc.child("content").child("template")), file.string() + ":2");

  std::ofstream(file) << "<content><template name=\"b\"/></content>";
  auto changed = LoadSharedXmlFile(file);
  EXPECT_NE(changed.get(), first.get());
  EXPECT_STREQ(changed->doc.child("content").child("template").attribute("name").value(), "b");
  // The document handed out before stays whole for whoever still reads it.
  EXPECT_STREQ(first->doc.child("content").child("template").attribute("name").value(), "a");

  std::ofstream(file) << "<content>\n<template></content>";
  EXPECT_THROW(LoadSharedXmlFile(file), XmlError);
  std::ofstream(file) << "<content><template name=\"b\"/></content>";
  EXPECT_EQ(LoadSharedXmlFile(file).get(), changed.get());
  // The same text under another name is another document: messages name their own file.
  auto other = LoadSharedXmlText("<content><template name=\"b\"/></content>", "other.xml");
  EXPECT_NE(other.get(), changed.get());
  EXPECT_EQ(other->source, "other.xml");
}

}  // namespace
}  // namespace chipfall
