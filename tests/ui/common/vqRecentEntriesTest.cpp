/*
 * Checks the lists of recent entries kept as arrays of strings in a JSON document, newest first
 * and without doubles, both in memory and in a file. Most cases add entries and then load the list
 * back through a helper that turns it into plain strings.
 */
#include "ui/common/vqRecentEntries.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(vqJson* doc, const char* key) {
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    // The array comes autoreleased, so the helper holds a reference while it reads and drops it
    // after the texts are copied out.
    list->retain();
    LoadHistory(doc, key, list);
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->count(); ++i)
        entries.emplace_back(static_cast<cocos2d::CCString*>(list->objectAtIndex(i))->getCString());
    list->release();
    return entries;
}

using List = std::vector<std::string>;

}  // namespace

TEST(RecentEntries, AddingMovesAnEntryToTheFrontAndKeepsTheTenNewest) {
    vqJson doc;
    for (const char* entry : {"a", "b", "c"})
        ASSERT_TRUE(AddHistory(&doc, "search", entry));
    EXPECT_EQ(Entries(&doc, "search"), (List{"c", "b", "a"}));
    ASSERT_TRUE(AddHistory(&doc, "search", "a"));
    EXPECT_EQ(Entries(&doc, "search"), (List{"a", "c", "b"})) << "moved, not doubled";

    // Three entries and eight more make eleven, so b, the last in line, falls out. The ten left
    // are 7 down to 0, then a and c, and the next addition pushes out c.
    for (int i = 0; i < 8; ++i)
        AddHistory(&doc, "search", std::to_string(i).c_str());
    EXPECT_EQ(Entries(&doc, "search").size(), 10u);
    AddHistory(&doc, "search", "new");
    const List entries = Entries(&doc, "search");
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), "new");
    EXPECT_EQ(entries.back(), "a") << "the oldest, c, dropped";
}

TEST(RecentEntries, EmptyKeysAndEntriesChangeNothing) {
    vqJson doc;
    AddHistory(&doc, "k", "x");
    EXPECT_FALSE(AddHistory(&doc, "k", ""));
    EXPECT_FALSE(AddHistory(&doc, "k", nullptr));
    EXPECT_FALSE(AddHistory(&doc, "", "y"));
    EXPECT_FALSE(AddHistory(&doc, nullptr, "y"));
    EXPECT_EQ(Entries(&doc, "k"), List{"x"});
    std::string text;
    doc.toString(&text);
    // The refused calls leave no trace, not even a member with an empty name.
    EXPECT_EQ(text, R"({"k":["x"]})");
}

TEST(RecentEntries, LoadingSkipsEmptyAndNonStringElementsAndOtherShapes) {
    struct Case {
        const char* json;
        List expected;
    };
    const Case cases[] = {
        {R"({"k":["a","",1,null,{"x":1},["b"],"c"]})", {"a", "c"}},
        {R"({"k":"a"})", {}},
        {R"({"k":{"a":1}})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        vqJson doc;
        ASSERT_TRUE(doc.parse(c.json));
        EXPECT_EQ(Entries(&doc, "k"), c.expected) << c.json;
        cocos2d::CCArray* out = cocos2d::CCArray::create();
        // The answer tells whether anything was loaded, so an absent key, a wrong shape and an
        // empty key all give false.
        EXPECT_EQ(LoadHistory(&doc, "k", out), !c.expected.empty()) << c.json;
        EXPECT_FALSE(LoadHistory(&doc, "", out));
    }
}

TEST(RecentEntries, AFileIsWrittenOnlyWhenItsListChanged) {
    vqtest::TempHome home;
    const std::string path = (home.root() / "history.json").string();
    // The first call starts without a file and creates it.
    ASSERT_TRUE(AddHistoryToFile(path.c_str(), "k", "a"));
    ASSERT_TRUE(AddHistoryToFile(path.c_str(), "k", "b"));
    EXPECT_EQ(home.readFile("history.json"), R"({"k":["b","a"]})");

    const auto written = std::filesystem::last_write_time(path);
    // Set back by an hour so that a rewrite would show even where file times are coarse. The time
    // is then read again, because the file system may store it rounded.
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    const auto aged = std::filesystem::last_write_time(path);
    // Success means the entry stands at the front, whether or not anything had to be written.
    EXPECT_TRUE(AddHistoryToFile(path.c_str(), "k", "b")) << "already the newest";
    EXPECT_EQ(std::filesystem::last_write_time(path), aged) << "not written again";
    EXPECT_FALSE(AddHistoryToFile(path.c_str(), "k", ""));
    EXPECT_EQ(std::filesystem::last_write_time(path), aged);
}
