/*
 * Drives the screens that show a single notice, as its receiver and as its sender, against canned
 * replies of a loopback service, and checks the requests they send and the controls they show. A
 * test sets the replies first, because opening a screen already sends requests, then opens the
 * screen and steps the harness until a request or a visible change arrives. The fixture lends the
 * screens two JSON objects through global parameters, and the tests read reload marks, dialogs and
 * opened person pages from recorders instead of real services.
 */
#include "features/notices/older/CNoticeUserList.h"
#include "features/notices/current/CNoticeUserResultInfo.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/ui/Button.h"
#include "testing/RecordingPersonInfo.h"
#include "tests/features/notices/OlderNoticeFixture.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCReplyTo.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kAck = "/rest/notice2/ack.ashx";
constexpr const char* kRead = "/rest/notice2/read.ashx";
constexpr const char* kStat = "/rest/notice2/view_notice_state.ashx";
constexpr const char* kReplies = "/rest/notice2/list_reply.ashx";
constexpr const char* kNewReply = "/rest/notice2/new_reply.ashx";
constexpr const char* kDelete = "/rest/notice2/del_outbox.ashx";
constexpr const char* kReaders = "/rest/notice2/view_notice_state_users.ashx";
// Begins with a comma because it is appended to the further members of an OlderNotice. The ids 1
// and 2 are what an answer sends as ack_value, and what the readers list groups by.
constexpr const char* kTwoChoices = R"(,"ack_items":[{"id":1,"text":"Agree"},{"id":2,"text":"Disagree"}])";
// The expectations below spell these texts out: "Chose %s" turns into "Chose Agree" for the first
// choice, and the reply format into a caption beginning "Tom to Ms Wang, ". A change here has to
// be made there too.
constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_teachermng_all":"Total","labeltxt_common_all":"Everyone",)"
    R"("labeltxt_notice_reply_fmt":"%s to %s, %s:","notice_usergroup_ack":"Chose %s",)"
    R"("notice_usergroup_readednoack":"Read, no answer","notice_usergroup_unreaded":"Not read",)"
    R"("notice_usergroup_readed":"Read"},"MsgStrings":{"notice_delete_confirm":"Delete?"}})";

// Adds to the older notice fixture what the display needs: its texts, the two shared JSON objects,
// a recorder for person pages, and default answers for replies and read marks.
class OlderNoticeDisplay : public OlderNoticeFixture {
protected:
    void SetUp() override {
        OlderNoticeFixture::SetUp();
        installTextTables(kTexts);
        // The global parameters hold plain pointers to members of this fixture, so TearDown has to
        // remove them before the members are destroyed.
        SetGlobalParam("NoticeStatJson", &stats);
        SetGlobalParam("NoticeReplyJson", &replies);
        // Defaults for tests that are not about replies or read marks; a test that is sets its own
        // reply for the same path before it opens the screen.
        reply("GET", kReplies, R"({"result":0,"list":[]})");
        reply("GET", kRead, R"({"result":0})");
    }
    void TearDown() override {
        OlderNoticeFixture::TearDown();
        RemoveGlobalParam("NoticeStatJson");
        RemoveGlobalParam("NoticeReplyJson");
    }
    // The text shown in a cell of the statistics table.
    static std::string cell(CLCTable* table, int row, int column) {
        // A table or cell that is not there gives a placeholder text, so a wrong position fails as
        // a readable mismatch instead of a null access.
        CTableCellInfo* found = table ? table->GetCell(row, column) : nullptr;
        return found ? found->GetText() : "<none>";
    }
    // Both states have to be off: a button that is disabled but still drawn bright does not count
    // as greyed.
    static bool greyed(cocos2d::ui::Widget* button) { return !button->isEnabled() && !button->isBright(); }

    vqJson stats;
    vqJson replies;
    // Declared before its registration, so that it is destroyed after it; the registration refers
    // to this object.
    RecordingPersonInfo persons;
    ScopedService<vqPersonInfoServices> personsRegistered{persons};
};

TEST_F(OlderNoticeDisplay, AReceiverMarksTheNoticeReadOnceAndAnswersWithEvenlySpreadButtons) {
    reply("GET", kAck, R"({"result":0})");
    // Without a read_time the notice counts as unread, which is what makes the screen send the
    // read mark. Its zone_id has to come back in the queries of both the read mark and the answer.
    CShowNoticeScene* screen = openDisplay<CNoticeInboxInfo>({"n1", 1'700'000'000, 7, "Trip", R"(,"zone_id":30)" +
                                                                                                 std::string(kTwoChoices)});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForRequestsTo(kRead, 1));
    EXPECT_EQ(requestsTo(kRead)[0].query, "notice_id=n1&zone_id=30");
    // Waits for the reload mark that tells a list under the display about the new read state; it
    // follows the reply, not the request.
    ASSERT_TRUE(harness.stepUntil([&] { return updateFlag() != 0; }));

    cocos2d::ui::Widget* first = screen->GetAnswerButton(0);
    cocos2d::ui::Widget* second = screen->GetAnswerButton(1);
    ASSERT_NE(first->getParent(), nullptr);
    ASSERT_NE(second->getParent(), nullptr);
    // The button for a third choice exists but is not attached, as the notice offers two.
    EXPECT_EQ(screen->GetAnswerButton(2)->getParent(), nullptr);
    EXPECT_STREQ(static_cast<cocos2d::ui::Button*>(first)->getTitleText(), "Agree");
    // Positions are button centres, so half a width is taken off or added to reach an edge. With a
    // panel 1080 wide and buttons 300 wide, centres at 310 and 770 leave three gaps of 160.
    const float width = screen->GetMainPanel()->getSize().width;
    const float leftGap = first->getPositionX() - first->getSize().width / 2;
    const float middleGap = (second->getPositionX() - second->getSize().width / 2) -
                            (first->getPositionX() + first->getSize().width / 2);
    const float rightGap = width - (second->getPositionX() + second->getSize().width / 2);
    EXPECT_NEAR(leftGap, middleGap, 0.5f);
    EXPECT_NEAR(rightGap, middleGap, 0.5f);

    // A second visit of the screen sends no second read mark.
    harness.director().pushScene(cocos2d::CCScene::create());
    // The director swaps scenes on the next frame. Without this step the pop would cancel the
    // push, and the screen would neither be left nor entered again.
    harness.step();
    harness.director().popScene();
    harness.step();

    // Touches reach the rows only inside the list; the answer buttons below it still answer.
    CListView* list = screen->GetList();
    EXPECT_TRUE(g_touchAreaEnabled);
    EXPECT_EQ(g_touchArea.origin, list->convertToWorldSpace(cocos2d::CCPointZero));
    EXPECT_EQ(g_touchArea.size, list->getViewSize());
    EXPECT_FALSE(g_touchArea.containsPoint(second->convertToWorldSpace(cocos2d::CCPointZero)));
    tapNode(second);
    ASSERT_TRUE(waitForRequestsTo(kAck, 1));
    // The value sent is 2, the id of "Disagree", and not the button's index 1.
    EXPECT_EQ(requestsTo(kAck)[0].query, "notice_id=n1&zone_id=30&ack_value=2");
    // The buttons turn grey once the reply is handled, which comes after the request was recorded.
    // Both do, so that a second answer cannot be given.
    ASSERT_TRUE(harness.stepUntil([&] { return greyed(first); }));
    EXPECT_TRUE(greyed(second));
    EXPECT_EQ(static_cast<CNoticeInboxInfo*>(screen->GetRecord())->ack_value, 2);
    // Counted again here, after the second visit and a whole answer round trip, so that a repeated
    // read mark would have had time to arrive.
    EXPECT_EQ(requestsTo(kRead).size(), 1u);
    // The touch area is global and would otherwise still limit touches in the tests that follow.
    g_touchAreaEnabled = false;
}

TEST_F(OlderNoticeDisplay, AnAnswerTheServerRefusesLeavesTheNoticeUnanswered) {
    reply("GET", kAck, R"({"result":3,"msg":"closed"})");
    // The read_time keeps the screen from sending a read mark, so a reload mark could come only
    // from the answer.
    CShowNoticeScene* screen = openDisplay<CNoticeInboxInfo>(
        {"n1", 1'700'000'000, 7, "Trip", R"(,"read_time":1700000100)" + std::string(kTwoChoices)});
    tapNode(screen->GetAnswerButton(0));
    ASSERT_TRUE(waitForRequestsTo(kAck, 1));
    // A refused answer changes nothing that could be waited for, so the test waits until no
    // request is under way before it checks that the state stayed the same.
    ASSERT_TRUE(harness.stepUntil([&] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    EXPECT_EQ(static_cast<CNoticeInboxInfo*>(screen->GetRecord())->ack_value, 0);
    EXPECT_FALSE(greyed(screen->GetAnswerButton(0)));
    EXPECT_EQ(updateFlag(), 0);
    EXPECT_TRUE(requestsTo(kRead).empty());
}

TEST_F(OlderNoticeDisplay, TheBottomBarFollowsTheChoices) {
    CShowNoticeScene* answered = openDisplay<CNoticeInboxInfo>(
        {"n1", 1'700'000'000, 7, "Trip", R"(,"read_time":1700000100,"ack_value":1)" + std::string(kTwoChoices)});
    // An answered notice keeps its bar and shows both choices greyed, not just the chosen one.
    EXPECT_TRUE(greyed(answered->GetAnswerButton(0)));
    EXPECT_TRUE(greyed(answered->GetAnswerButton(1)));
    EXPECT_TRUE(answered->GetBottomBar()->isVisible());
    const float heightWithBar = answered->GetMainPanel()->getSize().height;

    CShowNoticeScene* plain = openDisplay<CNoticeInboxInfo>({"n2", 1'700'000'000, 7, "Trip", ""});
    EXPECT_FALSE(plain->GetBottomBar()->isVisible());
    EXPECT_EQ(plain->GetMainPanel()->getPositionY(), 0);
    // The panel takes over the room of the hidden bar. If it starts at 150 and is 1450 high above
    // a bar, it starts at 0 and is 1600 high without one.
    EXPECT_EQ(plain->GetMainPanel()->getSize().height, heightWithBar + answered->GetMainPanel()->getPositionY());
}

TEST_F(OlderNoticeDisplay, TheSenderSeesCountsPerZoneWithATotalWhereThePageHasRoom) {
    // The expected rows hold the zone first and the total second, without the name column.
    // Percentages are shares of cnt_sent: 2 read of 4 sent is 50%. Zone 0 is shown when it stands
    // alone but left out, also from the total, beside another zone, so 9 and 10 sent give 10. A
    // share stops at 100% although the count stays 20, and with nothing sent it is 0%.
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"one element of zone 0", R"([{"zone_id":0,"cnt_sent":4,"cnt_read":2,"cnt_ack1":1,"cnt_ack2":1}])",
         {{"4", "2(50%)", "1(25%)", "1(25%)"}, {"4", "2(50%)", "1(25%)", "1(25%)"}}},
        {"zone 0 beside another",
         R"([{"zone_id":0,"cnt_sent":9,"cnt_read":9},{"zone_id":31,"cnt_sent":10,"cnt_read":20,"cnt_ack1":5}])",
         {{"10", "20(100%)", "5(50%)", "0(0%)"}, {"10", "20(100%)", "5(50%)", "0(0%)"}}},
        {"nothing sent", R"([{"zone_id":31}])", {{"0", "0(0%)", "0(0%)", "0(0%)"}, {"0", "0(0%)", "0(0%)", "0(0%)"}}},
    };
    for (const Case& c : cases) {
        // The object outlives the screens, so it is emptied to keep the counts of one case out of
        // the next.
        stats.clear(true);
        reply("GET", kStat, std::string(R"({"result":0,"list":)") + c.list + "}");
        CShowNoticeScene* screen = openDisplay<CNoticeOutboxInfo>(
            {"s1", 1'700'000'000, kNoticeUser, "Trip", R"(,"to":[31],"status":200)" + std::string(kTwoChoices)});
        // Until the counts arrive a waiting text stands in place of the table, so this is checked
        // before stepping on.
        ASSERT_NE(screen->GetStatWaitText(), nullptr) << c.name;
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStatTable() != nullptr; })) << c.name;
        CLCTable* table = screen->GetStatTable();
        for (size_t row = 0; row < c.rows.size(); ++row) {
            // Column 0 holds the name of the row, hence the shift by one.
            for (size_t column = 0; column < c.rows[row].size(); ++column)
                EXPECT_EQ(cell(table, static_cast<int>(row), static_cast<int>(column) + 1), c.rows[row][column])
                    << c.name << " row " << row;
        }
        EXPECT_EQ(cell(table, 1, 0), "Total") << c.name;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OlderNoticeDisplay, APageOfTenZonesHasNoTotalRowAndTheNextPageShowsIt) {
    std::string list = "[";
    for (int zone = 1; zone <= 12; ++zone)
        list += (zone > 1 ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(zone) +
                R"(,"cnt_sent":10,"cnt_read":5})";
    reply("GET", kStat, R"({"result":0,"list":)" + list + "]}");
    CShowNoticeScene* screen =
        openDisplay<CNoticeOutboxInfo>({"s1", 1'700'000'000, kNoticeUser, "Trip", R"(,"to":[1,2,3],"status":200)"});
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetStatTable() != nullptr; }));
    CLCTable* table = screen->GetStatTable();
    // Twelve zones and the total make 13 rows over both pages, while cell positions count within
    // the page shown: row 9 is the tenth zone.
    EXPECT_EQ(table->rowCount, 13);
    EXPECT_EQ(cell(table, 9, 2), "5(50%)");
    // The page travels as a number inside the pointer argument and counts from 0, so 1 is the
    // second page.
    screen->OnStatTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(1), nullptr, nullptr);
    EXPECT_EQ(cell(table, 1, 2), "5(50%)");
    // The second page holds zones 11 and 12 in rows 0 and 1, then the total. It sums the zones of
    // both pages: 12 times 10 sent is 120, and 12 times 5 read is 60.
    EXPECT_EQ(cell(table, 2, 0), "Total");
    EXPECT_EQ(cell(table, 2, 1), "120");
    EXPECT_EQ(cell(table, 2, 2), "60(50%)");
}

TEST_F(OlderNoticeDisplay, AnOutboxNoticeNamesTenReceiversAndThenEnds) {
    std::string to;
    for (int zone = 1; zone <= 12; ++zone) {
        // The flag in the key tells a zone (true) from a user (false), so the same number can name
        // both. The names have to be there before the screen is created, since its text is read
        // right after.
        names.names[{zone, true}] = "C" + std::to_string(zone);
        to += (zone > 1 ? "," : "") + std::to_string(zone);
    }
    reply("GET", kStat, R"({"result":0,"list":[]})");
    CNoticeOutboxInfo* outbox = CNoticeOutboxInfo::create();
    vqJson json;
    ASSERT_TRUE(json.parse(OlderNotice{"s1", 1'700'000'000, kNoticeUser, "Trip", R"(,"to":[)" + to + "]"}.Json().c_str()));
    ASSERT_TRUE(outbox->ParseJson(&json));
    CShowNoticeScene* screen = CShowNoticeScene::create(outbox);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetReceiversText(), "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,...");
}

TEST_F(OlderNoticeDisplay, RepliesNameTheirPartnerAndANewReplyGoesToTheChosenOne) {
    names.names[{7, false}] = "Ms Wang";
    names.names[{kNoticeUser, false}] = "Me";
    names.names[{8, false}] = "Tom";
    // The first reply has its author as session_user and is captioned with the author alone; the
    // second has the publisher 7 there and names both. The third has no time and is dropped, which
    // leaves two controls.
    reply("GET", kReplies,
          R"({"result":0,"list":[{"reply_tm":1700000100,"reply_user":8,"session_user":8,"body":"Thanks"},)"
          R"({"reply_tm":1700000200,"reply_user":8,"session_user":7,"body":"<text size=2>Hi"},)"
          R"({"reply_tm":0,"reply_user":8,"body":"no time"}]})");
    reply("POST", kNewReply, R"({"result":0})");
    CShowNoticeScene* screen = openDisplay<CNoticeInboxInfo>(
        {"n1", 1'700'000'000, 7, "Trip", R"(,"read_time":1700000100,"tag_open":9)"});
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetReplyControls()->count() == 2; }));
    auto* own = static_cast<CLCEdit*>(screen->GetReplyControls()->objectAtIndex(0));
    auto* partnered = static_cast<CLCEdit*>(screen->GetReplyControls()->objectAtIndex(1));
    // Only the beginning is compared, because the rest of the caption is the time of the reply.
    EXPECT_EQ(own->caption.rfind("Tom, ", 0), 0u) << own->caption;
    EXPECT_EQ(partnered->caption.rfind("Tom to Ms Wang, ", 0), 0u) << partnered->caption;

    CLCReplyTo* box = screen->GetReplyBox();
    ASSERT_NE(box, nullptr);
    // Partner 0 stands for no chosen partner and leaves session_user out of the query; partner 8
    // is sent along.
    for (int partner : {0, 8}) {
        box->SetText("See you");
        box->selectedId = partner;
        EXPECT_TRUE(screen->OnReplyBoxEvent(CLCReplyTo::kEventReady, nullptr, nullptr, nullptr));
    }
    ASSERT_TRUE(waitForRequestsTo(kNewReply, 2));
    // The two posts may arrive in either order.
    std::vector<std::string> queries;
    for (const RecordedRequest& sent : requestsTo(kNewReply)) {
        queries.push_back(sent.query);
        // The text goes in the posted form, so the queries compared below do not contain it.
        EXPECT_FALSE(sent.formValue("body").empty());
    }
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries, (std::vector<std::string>{"notice_id=n1", "notice_id=n1&session_user=8"}));
}

TEST_F(OlderNoticeDisplay, ADeletedNoticeIsGoneFromTheOutboxOnReturn) {
    app.GetLoginUserInfo()->m_nUserRole = 3;
    reply("GET", kInboxPath, OlderList({}));
    // This reply stays in place after the deletion and still lists both notices, so the single
    // record expected at the end comes from the screens dropping the notice themselves.
    reply("GET", kOutboxPath, OlderList(OlderNumbered(2, 1'700'000'000, R"(,"status":200)")));
    reply("GET", kStat, R"({"result":0,"list":[]})");
    reply("GET", kDelete, R"({"result":0})");
    CNoticeListScene* list = openList();
    ASSERT_TRUE(list->SelectPageByType(CNoticeListScene::kOutboxPage));
    harness.step();
    CNoticeListView* outbox = list->GetOutboxPage();
    ASSERT_TRUE(waitForRecords(outbox, 2));
    outbox->Fire(CListView::kRowTapped, rows(outbox)[0], nullptr);
    harness.step();
    CShowNoticeScene* screen = running<CShowNoticeScene>();
    ASSERT_NE(screen, nullptr);
    screen->OnDeleteClicked(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@notice_delete_confirm");
    // Nothing is sent before the question is confirmed. The second Ok, on the success message, is
    // what leads back to the list.
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(waitForRequestsTo(kDelete, 1));
    EXPECT_EQ(requestsTo(kDelete)[0].query, "notice_id=n0");
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@notice_delete_successed"; }));
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    // The same list object has to be running again, not a newly opened one, since the test still
    // holds its outbox page.
    ASSERT_EQ(running<CNoticeListScene>(), list);
    ASSERT_TRUE(harness.stepUntil([&] { return !outbox->IsLoading(); }));
    EXPECT_EQ(outbox->GetRecords()->count(), 1u);
    EXPECT_EQ(record(outbox, 0)->notice_id, "n1");
}

TEST_F(OlderNoticeDisplay, ReadersFallIntoTheGroupOfTheirAnswerAndOpenTheirPage) {
    // One reader for each group: 21 and 22 gave the answers 1 and 2, 23 read without answering, 24
    // did not read. The entry with user 0 is skipped, so four receivers remain.
    reply("GET", kReaders,
          R"({"result":0,"list":[{"recv_user":21,"read":1,"ack_value":1},{"recv_user":22,"read":1,"ack_value":2},)"
          R"({"recv_user":23,"read":1,"ack_value":0},{"recv_user":24,"read":0},{"recv_user":0,"read":1}]})");
    // The range decides the title: 100 gives "Everyone" although a zone is set, 0 gives the zone's
    // name.
    for (int range : {0, 100}) {
        CNoticeOutboxInfo* outbox = CNoticeOutboxInfo::create();
        vqJson json;
        ASSERT_TRUE(json.parse(OlderNotice{"s1", 1'700'000'000, kNoticeUser, "Trip",
                                           R"(,"recv_range":)" + std::to_string(range) + kTwoChoices}
                                   .Json()
                                   .c_str()));
        ASSERT_TRUE(outbox->ParseJson(&json));
        // Set before the list is created, because its title and its request both depend on the
        // zone.
        outbox->statZoneId = 31;
        names.names[{31, true}] = "Class 1";
        CNoticeUserList* made = CNoticeUserList::create(outbox);
        ASSERT_NE(made, nullptr);
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(made);
        holder->setUserObject(made);
        CNoticeUserList* readers = push<CNoticeUserList>(holder);
        EXPECT_EQ(readers->GetTitleText(), range == 100 ? "Everyone" : "Class 1");
        ASSERT_TRUE(harness.stepUntil([&] { return readers->GetReceivers()->count() == 4; }));
        EXPECT_EQ(readers->GroupTitles(),
                  (std::vector<std::string>{"Chose Agree", "Chose Disagree", "Read, no answer", "Not read"}));
        cocos2d::CCArray* headers = readers->GetGrid()->GetHeaders();
        ASSERT_EQ(headers->count(), 4u);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_NE(static_cast<CGridViewCellInfo*>(headers->objectAtIndex(i))->m_pNode->getParent(), nullptr);
        cocos2d::CCArray* cells = readers->GetGrid()->GetCells();
        ASSERT_EQ(cells->count(), 4u);
        // With one reader in each group, cell i belongs to group i.
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<CGridViewCellInfo*>(cells->objectAtIndex(i))->m_nGroup, static_cast<int>(i));
        auto* first = static_cast<CGridViewCellInfo*>(cells->objectAtIndex(0))->m_pNode;
        // A cell gets its labels when it is drawn, so a frame has to pass before the name label is
        // looked for.
        harness.step();
        ASSERT_NE(static_cast<CNoticeUserCell*>(first)->GetNameLabel(), nullptr) << "the cell in view is drawn";
        readers->GetGrid()->Fire(CGridView::kEventCellTapped, first, nullptr);
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ(requestsTo(kReaders)[0].query, "notice_id=s1&zone_id=31&mode=1");
    // User 21, the first cell, was tapped once in each of the two passes.
    EXPECT_EQ(persons.opened, (std::vector<int>{21, 21}));
}

TEST_F(OlderNoticeDisplay, TheBackKeyClosesTheDisplayAndTheReadersList) {
    CShowNoticeScene* display = openDisplay<CNoticeInboxInfo>(
        {"n1", 1'700'000'000, 7, "Trip", R"(,"zone_id":30,"read_time":1700000100)"});
    ASSERT_NE(display, nullptr);
    CNoticeUserList* made = CNoticeUserList::create(display->GetRecord());
    ASSERT_NE(made, nullptr);
    cocos2d::CCScene* holder = cocos2d::CCScene::create();
    holder->addChild(made);
    holder->setUserObject(made);
    ASSERT_NE(push<CNoticeUserList>(holder), nullptr);
    // Each press closes the topmost screen, first the readers list, then the display; the step
    // between them lets the director change the scene, so that the second press reaches the
    // display.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(cocos2d::CCDirector::sharedDirector()->getOpenGLView()->handleKeyBack());
        harness.step();
    }
    EXPECT_EQ(running<CShowNoticeScene>(), nullptr);
    EXPECT_EQ(running<CNoticeUserList>(), nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), scene) << "back where the display was opened from";
}

}  // namespace
