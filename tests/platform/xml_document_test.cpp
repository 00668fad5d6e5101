#include "platform/xml/xml_document.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/fixture_file.h"

namespace {

using platform::XmlDocument;

TEST(XmlDocument, ReadsElementsAndAttributesOfARealDocument) {
  const XmlDocument doc = XmlDocument::Parse(dravolin_test::FixtureBytes("xml/common.xml"));
  ASSERT_TRUE(doc.ok());
  const platform::XmlElement root = doc.Child("GameData");
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Child("PopUpLvls").Attribute("RateInLvls"), "3_7_12");
  EXPECT_EQ(root.Child("Addelay").Attribute("Addelay"), "45");
  EXPECT_EQ(root.Child("AdIn").Attribute("pages"), "1_0_0_4_0_6");
  // An empty attribute is there, with an empty value; a missing one is not.
  const XmlDocument category = XmlDocument::Parse(dravolin_test::FixtureBytes("xml/category.xml"));
  EXPECT_EQ(category.Child("games").Child("common").Attribute("mimg"), "");
  EXPECT_EQ(category.Child("games").Child("common").Attribute("pushIds"), std::nullopt);
  // Element names may contain dots, as package identifiers do.
  EXPECT_EQ(category.Child("games").Child("com.dravolin.game").Attribute("pushIds"),
            "appid_project");
}

TEST(XmlDocument, ChildIsTheFirstOfItsNameAndNullChainsQuietly) {
  const XmlDocument doc = XmlDocument::Parse(
      "<games><common mimg=\"first\"/><other/><common mimg=\"second\" mimg2=\"x\"/></games>");
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(doc.Child("games").Child("common").Attribute("mimg"), "first");
  EXPECT_FALSE(doc.Child("games").Child("missing"));
  EXPECT_EQ(doc.Child("games").Child("missing").Child("deeper").Attribute("a"), std::nullopt);
  EXPECT_EQ(doc.Child("games").Child("missing").Name(), "");
  // The root is found only under its own name.
  EXPECT_FALSE(doc.Child("GameData"));
  EXPECT_EQ(doc.Root().Name(), "games");
  // A name with a zero byte in it matches nothing rather than its prefix.
  EXPECT_FALSE(doc.Child("games").Child(std::string_view("common\0x", 8)));
  EXPECT_EQ(doc.Child("games").Child("common").Attribute(std::string_view("mimg\0", 5)),
            std::nullopt);
}

TEST(XmlDocument, ParseFailuresSayWhatAndWhere) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"tag not closed", dravolin_test::FixtureBytes("xml/unclosed_tag.xml"), 3, 1},
      {"mismatched end", "<a>\n  <b></c>\n</a>", 2, 8},  // at the wrong name
      {"empty text", "", 1, 1},
      {"text only", "just words", 1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XmlDocument doc = XmlDocument::Parse(c.text);
    ASSERT_FALSE(doc.ok());
    EXPECT_FALSE(doc.error()->description.empty());
    EXPECT_EQ(doc.error()->line, c.line);
    EXPECT_EQ(doc.error()->column, c.column);
    EXPECT_FALSE(doc.Root());
    EXPECT_NE(doc.error()->Describe().find(fmt::format("line {}", c.line)), std::string::npos);
  }
}

TEST(XmlDocument, AnHtmlPageIsNotTakenForAConfiguration) {
  const XmlDocument doc = XmlDocument::Parse(dravolin_test::FixtureBytes("xml/page.html"));
  // Whether it fails to parse or parses as <html>, there is no GameData in it.
  EXPECT_FALSE(doc.Child("GameData"));
  EXPECT_FALSE(doc.ok());  // <br> is never closed
}

TEST(XmlDocument, AnOversizedTextIsRefusedUnparsed) {
  const std::string big = "<a>" + std::string(XmlDocument::kMaxTextBytes, ' ') + "</a>";
  const XmlDocument doc = XmlDocument::Parse(big);
  ASSERT_FALSE(doc.ok());
  EXPECT_NE(doc.error()->description.find("limit"), std::string::npos);
}

}  // namespace
