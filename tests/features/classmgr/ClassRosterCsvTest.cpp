/*
 * Checks the roster export in its separate steps: reading the server's reply into entries, quoting
 * one field, building the whole text and forming a file name. The functions share no state, so
 * each test feeds one of them directly and compares the exact result, line ends included.
 */
#include "features/classmgr/records/vqClassRosterCsv.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
constexpr const char* kBom = "\xEF\xBB\xBF";

TEST(ClassRosterCsv, LinesHoldNameLoginAndEveryPhoneEachEndedByAComma) {
    // Each phone brings its own comma, so the number of columns varies. Without phones the line
    // ends right after the comma of the login.
    const std::vector<vqRosterEntry> entries = {{"Li Ming", "liming", {"13900000001", "13900000002"}},
                                                {"Wang Fang", "wangfang", {}}};
    EXPECT_EQ(std::string(kBom) +
                  "Pupil,Login,Phones\r\nLi Ming,liming,13900000001,13900000002,\r\n"
                  "Wang Fang,wangfang,\r\n",
              vqClassRosterCsv::Build({"Pupil", "Login", "Phones"}, entries));
}

// Commas, quotes and line breaks call for quotes around the field, with inner quotes doubled. A
// leading sign that would start a formula gets an apostrophe first, so the HYPERLINK case ends up
// with both. A plus before a plain number stays as it is.
TEST(ClassRosterCsv, FieldsAreQuotedOrDefusedWhereSpreadsheetsWouldMisreadThem) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"李明", "李明"},
        {"Li, Ming", "\"Li, Ming\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"=1+2", "'=1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-2+3", "'-2+3"},
        {"+", "'+"},
        {"+8613900000001", "+8613900000001"},
        {"13900000001", "13900000001"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.field, vqClassRosterCsv::Field(c.text)) << c.text;
}

TEST(ClassRosterCsv, ReadsTheRosterReplyAndSkipsPhonesThatAreNoTexts) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"result":0,"data":{"cls_students":[
        {"uname":"Li Ming","login_name":"liming","phone_no":["139",140,null,"141"]},
        {"uname":"No phones","login_name":"nophones"},
        7]}})"));
    std::vector<vqRosterEntry> entries;
    ASSERT_TRUE(vqClassRosterCsv::ParseReply(&reply, &entries));
    // The bare 7 is no object and yields no entry, while a pupil without phones still does.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ((std::vector<std::string>{"139", "141"}), entries[0].phones);
    EXPECT_EQ("nophones", entries[1].loginName);
    EXPECT_TRUE(entries[1].phones.empty());

    // A reply without data is a failure, not an empty roster.
    vqJson empty;
    ASSERT_TRUE(empty.parse(R"({"result":0})"));
    EXPECT_FALSE(vqClassRosterCsv::ParseReply(&empty, &entries));
}

// Each separator or control character becomes one underscore. Dots and commas stay, and an empty
// class name still gives a usable file name.
TEST(ClassRosterCsv, TheSuggestedNameHoldsNoSeparatorsOrControls) {
    const struct {
        const char* className;
        const char* file;
    } cases[] = {
        {"Primary 3, Class 1", "Primary 3, Class 1.csv"},
        {"../../etc/passwd", ".._.._etc_passwd.csv"},
        {"a\\b", "a_b.csv"},
        {"tab\there\n", "tab_here_.csv"},
        {"", "_.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.file, vqClassRosterCsv::FileName(c.className)) << c.className;
}

}  // namespace
