/*
 * Checks the list screen of the older notices: paging, filters, the inbox cache file, reloads,
 * shortened texts and unread dots. A test sets the reply of the loopback service, opens the list
 * and waits until its view has stopped loading with the expected number of records. Records and
 * rows are two views of the same data: a notice has three rows, and each row points back to its
 * record through its user object. The cache file outlives a list screen, so the order of writing
 * it, opening a list and closing it matters.
 */
#include "app/public/CAreaInfo.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "tests/features/notices/OlderNoticeFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include "ui/layers/CReminderNode.h"

#include "ui/widgets/content/CLCCreatorInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

// Finds rows by notice id instead of by position, so that the text checks do not depend on the
// order of the list.
class OlderNoticeList : public OlderNoticeFixture {
protected:
    std::string cachePath() { return CNoticeListScene::InboxCachePath(); }
    // The text row of a record: the second of its three rows.
    std::string shownText(CNoticeListView* view, const std::string& id) {
        // The cast to CLCText picks the text row among the three of a notice, and the user object
        // tells whose row it is. An id that is not shown gives a placeholder text instead of a
        // crash.
        for (CLCBase* row : rows(view)) {
            auto* shown = dynamic_cast<CLCText*>(row);
            auto* owner = row ? dynamic_cast<CNoticeBaseInfo*>(row->getUserObject()) : nullptr;
            if (shown && owner && owner->notice_id == id)
                return shown->GetDisplayText();
        }
        return "<none>";
    }
};

TEST_F(OlderNoticeList, PagesGoBackInPublishTimeAndAReplyAddsAtMostThirty) {
    reply("GET", kInboxPath, OlderList(OlderNumbered(45, 1'700'000'000)));
    CNoticeListScene* list = openList();
    ASSERT_NE(list, nullptr);
    CNoticeListView* inbox = list->GetInboxPage();
    ASSERT_NE(inbox, nullptr);
    // The server sends 45 notices for a request of 15, and the list takes over the first 30. Three
    // rows each make the 90 rows below.
    ASSERT_TRUE(waitForRecords(inbox, 30));
    EXPECT_EQ(requestsTo(kInboxPath)[0].query, "start=0&step=-15");
    EXPECT_EQ(record(inbox, 0)->notice_id, "n0");
    EXPECT_EQ(rows(inbox).size(), 90u);
    EXPECT_EQ(dynamic_cast<CNoticeBaseInfo*>(rows(inbox)[0]->getUserObject())->notice_id, "n0");

    // Scrolling on asks for what is older than the oldest shown notice, in server time.
    const int64_t oldest = record(inbox, 29)->pub_time;
    // An empty page tells the list that nothing older exists; the bottom spinner is gone
    // afterwards.
    reply("GET", kInboxPath, OlderList({}));
    inbox->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(waitForRequestsTo(kInboxPath, 2));
    // The request starts one second after the oldest shown notice: 29 steps of 60 seconds below
    // 1700000000 is 1699998260, so 1699998261 is shifted by the local offset and sent.
    EXPECT_EQ(requestsTo(kInboxPath)[1].query,
              "start=" + std::to_string(vq_add_local_offset(oldest + 1)) + "&step=-15");
    ASSERT_TRUE(harness.stepUntil([&] { return !inbox->IsLoading(); }));
    EXPECT_EQ(inbox->GetBottomSpinner(), nullptr);
}

TEST_F(OlderNoticeList, OutboxUrlsCarryTheFiltersOfTheirPage) {
    CNoticeListView* view = CNoticeListView::create();
    ASSERT_TRUE(view->InitList(cocos2d::CCSize(1080, 1600), false, nullptr));
    CAreaInfo nation, city, county;
    // The level decides which ids are sent. Level 1 gives province -1 with zeros, level 2 the
    // province and city with county 0, and level 3 also its own m_nId as the county.
    nation.m_nProvinceId = 0;
    nation.m_nLevel = 1;
    city.m_nProvinceId = 44;
    city.m_nCityId = 4401;
    city.m_nLevel = 2;
    county.m_nProvinceId = 44;
    county.m_nCityId = 4401;
    county.m_nId = 440106;
    county.m_nLevel = 3;
    struct Case {
        CAreaInfo* area;
        int school;
        int bureau;
        const char* url;
    } cases[] = {
        {nullptr, 0, 0, "/rest/notice2/list_outbox.ashx?start=0&step=-15"},
        {&nation, 0, 0, "/rest/notice2/list_outbox.ashx?start=0&step=-15&province=-1&city=0&county=0"},
        {&city, 0, 0, "/rest/notice2/list_outbox.ashx?start=0&step=-15&province=44&city=4401&county=0"},
        {&county, 0, 0, "/rest/notice2/list_outbox.ashx?start=0&step=-15&province=44&city=4401&county=440106"},
        {nullptr, 31, 0, "/rest/notice2/list_outbox.ashx?start=0&step=-15&school=31"},
        {nullptr, 0, 103, "/rest/notice2/list_outbox.ashx?start=0&step=-15&bureau=103"},
    };
    // One view serves every case, so all three filters are set each time; a null area or a 0 has
    // to take away the filter of the case before.
    for (const Case& c : cases) {
        view->SetAreaFilter(c.area);
        view->SetSchoolFilter(c.school);
        view->SetBureauFilter(c.bureau);
        EXPECT_EQ(view->BuildPageUrl(0, -15), c.url);
    }
}

TEST_F(OlderNoticeList, TheInboxIsKeptInItsCacheFileAndShownFromItAtTheNextStart) {
    reply("GET", kInboxPath, OlderList(OlderNumbered(3, 1'700'000'000)));
    CNoticeListView* inbox = openList()->GetInboxPage();
    ASSERT_TRUE(waitForRecords(inbox, 3));
    const std::string path = cachePath();
    ASSERT_FALSE(path.empty());
    // The file is read directly, which shows that the inbox was saved when its reply arrived and
    // not when the list closed.
    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile(path.c_str()));
    ASSERT_NE(saved.getArray("list"), nullptr);
    EXPECT_EQ(saved.getArray("list")->size(), 3u);
    harness.director().popScene();
    harness.step();

    // The server is slow to answer now: the cached notices show at once.
    reply("GET", kInboxPath, R"({"result":1,"msg":"busy"})");
    CNoticeListView* again = openList()->GetInboxPage();
    ASSERT_NE(again, nullptr);
    // Counted without waiting for the server, so these records come from the file. The refused
    // reload must not empty the list, hence the same count again once loading has ended.
    EXPECT_EQ(again->GetRecords()->count(), 3u);
    ASSERT_TRUE(harness.stepUntil([&] { return !again->IsLoading(); }));
    EXPECT_EQ(again->GetRecords()->count(), 3u);
}

TEST_F(OlderNoticeList, ABrokenOrHugeCacheIsPutAsideAndTheInboxComesFromTheServer) {
    const std::string path = cachePath();
    ASSERT_FALSE(path.empty());
    // No list has been opened yet in this test, so the folder of the cache may not exist.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The first content is JSON that breaks off in the middle; the second is one byte over the
    // size limit.
    for (const std::string& content :
         {std::string(R"({"list":[{"notice_id":"x")"), std::string(CNoticeListScene::kMaxCacheBytes + 1, ' ')}) {
        // Removed so that the size check below sees the file put aside in this pass.
        std::filesystem::remove(path + ".bad");
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the list opens.
        std::ofstream(path) << content;
        reply("GET", kInboxPath, OlderList(OlderNumbered(2, 1'700'000'000)));
        CNoticeListView* inbox = openList()->GetInboxPage();
        // Nothing of the bad file may show before the server answers. The server's notices then
        // replace it with a cache that can be read again.
        EXPECT_EQ(inbox->GetRecords()->count(), 0u);
        ASSERT_TRUE(waitForRecords(inbox, 2));
        EXPECT_EQ(std::filesystem::file_size(path + ".bad"), content.size());
        vqJson saved;
        EXPECT_TRUE(saved.loadFromFile(path.c_str()));
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OlderNoticeList, AReloadRebuildsOnlyTheNoticesWhoseStateChanged) {
    std::vector<OlderNotice> notices = OlderNumbered(3, 1'700'000'000);
    reply("GET", kInboxPath, OlderList(notices));
    CNoticeListView* inbox = openList()->GetInboxPage();
    ASSERT_TRUE(waitForRecords(inbox, 3));
    const std::vector<CLCBase*> before = rows(inbox);
    // Held, so that new rows cannot take the addresses of the old ones.
    cocos2d::CCArray* held = cocos2d::CCArray::create();
    // Kept past the frames' autorelease pools.
    held->retain();
    for (CLCBase* row : before)
        held->addObject(row);
    // A read time is the only difference to the first reply, so just the notice in the middle has
    // changed.
    notices[1].extra = R"(,"read_time":1700000500)";
    reply("GET", kInboxPath, OlderList(notices));
    CNoticeBaseInfo* kept = record(inbox, 0);
    inbox->Fire(CListView::kShowPrev, nullptr, nullptr);
    ASSERT_TRUE(waitForRequestsTo(kInboxPath, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !inbox->IsLoading(); }));
    // The unchanged notice keeps its record object too, not only its rows.
    EXPECT_EQ(record(inbox, 0), kept);
    EXPECT_TRUE(static_cast<CNoticeInboxInfo*>(record(inbox, 1))->IsRead());
    const std::vector<CLCBase*> after = rows(inbox);
    ASSERT_EQ(after.size(), 9u);
    // Rows 0 to 2 belong to n0 and 6 to 8 to n2. Those of n1 start at 3, and its first two have to
    // be new objects.
    for (int i : {0, 1, 2, 6, 7, 8})
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_NE(after[3], before[3]);
    EXPECT_NE(after[4], before[4]);

    // A notice the server no longer lists goes; a display still showing it changes no row.
    CNoticeBaseInfo* dropped = record(inbox, 1);
    // The list lets go of this record in the next reload, while RefreshCellsOf is called with it
    // afterwards; the array keeps it alive until then.
    held->addObject(dropped);
    reply("GET", kInboxPath, OlderList({notices[0], notices[2]}));
    inbox->Fire(CListView::kShowPrev, nullptr, nullptr);
    ASSERT_TRUE(waitForRecords(inbox, 2));
    EXPECT_EQ(record(inbox, 1)->notice_id, "n2");
    EXPECT_EQ(rows(inbox).size(), 6u);
    inbox->RefreshCellsOf(dropped);
    EXPECT_EQ(rows(inbox).size(), 6u);
    held->release();
}

TEST_F(OlderNoticeList, LongTextsAreCutAfterEightyCharacters) {
    const std::string eighty(80, 'a');
    const std::string wide = std::string(40, 'b') + std::string(41, 'c');
    // Exactly 80 characters stay whole, while 40 plus 41 are cut to 80 and get the dots. The third
    // text counts characters, not bytes: its first one takes three bytes in UTF-8 but counts once,
    // so 79 of the 80 letters remain.
    reply("GET", kInboxPath,
          OlderList({{"whole", 1'700'000'300, 7, eighty}, {"cut", 1'700'000'200, 7, wide},
                     {"wide", 1'700'000'100, 7, "\u4e00" + std::string(80, 'd')}}));
    CNoticeListView* inbox = openList()->GetInboxPage();
    ASSERT_TRUE(waitForRecords(inbox, 3));
    EXPECT_EQ(shownText(inbox, "whole"), eighty);
    EXPECT_EQ(shownText(inbox, "cut"), std::string(40, 'b') + std::string(40, 'c') + " ...");
    EXPECT_EQ(shownText(inbox, "wide"), "\u4e00" + std::string(79, 'd') + " ...");
}

TEST_F(OlderNoticeList, BadNoticesOfAListAreSkipped) {
    // Skipped are entries that are no objects, "a" for having nothing but an id, the id of 10240
    // characters, and "c" for its negative time. The odd body of "d" is valid JSON text, so that
    // notice stays, and the order of the rest is kept.
    reply("GET", kInboxPath,
          R"({"result":0,"list":[1,"x",null,{"notice_id":"a"},)" + OlderNotice{"b"}.Json() + "," +
              OlderNotice{std::string(10240, 'x')}.Json() + "," +
              OlderNotice{"c", -5}.Json() + "," + OlderNotice{"d", 1'700'000'000, 7, "<p>{\\\"topic"}.Json() + "]}");
    CNoticeListView* inbox = openList()->GetInboxPage();
    ASSERT_TRUE(waitForRecords(inbox, 2));
    EXPECT_EQ(record(inbox, 0)->notice_id, "b");
    EXPECT_EQ(record(inbox, 1)->notice_id, "d");
}

// A notice with news shows the red dot of its counter, which its display takes away; one the user sent to
// himself shows none.
TEST_F(OlderNoticeList, UnreadNoticesCarryTheirCountersDotUnlessTheUserSentThem) {
    std::vector<OlderNotice> notices = OlderNumbered(2, 1'700'000'000);
    notices[1].publisher = kNoticeUser;
    reply("GET", kInboxPath, OlderList(notices));
    // The counter has to exist before its count is set through the map, and both come before the
    // list opens and builds its rows.
    session.GetSubNotice(1005, "n0", true);
    session.counters["1005/n0"]->count = 1;
    CNoticeListScene* list = openList();
    ASSERT_NE(list, nullptr);
    CNoticeListView* inbox = list->GetInboxPage();
    ASSERT_TRUE(waitForRecords(inbox, 2));
    // The dot hangs on the creator row of a notice, so the other two rows are passed over; null
    // means that the notice has no dot.
    auto dotOf = [&](const char* id) -> CReminderNode* {
        for (CLCBase* row : rows(inbox)) {
            auto* notice = dynamic_cast<CNoticeBaseInfo*>(row->getUserObject());
            if (notice && notice->notice_id == id && dynamic_cast<CLCCreatorInfo*>(row))
                return dynamic_cast<CReminderNode*>(row->getChildByTag(CReminderNode::kTag));
        }
        return nullptr;
    };
    ASSERT_NE(dotOf("n0"), nullptr);
    // The dot takes over the count of its counter while frames run, so one has to pass before it
    // is read.
    harness.step();
    EXPECT_EQ(dotOf("n0")->GetCount(), 1);
    EXPECT_EQ(dotOf("n1"), nullptr) << "sent to himself";

    // The display gets a newly parsed record, not the one in the list, so the counter is found
    // through the notice id.
    openDisplay<CNoticeInboxInfo>(notices[0]);
    EXPECT_EQ(session.counters["1005/n0"]->count, 0) << "the display takes the news away";
}

}  // namespace
