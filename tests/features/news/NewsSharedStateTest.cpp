#include "base/vqJson.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsRecommendedList.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class NewsReadList : public ::testing::Test {
protected:
    std::string path() const { return (home.root() / vqNewsReadList::kFileName).string(); }
    vqtest::TempHome home;
};

TEST_F(NewsReadList, MarksAreKeptOnceAndInFirstReadOrder) {
    vqNewsReadList list;
    list.Load(path());
    EXPECT_EQ(home.readFile(vqNewsReadList::kFileName), R"({"readnewslist":[]})");
    list.markRead("a7");
    EXPECT_EQ(home.readFile(vqNewsReadList::kFileName), R"({"readnewslist":["a7"]})");
    list.markRead("b2");
    list.markRead("a7");
    list.markRead("");
    EXPECT_EQ(home.readFile(vqNewsReadList::kFileName), R"({"readnewslist":["a7","b2"]})");
    EXPECT_EQ(std::filesystem::status(path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(list.isRead("a7"));
    EXPECT_FALSE(list.isRead("A7"));
    EXPECT_FALSE(list.isRead(""));

    // A second reader of the same file sees the marks of the first.
    vqNewsReadList again;
    again.Load(path());
    EXPECT_EQ(again.Ids(), (std::vector<std::string>{"a7", "b2"}));
}

TEST_F(NewsReadList, OnlyTheNewestMarksAreKept) {
    std::string ids;
    for (size_t i = 0; i < vqNewsReadList::kLargestIds + 2; ++i)
        ids += (i ? ",\"n" : "\"n") + std::to_string(i) + "\"";
    home.writeFile(vqNewsReadList::kFileName, R"({"readnewslist":[)" + ids + "]}");
    vqNewsReadList list;
    list.Load(path());
    EXPECT_FALSE(list.isRead("n1"));
    EXPECT_TRUE(list.isRead("n2"));
    list.markRead("fresh");
    EXPECT_FALSE(list.isRead("n2"));
    EXPECT_EQ(list.Ids().size(), vqNewsReadList::kLargestIds);
    EXPECT_EQ(list.Ids().back(), "fresh");
    vqNewsReadList again;
    again.Load(path());
    EXPECT_EQ(again.Ids().front(), "n3");
}

TEST_F(NewsReadList, AFileThatDoesNotReadStartsEmptyAndIsKeptBeside) {
    struct Case {
        std::string bytes;
        std::vector<std::string> ids;
        bool keptBeside;
    } cases[] = {
        {"", {}, false},
        {"not json", {}, true},
        {R"({"readnewslist":"a"})", {}, false},
        {R"({"readnewslist":["a",3,"a","",{"x":1},"b"]})", {"a", "b"}, false},
        {std::string(vqNewsReadList::kLargestFileBytes + 1, ' '), {}, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path() + ".bad");
        home.writeFile(vqNewsReadList::kFileName, c.bytes);
        vqNewsReadList list;
        list.Load(path());
        EXPECT_EQ(list.Ids(), c.ids) << c.bytes.substr(0, 30);
        EXPECT_EQ(std::filesystem::exists(path() + ".bad"), c.keptBeside) << c.bytes.substr(0, 30);
        list.markRead("new");
        vqJson written;
        EXPECT_TRUE(written.loadFromFile(path().c_str())) << c.bytes.substr(0, 30);
    }
}

TEST(NewsRecommendedList, EntriesGoByRateExceptThoseAddedAtTheFront) {
    vqNewsRecommendedList list;
    list.Add("five", 5, false);
    list.Add("nine", 9, false);
    list.Add("also nine", 9, false);
    list.Add("five", 50, false);
    list.Add("big", int64_t{1} << 40, false);
    list.Add("five", 1, true);
    auto ids = [&] {
        std::vector<std::string> listed;
        for (const auto& entry : list.Entries())
            listed.push_back(entry.informationid);
        return listed;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"five", "big", "nine", "also nine", "five"}));
    EXPECT_TRUE(list.Remove("five"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"big", "nine", "also nine", "five"}));
    EXPECT_FALSE(list.Remove("absent"));
    EXPECT_TRUE(list.Contains("five"));
}

TEST(NewsIdListText, IsAJsonArrayOfTheIds) {
    EXPECT_EQ(vqNewsIdListText({}), "[]");
    EXPECT_EQ(vqNewsIdListText({3}), "[3]");
    EXPECT_EQ(vqNewsIdListText({3, 17}), "[3,17]");
}

std::vector<vqNewsColumn> Columns(const std::vector<int>& ids) {
    std::vector<vqNewsColumn> columns;
    for (int id : ids) {
        vqNewsColumn column;
        column.columnid = id;
        columns.push_back(column);
    }
    return columns;
}

TEST(NewsColumnOrder, TheStoredOrderComesFirstThenTheRestInServerOrder) {
    struct Case {
        std::string stored;
        std::vector<size_t> order;
    } cases[] = {
        {"", {0, 1, 2, 3}},
        {"40,10,", {3, 0, 1, 2}},
        {"99,30,", {2, 0, 1, 3}},
        {"30,30,20", {2, 1, 0, 3}},
        {"x,2 0,,-,40,1e3,20abc,+10,", {3, 0, 1, 2}},
        {"99999999999999999999,10,", {0, 1, 2, 3}},
    };
    const std::vector<vqNewsColumn> columns = Columns({10, 20, 30, 40});
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsColumnOrder::Apply(columns, c.stored), c.order) << c.stored;
    EXPECT_EQ(vqNewsColumnOrder::MakeText({3, 1, 2}), "3,1,2,");
    EXPECT_EQ(vqNewsColumnOrder::Parse(vqNewsColumnOrder::MakeText({3, 1, 2})), (std::vector<int>{3, 1, 2}));
}

TEST(NewsColumnOrder, IsKeptInTheUsersSettings) {
    vqtest::FakeSettingsDocuments settings;
    EXPECT_EQ(vqNewsColumnOrder::Stored(), "");
    EXPECT_FALSE(vqNewsColumnOrder::Store({1}));
    vqJson user;
    settings.userSettings = &user;
    EXPECT_TRUE(vqNewsColumnOrder::Store({5, 3}));
    EXPECT_STREQ(user.getString("news_column_sort_100", ""), "5,3,");
    EXPECT_EQ(settings.userSaves, 1);
    EXPECT_EQ(vqNewsColumnOrder::Stored(), "5,3,");
}

}  // namespace
