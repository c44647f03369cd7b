/*
 * Parses XML from strings and files and checks both the resulting tree and the error text. On
 * failure root() is empty, so callers cannot mistake half a document for a whole one, while
 * partialRoot() still gives what was read before the fault.
 */
#include "engine/text/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

TEST(XmlDocument, LoadsAWellFormedDocument) {
    const XmlDocument doc = XmlDocument::FromString(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Language ID=\"5\" LANG=\"Arabic\"><w key=\"PLAY\">لعب</w></Language>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_STREQ(doc.root().name(), "Language");
    EXPECT_EQ(doc.root().attribute("ID").as_int(), 5);
    EXPECT_STREQ(doc.root().child("w").text().get(), "لعب");
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* where;   // the error starts with origin:line:
    const char* reason;  // and names the fault
};

const BrokenCase kBrokenCases[] = {
    {"Empty", "", "xml:1:", "No document element"},
    {"CommentOnly", "<!-- nothing -->", "xml:1:", "No document element"},
    {"PlainText", "not xml at all", "xml:1:", "No document element"},
    {"Unclosed", "<Language>", "xml:1:", "mismatch"},
    {"Mismatched", "<a>\n  <b></a>", "xml:2:", "mismatch"},
    {"BadAttribute", "<a x=></a>", "xml:1:", "attribute"},
    {"TruncatedSecondLine", "<a>\n<b", "xml:2:", ""},
    {"UnclosedComment", "<a><!-- </a>", "xml:1:", "comment"},
};

TEST(XmlDocument, MalformedInputGivesAnEmptyDocumentAndAnError) {
    for (const BrokenCase& c : kBrokenCases) {
        const XmlDocument doc = XmlDocument::FromString(c.text);
        EXPECT_FALSE(doc.ok()) << c.name;
        EXPECT_FALSE(doc.root()) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(doc.error().rfind(c.where, 0), 0u) << c.name << ": " << doc.error();
        EXPECT_NE(doc.error().find(c.reason), std::string::npos) << c.name << ": " << doc.error();
    }
}

TEST(XmlDocument, KeepsWhatWasReadBeforeTheError) {
    const XmlDocument doc =
        XmlDocument::FromString("<Language ID=\"1\"><w key=\"a\">A</w><w key=\"b\">B</w><w key=", "en.xml");
    EXPECT_FALSE(doc.ok());
    EXPECT_EQ(doc.error().rfind("en.xml:1:", 0), 0u) << doc.error();
    int read = 0;
    for (pugi::xml_node w : doc.partialRoot().children("w")) read += w.attribute("key") ? 1 : 0;
    // The input breaks off inside the third element. The first two are complete and must be kept;
    // whether the third appears is left open.
    EXPECT_GE(read, 2);
    EXPECT_STREQ(doc.partialRoot().child("w").text().get(), "A");
}

TEST(XmlDocument, FromFile) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                        ("alley_xml_test_" + std::to_string(::getpid()) + ".xml");
    {
        // The enclosing block closes the stream, and so flushes it, before the file is read back.
        std::ofstream out(path);
        out << "<Language ID=\"0\" LANG=\"English\"/>";
    }
    const XmlDocument doc = XmlDocument::FromFile(path.string());
    // A failed EXPECT lets the test go on, so the temporary file is removed either way.
    EXPECT_TRUE(doc.ok()) << doc.error();
    EXPECT_STREQ(doc.root().attribute("LANG").value(), "English");
    std::filesystem::remove(path);

    const XmlDocument missing = XmlDocument::FromFile("/nonexistent/lang.xml");
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.root());
    // A file that cannot be opened has no line to report, so the path is followed directly by the
    // reason.
    EXPECT_EQ(missing.error(), "/nonexistent/lang.xml: cannot open");
}

}  // namespace
}  // namespace engine
