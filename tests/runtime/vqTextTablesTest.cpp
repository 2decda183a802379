/*
 * Covers the text tables from packing to lookup: a source is packed and scrambled, parsed back
 * into a document, installed, and then asked for texts by key. The installed tables are shared by
 * the whole process, so a test either holds them in a scoped object or sets them to null at its
 * end. Lookups, formatting, layout texts and date words all read that one installed document.
 */
#include "runtime/vqTextTables.h"

#include "base/vqDateTime.h"
#include "base/vqTextTableCodec.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Label.h"
#include "tests/runtime/InstalledTables.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using runtime_test::InstalledTables;

// Gives an empty string when the file cannot be opened, which the packer tests use to see that no
// output was written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A leading @ marks a key, and each function looks only in its own table. A missing key gives the
// default, or an empty text if that is null. A null text gives an empty text even when a default
// is passed.
TEST(TextTables, KeysResolveThroughTheirTableAndPlainTextPassesThrough) {
    InstalledTables tables(runtime_test::kTables);
    struct Case {
        const char* text;
        const char* def;
        bool rsc;
        const char* expected;
    };
    const Case cases[] = {
        {"@error_timeout", nullptr, false, "timed out"},
        {"@btntxt_ok", nullptr, true, "OK"},
        {"@btntxt_ok", nullptr, false, ""},  // a key of the other table
        {"@missing", "fallback", false, "fallback"},
        {"@missing", nullptr, true, ""},
        {nullptr, "fallback", false, ""},
        {"plain text", nullptr, false, "plain text"},
    };
    for (const Case& c : cases) {
        const char* found = c.rsc ? GetRscString(c.text, c.def) : GetMsgString(c.text, c.def);
        EXPECT_STREQ(found, c.expected) << (c.text ? c.text : "(null)");
    }
    const char* plain = "no key";
    // Compares addresses, not contents: plain text comes back as the caller's own pointer and
    // lives only as long as the caller's string.
    EXPECT_EQ(GetMsgString(plain), plain);
}

// A missing key stays visible in a layout, whereas GetRscString would turn it into an empty text.
// An @ that is not the first character is ordinary text.
TEST(TextTables, LayoutTextsNamedByKeyShowTheTablesTexts) {
    InstalledTables tables(runtime_test::kTables);
    cocos2d::ui::Widget* root = cocos2d::ui::GUIReader::shareReader()->widgetFromJsonText(
        R"({"version":1,"designSize":[100,100],"root":{"kind":"Layout","children":[)"
        R"({"kind":"Label","name":"known","text":"@btntxt_ok"},)"
        R"({"kind":"Label","name":"plain","text":"Plain @ words"},)"
        R"({"kind":"Button","name":"missing","title":"@no_such_key"}]}})");
    ASSERT_NE(root, nullptr);
    auto* known = dynamic_cast<cocos2d::ui::Label*>(root->getChildByName("known"));
    auto* plain = dynamic_cast<cocos2d::ui::Label*>(root->getChildByName("plain"));
    auto* missing = dynamic_cast<cocos2d::ui::Button*>(root->getChildByName("missing"));
    ASSERT_TRUE(known && plain && missing);
    EXPECT_STREQ(known->getStringValue(), "OK");
    EXPECT_STREQ(plain->getStringValue(), "Plain @ words");
    EXPECT_STREQ(missing->getTitleText(), "@no_such_key") << "a key the tables lack shows as written";
}

TEST(TextTables, WithoutTablesEveryLookupGivesItsDefault) {
    vqSetTextTables(nullptr);
    EXPECT_STREQ(GetMsgString("@error_unknown", "default"), "default");
    // Starts with old content so that the empty result shows the format call replaced it.
    std::string out = "old";
    EXPECT_STREQ(FormatMsgString(&out, "@error_unknown"), "");
}

// Dates follow the client's language: the installed tables' words, the default words once they go.
TEST(TextTables, DatesTakeTheWordsOfTheInstalledTables) {
    const int64_t time = 1679970030;  // a Tuesday
    char buf[kVqDateTextSize];
    {
        // The year word is present but empty, and that counts as a choice: the date is then
        // written with two dashes instead of falling back to the default word.
        InstalledTables tables(R"({"RscStrings": {"vqdate_word_year": "", "vqdate_weekday_2": "Tue"}})");
        vq_format_date(buf, time, 0x0F);
        EXPECT_EQ(std::string(buf).substr(std::string(buf).find('(')), "(Tue)");
        EXPECT_EQ(std::string(buf).find("\u5e74"), std::string::npos) << buf;
        EXPECT_EQ(std::count(buf, buf + std::strlen(buf), '-'), 2) << buf;
    }
    // The scoped tables are gone by now, so the default year word has to return.
    vq_format_date(buf, time, 1);
    EXPECT_NE(std::string(buf).find("\u5e74"), std::string::npos) << buf;
}

// A null table name reads the document's top level. The default covers a value that is not a
// string, a table that is not an object, and a null document.
TEST(TextTables, GetJsonTableStringReadsATableOrTheDocumentItself) {
    rapidjson::Document document;
    document.Parse(R"({"top": "level", "T": {"k": "v", "n": 3}})");
    EXPECT_STREQ(GetJsonTableString(&document, "T", "k", "d"), "v");
    EXPECT_STREQ(GetJsonTableString(&document, nullptr, "top", "d"), "level");
    EXPECT_STREQ(GetJsonTableString(&document, "T", "n", "d"), "d") << "not a text";
    EXPECT_STREQ(GetJsonTableString(&document, "top", "k", "d"), "d") << "not an object";
    EXPECT_STREQ(GetJsonTableString(nullptr, "T", "k", "d"), "d");
}

// The looked-up text itself is the format, so the arguments must match its placeholders. A plain
// text such as %s! is used as a format in the same way.
TEST(TextTables, FormatUsesTheTableTextAsFormatAndGrowsForLongValues) {
    InstalledTables tables(runtime_test::kTables);
    std::string out;
    EXPECT_STREQ(FormatMsgString(&out, "@hello", "Ann", 3), "Hello Ann, you have 3");
    EXPECT_STREQ(FormatRscString(&out, "@title", 7), "Title 7");
    EXPECT_STREQ(FormatMsgString(&out, "%s!", "plain"), "plain!");
    EXPECT_STREQ(FormatMsgString(&out, nullptr), "");

    // A server message far longer than any fixed buffer is kept whole.
    std::string longMessage(50000, 'x');
    FormatMsgString(&out, "@hello", longMessage.c_str(), 1);
    EXPECT_EQ(out, "Hello " + longMessage + ", you have 1");

    // AppendFormat keeps what the string already holds, unlike the FormatMsgString calls above,
    // which replace it.
    std::string text = "a";
    AppendFormat(&text, "%s-%d", longMessage.c_str(), 2);
    EXPECT_EQ(text, "a" + longMessage + "-2");
}

TEST(TextTables, ScrambledBytesThatAreNotJsonLeaveAParseError) {
    std::string bytes = "{not json";
    // Parsing undoes the scrambling first, so the bytes are scrambled here for the parser to end
    // up with the broken JSON.
    vqScrambleTextTable(&bytes);
    auto document = vqParseTextTables(bytes);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->HasParseError());
    // A document with a parse error can still be installed, and lookups then give their defaults.
    vqSetTextTables(std::move(document));
    EXPECT_STREQ(GetMsgString("@error_unknown", "default"), "default");
    vqSetTextTables(nullptr);
}

class TextTablePacker : public vqtest::TempHomeTest {
protected:
    // Runs the real packer program in a shell and returns the raw status from std::system, where 0
    // means success. Its error output is discarded because the refusal test provokes errors on
    // purpose.
    int pack(const std::string& json, std::string* packed) {
        std::string source = home.writeFile("tables.json", json).string();
        std::string output = (home.root() / "out" / "936.res").string();
        std::string command =
            std::string(VQ_TEXT_TABLE_PACKER) + " " + source + " " + output + " 2>/dev/null";
        int status = std::system(command.c_str());
        *packed = readFile(output);
        return status;
    }
};

TEST_F(TextTablePacker, PackedFileUnscramblesToTheSource) {
    std::string packed;
    ASSERT_EQ(pack(runtime_test::kTables, &packed), 0);
    EXPECT_NE(packed, runtime_test::kTables) << "the file is scrambled";
    auto document = vqParseTextTables(packed);
    ASSERT_FALSE(document->HasParseError());
    vqSetTextTables(std::move(document));
    EXPECT_STREQ(GetMsgString("@error_timeout"), "timed out");
    vqSetTextTables(nullptr);
}

// The four sources hold a value that is not a string, lack one table, end too early, and repeat a
// key. Besides failing, the packer must leave no output behind.
TEST_F(TextTablePacker, RefusesSourcesThatWouldBlankTexts) {
    const char* bad[] = {
        "{\"RscStrings\": {}, \"MsgStrings\": {\"a\": 1}}",
        "{\"RscStrings\": {}}",
        "{\"RscStrings\": {}, \"MsgStrings\": {\"a\": \"b\"",
        "{\"RscStrings\": {\"a\": \"b\", \"a\": \"c\"}, \"MsgStrings\": {}}",
    };
    for (const char* json : bad) {
        std::string packed;
        EXPECT_NE(pack(json, &packed), 0) << json;
        EXPECT_TRUE(packed.empty()) << json;
    }
}

// Reads the program's own table file instead of the test tables. The default is an empty text, so
// a key that is absent and one that is blank both fail.
TEST(ProgramTextTables, HoldTheMessagesTheRuntimeShows) {
    auto document = vqParseTextTables(readFile(VQ_TEXT_TABLES_FILE));
    ASSERT_FALSE(document->HasParseError());
    for (const char* key :
         {"error_unknown", "error_timeout", "error_hosttimeout", "error_logindevicenamennull",
          "msg_invalidnickname", "msg_invalidpassword", "msg_invalidpassword_ignorenumber"}) {
        EXPECT_STRNE(GetJsonTableString(document.get(), "MsgStrings", key, ""), "") << key;
    }
    for (const char* key : {"btntxt_ok", "btntxt_net"}) {
        EXPECT_STRNE(GetJsonTableString(document.get(), "RscStrings", key, ""), "") << key;
    }
}

}  // namespace
