/*
 * Checks how read and confirm counts are shown: in the paged table of the notice detail, where a
 * school opens its classes and a class its readers, and in the reader list with its folding
 * groups. Small builders turn counts into JSON replies. The open() helpers set the replies, push a
 * screen and run frames until no request is in flight, after which a test reads cells and labels
 * or fires widget events by hand. Because the statistics share one path, a test sets the next
 * reply before the tap that asks for it.
 */
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeStat.h"
#include "features/notices/current/CNoticeUserListOld.h"
#include "features/notices/current/RequestBuilder.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using bean_notice::CNoticeInfo;
using bean_notice::CNoticeStat;
using namespace vqtest;

// Serves the counts of the whole notice, of a school's classes and of a class's readers; the query
// tells them apart. A later reply() on this path decides what the next level receives.
constexpr const char* kStat = "/notice/stat/getnoticestat";

// One entry of a statistics reply, keyed by the id of a scope or a user. For a user the two counts
// serve as flags, 0 or 1.
struct Counts {
    int id;
    int read;
    int confirmed;
};

// The scopes are finished JSON objects, as Scope() makes them, and go in unquoted. An empty list
// gives an empty array.
std::string ScopeReply(const std::vector<std::string>& scopes) {
    std::string body = R"({"result":0,"data":{"scope":[)";
    for (size_t i = 0; i < scopes.size(); ++i)
        body += (i ? "," : "") + scopes[i];
    return body + "]}}";
}

std::string Scope(int type, int id) {
    return R"({"type":)" + std::to_string(type) + R"(,"id":)" + std::to_string(id) + "}";
}

// "scopestat" with one member per type.
std::string StatReply(const std::vector<std::pair<int, std::vector<Counts>>>& byType) {
    // Builds two nested objects with quoted numbers as keys: type 64 with the entry {5, 1, 0}
    // becomes "64":{"5":{"readcount":1,"confirmcount":0}}. The explicit std::string in the loops
    // is needed because two character pointers cannot be added.
    std::string body = R"({"result":0,"data":{"scopestat":{)";
    for (size_t t = 0; t < byType.size(); ++t) {
        body += (t ? "," : "") + std::string("\"") + std::to_string(byType[t].first) + "\":{";
        const std::vector<Counts>& entries = byType[t].second;
        for (size_t i = 0; i < entries.size(); ++i)
            body += (i ? "," : "") + std::string("\"") + std::to_string(entries[i].id) +
                    R"(":{"readcount":)" + std::to_string(entries[i].read) + R"(,"confirmcount":)" +
                    std::to_string(entries[i].confirmed) + "}";
        body += "}";
    }
    // Closes scopestat, data and the reply itself, in that order.
    return body + "}}}";
}

class NoticeStatistics : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        // The detail asks for the notice's text too. It can be empty, as these tests look at the
        // table.
        reply("GET", "/notice/base/getnoticecontent", R"({"result":0,"data":{"content":""}})");
    }
    // The detail of a notice the user published, its scopes and root's counts answered.
    CNoticeDetail* open(const std::vector<std::string>& scopes, const std::string& rootStat,
                        int limittype = 1) {
        // Both replies must be in place before the push, since the screen sends its requests once
        // it opens.
        reply("GET", "/notice/base/getnoticescopev2", ScopeReply(scopes));
        reply("GET", kStat, rootStat);
        NoticeRecord source{"n1"};
        source.limittype = limittype;
        vqJson json;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the screen.
        EXPECT_TRUE(json.parse(source.Json().c_str()));
        CNoticeInfo* notice = CNoticeInfo::create(false);
        notice->ParseJson(&json);
        CNoticeDetail* detail = push<CNoticeDetail>(CNoticeDetail::scene(notice));
        settle();
        return detail;
    }
    // The counter also stands at 0 before a request has started. A test that expects a new request
    // therefore calls waitForRequestsTo() first and settles afterwards.
    void settle() {
        EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    }
    // The texts of a row of the table's page.
    static std::vector<std::string> row(CLCTable* table, int index) {
        std::vector<std::string> texts;
        for (size_t column = 0; column < table->GetColumns().size(); ++column) {
            CTableCellInfo* cell = table->GetCell(index, static_cast<int>(column));
            texts.push_back(cell ? cell->GetText() : "<none>");
        }
        return texts;
    }
    static void choosePage(CLCTable* table, int page) {
        // The page number, counted from 0, travels in the pointer value itself and not behind it;
        // intptr_t makes the int as wide as a pointer first. tapRow() passes its row in the same
        // way.
        table->event.Fire(CLCTable::kEventPageChosen, reinterpret_cast<void*>(static_cast<intptr_t>(page)),
                          nullptr);
    }
    static void tapRow(CLCTable* table, int index) {
        table->event.Fire(CLCTable::kEventRowTapped, reinterpret_cast<void*>(static_cast<intptr_t>(index)),
                          nullptr);
    }
};

TEST_F(NoticeStatistics, TenScopesAPageWithATotalRowAfterTheLast) {
    struct Case {
        int scopes;
        int limittype;
        int pages;
        int totalPage;
        int totalRow;
        std::vector<std::string> total;
    };
    // Scope i has i readers and one confirmation, so 25 scopes total 1+2+...+25 = 325 and 25. At
    // ten a page they fill pages 0 and 1 and five rows of page 2, which puts the total in row 5
    // there. Twenty scopes fill two pages exactly, so the total stands alone in row 0 of a third.
    // With limittype 0 the column of confirmations is gone, and the total has two texts.
    const Case cases[] = {
        {25, 1, 3, 2, 5, {"Total", "325", "25"}},
        {20, 1, 3, 2, 0, {"Total", "210", "20"}},
        {25, 0, 3, 2, 5, {"Total", "325"}},
        {3, 1, 1, 0, 3, {"Total", "6", "3"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> scopes;
        std::vector<Counts> counts;
        for (int i = 1; i <= c.scopes; ++i) {
            scopes.push_back(Scope(CNoticeStat::kGroup, 100 + i));
            names.names[{100 + i, true}] = "Group " + std::to_string(i);
            counts.push_back({100 + i, i, 1});
        }
        CNoticeDetail* detail = open(scopes, StatReply({{CNoticeStat::kGroup, counts}}), c.limittype);
        CLCTable* table = detail->GetStatTable();
        ASSERT_NE(table, nullptr) << c.scopes;
        EXPECT_EQ(table->GetColumns().size(), c.limittype ? 3u : 2u);
        EXPECT_EQ(table->GetPageCount(), c.pages) << c.scopes;
        EXPECT_EQ(row(table, 0)[0], "Group 1");
        EXPECT_EQ(row(table, 0)[1], "1");
        // Rows are read from the page on show, so the page with the total has to be chosen first.
        choosePage(table, c.totalPage);
        EXPECT_EQ(row(table, c.totalRow), c.total) << c.scopes << " scopes";
        EXPECT_FALSE(detail->GetStatBackRow()->isVisible());
        // Each case pushes a detail of its own; popping it and running a frame brings the
        // fixture's scene back for the next.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeStatistics, ASchoolOpensItsClassesAndBackReturnsWithoutARequest) {
    session.addArea(440106, 3, "Tianhe");
    names.names[{501, true}] = "Demo School";
    names.names[{601, true}] = "Class 1";
    names.names[{602, true}] = "Class 2";
    CNoticeDetail* detail =
        open({Scope(CNoticeStat::kSchool, 501)}, StatReply({{CNoticeStat::kSchool, {{501, 7, 3}}}}));
    CLCTable* table = detail->GetStatTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(row(table, 0), (std::vector<std::string>{"Demo School", "7", "3"}));
    // Set before the tap, which sends the request for the school's classes. The second class has a
    // negative count on purpose.
    reply("GET", kStat, StatReply({{CNoticeStat::kClass, {{601, 4, 2}, {602, 3, -5}}}}));
    tapRow(table, 0);
    ASSERT_TRUE(waitForRequestsTo(kStat, 2));
    settle();
    // Index 0 is the request for the whole notice; this one names the school by its type and id.
    EXPECT_EQ(requestsTo(kStat)[1].query, "noticeid=n1&scopetype=16&scopeid=501");
    table = detail->GetStatTable();
    EXPECT_EQ(row(table, 0), (std::vector<std::string>{"Class 1", "4", "2"}));
    EXPECT_EQ(row(table, 1), (std::vector<std::string>{"Class 2", "3", "0"})) << "counts below 0 show as 0";
    // The total adds the counts as shown: 4+3 = 7 read, and 2+0 = 2 confirmed, where the raw -5
    // would have made it -3.
    EXPECT_EQ(row(table, 2), (std::vector<std::string>{"Total", "7", "2"}));
    EXPECT_TRUE(detail->GetStatBackRow()->isVisible());

    detail->OnStatBackTouched(nullptr, 2);
    EXPECT_EQ(row(table, 0), (std::vector<std::string>{"Demo School", "7", "3"}));
    EXPECT_FALSE(detail->GetStatBackRow()->isVisible());
    // Opened again, the school shows what it already holds.
    tapRow(table, 0);
    settle();
    // Still the request for the notice and the school's first one: the classes were kept when the
    // table went back.
    EXPECT_EQ(requestsTo(kStat).size(), 2u);
    EXPECT_EQ(row(table, 0)[0], "Class 1");
}

TEST_F(NoticeStatistics, UsersAddressedDirectlyGatherInAnOthersRowThatListsTheirReaders) {
    names.names[{601, true}] = "Class 1";
    CNoticeDetail* detail = open(
        {Scope(CNoticeStat::kClass, 601), Scope(CNoticeStat::kUser, 7), Scope(CNoticeStat::kUser, 8)},
        StatReply({{CNoticeStat::kClass, {{601, 10, 4}}}, {CNoticeStat::kUser, {{7, 1, 1}, {8, 1, 0}}}}));
    CLCTable* table = detail->GetStatTable();
    ASSERT_NE(table, nullptr);
    // Both users have read and one has confirmed: 1+1 = 2 and 1+0 = 1. With the class's 10 and 4
    // the total becomes 12 and 5.
    EXPECT_EQ(row(table, 1), (std::vector<std::string>{"Others", "2", "1"}));
    EXPECT_EQ(row(table, 2), (std::vector<std::string>{"Total", "12", "5"}));

    // The others row lists the two users without asking.
    tapRow(table, 1);
    harness.steps(2);
    auto* readers = running<CNoticeUserListOld>();
    ASSERT_NE(readers, nullptr);
    EXPECT_EQ(requestsTo(kStat).size(), 1u);
    ASSERT_EQ(readers->GetReaders()->count(), 2u);
    // User 7 has read and confirmed and falls into group 1; user 8 has read without confirming and
    // falls into group 2. That is one of two each, and group 0 stays empty.
    EXPECT_EQ(readers->GetPercentLabel(1)->GetDisplayText(), "50.0%");
    EXPECT_EQ(readers->GetPercentLabel(2)->GetDisplayText(), "50.0%");
    // The reader list must go first, so that the detail with its table is the running screen again
    // for the next tap.
    harness.director().popScene();
    harness.steps(2);

    // A class row opens its readers, who are asked for.
    reply("GET", kStat, StatReply({{CNoticeStat::kUser, {{2001, 1, 1}}}}));
    tapRow(table, 0);
    harness.steps(2);
    ASSERT_NE(running<CNoticeUserListOld>(), nullptr);
    ASSERT_TRUE(waitForRequestsTo(kStat, 2));
    EXPECT_EQ(requestsTo(kStat)[1].query, "noticeid=n1&scopetype=32&scopeid=601");
}

TEST_F(NoticeStatistics, ScopeStatisticsWithBadKeysOrValuesAreSkipped) {
    reply("GET", "/notice/base/getnoticescopev2", ScopeReply({Scope(CNoticeStat::kGroup, 5)}));
    names.names[{5, true}] = "Choir";
    // One entry is usable, "5" under "64". The others fail in different ways: "x" and "abc" are
    // not numbers, "6" holds a number where an object belongs, 9999999999 is beyond a 32-bit int,
    // and "32" holds an array. The read count is the largest 32-bit int and must come through
    // unchanged.
    reply("GET", kStat,
          R"({"result":0,"data":{"scopestat":{"64":{"5":{"readcount":2147483647,"confirmcount":-3},"x":{},)"
          R"("6":7},"abc":{"1":{}},"9999999999":{"1":{}},"32":[1,2]}}})");
    NoticeRecord source{"n1"};
    source.limittype = 1;
    vqJson json;
    ASSERT_TRUE(json.parse(source.Json().c_str()));
    CNoticeInfo* notice = CNoticeInfo::create(false);
    notice->ParseJson(&json);
    CNoticeDetail* detail = push<CNoticeDetail>(CNoticeDetail::scene(notice));
    settle();
    CLCTable* table = detail->GetStatTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetPageCount(), 1);
    EXPECT_EQ(row(table, 0), (std::vector<std::string>{"Choir", "2147483647", "0"}));
    // The skipped entries must not leave children behind in the tree either, even ones the table
    // would not show.
    EXPECT_EQ(detail->GetRoot().children.size(), 1u);
}

class NoticeReaders : public NoticeScreenFixture {
protected:
    // The readers of class 601 of a notice, answered with the users' counts.
    CNoticeUserListOld* open(const std::vector<Counts>& users, bool confirm) {
        reply("GET", kStat, StatReply({{CNoticeStat::kUser, users}}));
        NoticeRecord source{"n1"};
        source.limittype = confirm ? 1 : 0;
        vqJson json;
        EXPECT_TRUE(json.parse(source.Json().c_str()));
        notice = CNoticeInfo::create(false);
        notice->ParseJson(&json);
        // The screen works on this node of the tree. The tree is a member of the fixture, so it
        // lasts as long as the test does.
        node = root.AddEntry(CNoticeStat::kClass, 601, 1);
        auto* screen = push<CNoticeUserListOld>(CNoticeUserListOld::scene(notice, node));
        EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
        harness.step();
        return screen;
    }
    // Ids count up from 3000, and both flags are given out from the front. Readers(40, 30, 25)
    // makes 25 users who read and confirmed, 5 who only read and 10 who did neither. Keep
    // confirmed at or below read, or some users would confirm without having read.
    static std::vector<Counts> Readers(int total, int read, int confirmed) {
        std::vector<Counts> users;
        for (int i = 0; i < total; ++i)
            users.push_back({3000 + i, i < read ? 1 : 0, i < confirmed ? 1 : 0});
        return users;
    }
    // The list's rows of a group (not its header), and whether each is visible.
    static std::vector<bool> groupRows(CNoticeUserListOld* screen, int group) {
        std::vector<bool> shown;
        for (CLCBase* row : rows(screen->GetList()->listView)) {
            // The layout order holds the group and the place within it: divided by kGroupKeyStep
            // it gives the group, and the remainder is 0 for the header. The spacer below a group
            // has a key in that group's range, so it is returned with the rows.
            const int key = row->layoutOrder;
            if (key % CNoticeUserListOld::kGroupKeyStep != 0 &&
                key / CNoticeUserListOld::kGroupKeyStep == group)
                shown.push_back(row->isVisible());
        }
        return shown;
    }
    static bool hasHeader(CNoticeUserListOld* screen, int group) {
        // Looks for the header among the list's rows, because the screen can hold a header that is
        // not in the list: without confirmations the third group still has its labels but no row.
        for (CLCBase* row : rows(screen->GetList()->listView)) {
            if (row == screen->GetHeader(group))
                return true;
        }
        return false;
    }

    CNoticeStat root;
    CNoticeStat* node = nullptr;
    CNoticeInfo* notice = nullptr;
};

TEST_F(NoticeReaders, ReadersFallIntoTheirGroupsWithTheirShares) {
    struct Case {
        int total, read, confirmed;
        bool confirm;
        std::vector<std::string> counts;
        std::vector<std::string> shares;
        bool thirdGroup;
    };
    // With confirmation, 40 users split into 10 unread, 25 confirmed and 5 who only read: 25, 62.5
    // and 12.5 percent. Without it the 30 who read stay together at 75 percent, and the third
    // group drops out of the list. With no users there is nothing to divide by, so the shares are
    // blank and not "0.0%".
    const Case cases[] = {
        {40,
         30,
         25,
         true,
         {"Not read: 10", "Read: 25", "Not confirmed: 5"},
         {"25.0%", "62.5%", "12.5%"},
         true},
        {40,
         30,
         25,
         false,
         {"Not read: 10", "Read: 30", "Not confirmed: 0"},
         {"25.0%", "75.0%", "0.0%"},
         false},
        {0, 0, 0, true, {"Not read: 0", "Read: 0", "Not confirmed: 0"}, {"", "", ""}, true},
    };
    for (const Case& c : cases) {
        CNoticeUserListOld* screen = open(Readers(c.total, c.read, c.confirmed), c.confirm);
        ASSERT_NE(screen, nullptr);
        for (int g = 0; g < CNoticeUserListOld::kGroups; ++g) {
            EXPECT_EQ(screen->GetCountLabel(g)->GetDisplayText(), c.counts[g]) << c.total << " group " << g;
            EXPECT_EQ(screen->GetPercentLabel(g)->GetDisplayText(), c.shares[g]) << c.total << " group " << g;
        }
        EXPECT_EQ(hasHeader(screen, 2), c.thirdGroup);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeReaders, AGroupUnfoldsWithTheSpacerBelowItAndFoldsAgain) {
    CNoticeUserListOld* screen = open(Readers(12, 4, 4), true);
    const std::vector<bool> folded = groupRows(screen, 0);
    // Without this check an empty group would pass the loops below without testing a single row.
    ASSERT_FALSE(folded.empty());
    for (bool visible : folded)
        EXPECT_FALSE(visible);
    CLCCheckButton* header = screen->GetHeaderButton(0);
    header->event.Fire(CLCCheckButton::kEventClicked, header, nullptr);
    // Group 0's rows and the spacer before group 1 show together.
    for (bool visible : groupRows(screen, 0))
        EXPECT_TRUE(visible);
    header->event.Fire(CLCCheckButton::kEventClicked, header, nullptr);
    for (bool visible : groupRows(screen, 0))
        EXPECT_FALSE(visible);
    // Group 1 was not clicked, so opening and closing group 0 must leave its rows hidden.
    for (bool visible : groupRows(screen, 1))
        EXPECT_FALSE(visible);
}

// Names sit on one line; one too long for it takes a second line below and is cut to the two.
TEST_F(NoticeReaders, ALongReaderNameTakesTwoLinesAndIsCutAShortOneStaysOnOne) {
    names.names[{3000, false}] = "Amy";
    names.names[{3001, false}] = std::string(300, 'W');
    CNoticeUserListOld* screen = open(Readers(2, 0, 0), false);
    ASSERT_NE(screen, nullptr);
    std::map<std::string, CLCText*> labels;
    std::vector<cocos2d::CCNode*> pending;
    for (CLCBase* row : rows(screen->GetList()->listView))
        pending.push_back(row);
    // Walks the rows' whole node trees with a stack of its own, as the name labels sit somewhere
    // inside the cells. getChildren() can be null on a node that never had a child, hence the test
    // in the loop condition.
    while (!pending.empty()) {
        cocos2d::CCNode* node = pending.back();
        pending.pop_back();
        if (auto* text = dynamic_cast<CLCText*>(node); text && text->name == "_UserNickName")
            labels[text->GetLabel() ? text->GetLabel()->getString() : ""] = text;
        for (unsigned i = 0; node->getChildren() && i < node->getChildren()->count(); ++i)
            pending.push_back(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i)));
    }
    ASSERT_EQ(labels.count("Amy"), 1u);
    CLCText* shortName = labels["Amy"];
    CLCText* longName = nullptr;
    // There are two readers, so the label that is not Amy's is the long one. It cannot be looked
    // up by its text, which has been cut.
    for (auto& [shown, label] : labels)
        if (label != shortName)
            longName = label;
    ASSERT_NE(longName, nullptr);
    // Half the height of two lines gives the line height without tying the test to a font size.
    const float line = shortName->MeasureHeight("I\nI") / 2;
    EXPECT_FLOAT_EQ(shortName->getContentSize().height, line);
    EXPECT_FLOAT_EQ(longName->getContentSize().height, 2 * line);
    // The y axis points up, so a label that grows downwards by one line starts one line lower.
    EXPECT_FLOAT_EQ(longName->getPositionY(), shortName->getPositionY() - line);
    const std::string cut = longName->GetLabel()->getString();
    EXPECT_LT(cut.size(), 300u);
    // The half unit leaves room for rounding in the measured text height.
    EXPECT_LE(longName->GetLabel()->getContentSize().height, 2 * line + 0.5f);
    // Both lines stand inside the cell, below its avatar: the next row covers what falls under it.
    for (CLCText* label : {shortName, longName}) {
        cocos2d::CCNode* cell = label->getParent();
        cocos2d::CCNode* avatar = static_cast<CLCBase*>(cell)->FindByName("_userImage");
        ASSERT_NE(avatar, nullptr);
        // Heights are in the cell's coordinates, with 0 at its lower edge. The label's y is taken
        // as its bottom, so y plus height is the top, which must not reach into the avatar.
        EXPECT_GE(label->getPositionY(), 0) << label->GetLabel()->getString();
        EXPECT_LE(label->getPositionY() + label->getContentSize().height, avatar->boundingBox().getMinY())
            << label->GetLabel()->getString();
    }
}

}  // namespace
