/*
 * Tests the institution list, which first searches for ids and then fetches the records page by
 * page, and the cell that shows one record. A fake directory answers both requests and remembers
 * which ids each page asked for. The list reports each finished load to ListOwner, and load()
 * steps frames until that report arrives. Later tests put a single cell on the stage and check
 * when it logs its impression and when it redraws.
 */
#include "features/training/list/CTrainingRec.h"
#include "features/training/list/CTrainingRecList.h"
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/records/CGPSPosInfo.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "tests/features/training/TrainingFakeDirectory.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqGpsLocation.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The signed-in user. The cell tests compare him with a record's seller to tell a visitor from the
// seller himself.
constexpr int kMe = 2001;

// Hears the list's reports: the top flag of each.
class ListOwner : public cocos2d::CCObject {
public:
    // The third argument serves as a flag: non-null means the top list was loaded, null the main
    // list. Events other than kLoaded are accepted but not recorded.
    bool OnList(int id, void*, void* top, void*) {
        if (id == CTrainingRecList::kLoaded)
            reports.push_back(top != nullptr);
        return true;
    }
    std::vector<bool> reports;
};

class TrainingRecListTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe)));
        owner = new ListOwner();
        list.reset(CTrainingRecList::create());
        list->SetHandler(owner, event_selector(ListOwner::OnList), nullptr);
    }
    void TearDown() override {
        // The list goes before the owner it reports to, so it has no handler to call on a released
        // object. The owner was made with new and needs this one release.
        list.reset(nullptr);
        owner->release();
    }
    // Loads a page and steps until the list reported it.
    bool load(bool top = false) {
        // Counted before the call, so a report sent during LoadPage is not missed. The result is
        // also true for a page that failed, since the list reports that as well.
        const size_t heard = owner->reports.size();
        list->LoadPage(top, false);
        return harness.stepUntil([&] { return owner->reports.size() > heard; });
    }
    std::vector<int> mainIds() const {
        std::vector<int> ids;
        for (CTrainingInfo* info : list->mainList)
            ids.push_back(info->id);
        return ids;
    }
    // Returns nothing because the ASSERT macros need a void function. A failure here ends only
    // this helper, and the calling test runs on with an unparsed body.
    void idsBody(size_t index, vqJson* body) {
        const auto requests = server.requestsTo("/around/search_unit_ids");
        ASSERT_LT(index, requests.size());
        ASSERT_TRUE(body->parse(requests[index].body.c_str()));
    }

    vqtest::FakeHttpServer server;
    // Built on the server above, so it has to be declared after it: members are constructed in the
    // order of declaration.
    vqtest::TrainingFakeDirectory directory{server};
    vqtest::TestAppBase app;
    ListOwner* owner = nullptr;
    cocos2d::CCRetained<CTrainingRecList> list;
};

TEST_F(TrainingRecListTest, TheIdSearchSendsOnlyTheSetFiltersAndThePositionWhenKnown) {
    // The position is the program's; a value off the globe is an unknown one.
    SaveGpsLocation(CGPSPosInfo::kUnknown, CGPSPosInfo::kUnknown);
    CTrainingListParam param;
    param.sortMode = 2;
    param.type = 4;
    param.city = 410300;
    param.keyword = "piano";
    list->Init(owner, param);
    ASSERT_TRUE(load());
    vqJson first;
    idsBody(0, &first);
    std::string text;
    first.toString(&text);
    // Filters left unset do not appear in the body, and neither do lon and lat while the position
    // is unknown.
    EXPECT_EQ(text, R"({"sort_mode":2,"page_start":0,"type":4,"city":410300,"keyword":"piano"})");

    SaveGpsLocation(112.45f, 34.62f);
    // Init starts the search over, so the next load sends a second id request, found at index 1.
    list->Init(owner, param);
    ASSERT_TRUE(load());
    vqJson second;
    idsBody(1, &second);
    EXPECT_NEAR(second.getFloat("lon", 0), 112.45f, 1e-4);
    EXPECT_NEAR(second.getFloat("lat", 0), 34.62f, 1e-4);
}

TEST_F(TrainingRecListTest, PromotedIdsComeFirstAndARecordIsListedOnce) {
    directory.addNumbered(1, 9);
    directory.setIds({5, 9}, {3, 5, 7});
    list->Init(owner, {});
    ASSERT_TRUE(load());
    // Id 5 is both promoted and ordinary. The request still names it twice, and the repeat is
    // dropped when the records enter the list, at its promoted place: 5, 9, 3, 7.
    EXPECT_EQ(directory.pagesAsked(), (std::vector<std::vector<int>>{{5, 9, 3, 5, 7}}));
    EXPECT_EQ(mainIds(), (std::vector<int>{5, 9, 3, 7}));
}

TEST_F(TrainingRecListTest, FortyFiveIdsLoadInPagesAndTheFourthReportsOnTheNextFrame) {
    directory.addNumbered(1, 45);
    std::vector<int> ids;
    for (int id = 1; id <= 45; ++id)
        ids.push_back(id);
    // Ids 40 and 41 are in the main and the top list on purpose. All 45 main records are still
    // expected, so a record in the top list does not count as a repeat in the main one.
    directory.setIds({}, ids, {40, 41});
    list->Init(owner, {});
    ASSERT_TRUE(load());
    ASSERT_TRUE(load());
    // The top list between two main pages leaves the paging where it was.
    ASSERT_TRUE(load(true));
    ASSERT_TRUE(load());
    const auto pages = directory.pagesAsked();
    // Three main pages of 20, 20 and 5 ids plus the top page, which was asked third. The last main
    // page is therefore pages[3] and starts at 41.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].size(), 20u);
    EXPECT_EQ(pages[1].front(), 21);
    EXPECT_EQ(pages[2], (std::vector<int>{40, 41}));
    EXPECT_EQ(pages[3], (std::vector<int>{41, 42, 43, 44, 45}));
    EXPECT_EQ(list->mainList.size(), 45u);
    EXPECT_FALSE(list->HasMoreIds());

    const size_t heard = owner->reports.size();
    list->LoadPage(false, false);
    EXPECT_EQ(owner->reports.size(), heard) << "nothing to load reports on the next frame, not at once";
    harness.step();
    EXPECT_EQ(owner->reports.size(), heard + 1);
    EXPECT_EQ(directory.pagesAsked().size(), 4u);
}

// The edge case of a total that divides evenly: after 20 of 40 ids there are more, after the
// second 20 there are none, with no empty third page needed to find out.
TEST_F(TrainingRecListTest, TwoFullPagesLeaveNoIdToAskFor) {
    std::vector<int> ids;
    for (int id = 1; id <= 40; ++id)
        ids.push_back(id);
    directory.addNumbered(1, 40);
    directory.setIds({}, ids);
    list->Init(owner, {});
    ASSERT_TRUE(load());
    EXPECT_TRUE(list->HasMoreIds());
    ASSERT_TRUE(load());
    EXPECT_FALSE(list->HasMoreIds());
}

TEST_F(TrainingRecListTest, APageOfVanishedInstitutionsStillAdvancesToTheIdsAfterIt) {
    std::vector<int> ids;
    for (int id = 1; id <= 25; ++id)
        ids.push_back(id);
    // Only 21 to 25 exist, so the first page, ids 1 to 20, brings no record at all. Paging has to
    // count the ids asked for, not the records received, or it would stay on that page.
    directory.addNumbered(21, 25);
    directory.setIds({}, ids);
    list->Init(owner, {});
    ASSERT_TRUE(load());
    EXPECT_TRUE(list->mainList.empty());
    EXPECT_TRUE(list->HasMoreIds());
    ASSERT_TRUE(load());
    EXPECT_EQ(mainIds(), (std::vector<int>{21, 22, 23, 24, 25}));
}

TEST_F(TrainingRecListTest, AFailedPageIsAskedAgain) {
    directory.setIds({}, {1, 2});
    // A failed request, unlike an empty page, must not move the paging on: the second load sends
    // another request and the ids stay open.
    server.on("POST", "/around/get_units", vqtest::jsonReply("not json", 500));
    list->Init(owner, {});
    ASSERT_TRUE(load());
    ASSERT_TRUE(load());
    EXPECT_EQ(server.requestsTo("/around/get_units").size(), 2u);
    EXPECT_TRUE(list->HasMoreIds());
}

TEST_F(TrainingRecListTest, ACachedInstitutionIsOneRecordKeepingItsFirstDistance) {
    directory.add(8, "Little Notes", R"("distance":700)");
    directory.setIds({}, {8});
    list->Init(owner, {});
    ASSERT_TRUE(load());
    ASSERT_EQ(list->mainList.size(), 1u);
    CTrainingInfo* first = list->mainList[0];
    // The directory now gives a new distance for the same id. The second list must reuse the
    // record the first one holds and leave its 700 alone.
    directory.add(8, "Little Notes", R"("distance":9000)");
    cocos2d::CCRetained<CTrainingRecList> other(CTrainingRecList::create());
    other->SetHandler(owner, event_selector(ListOwner::OnList), nullptr);
    other->Init(owner, {});
    // load() drives the fixture's own list, so the second list is loaded by hand. Both report to
    // the same owner.
    const size_t heard = owner->reports.size();
    other->LoadPage(false, false);
    ASSERT_TRUE(harness.stepUntil([&] { return owner->reports.size() > heard; }));
    ASSERT_EQ(other->mainList.size(), 1u);
    EXPECT_EQ(other->mainList[0], first);
    EXPECT_EQ(first->distance, 700);
    EXPECT_EQ(CTrainingRecList::FindCachedTrainingInfo(8), first);
}

TEST_F(TrainingRecListTest, HugeAndBadIdListsAreBounded) {
    // Four entries that are no valid id come first: a negative number, zero, a string and a
    // fraction. The first id kept must be 1, so each of them has to be skipped.
    std::string ids = "[-3,0,\"7\",2.5";
    for (int id = 1; id <= 1000000; ++id)
        ids += "," + std::to_string(id);
    // substr(1) drops the opening bracket, which the text in front of it already supplies. The
    // same million ids thus go into both lists, each with its own limit.
    directory.idsReply = R"({"result":0,"data":{"ids":)" + ids + R"(],"ids_ad_top":[)" + ids.substr(1) + "]}}";
    list->Init(owner, {});
    ASSERT_TRUE(load());
    EXPECT_EQ(list->ids.size(), CTrainingRecList::kMaxIds);
    EXPECT_EQ(list->ids.front(), 1);
    EXPECT_EQ(list->topIds.size(), CTrainingRecList::kMaxTopIds);
    EXPECT_EQ(directory.pagesAsked().front().size(), 20u);
}

// Below a thousand the metres stand as they are, and 1500 becomes 1.50km with two decimals. Zero
// is a real distance, while a negative one gives an empty text.
TEST(TrainingDistance, MetresBelowAThousandAndKilometresAbove) {
    EXPECT_EQ(FormatTrainingDistance(999), "999m");
    EXPECT_EQ(FormatTrainingDistance(1500), "1.50km");
    EXPECT_EQ(FormatTrainingDistance(0), "0m");
    EXPECT_EQ(FormatTrainingDistance(-1), "");
}

}  // namespace

namespace {

// A cell in a list on the stage, on the manual clock.
class TrainingRecCellTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe)));
        // Ends any worker that is already running, so that a worker found later in the test can
        // only come from the cell's own report.
        CTrainingLogThread::Shutdown();
        list = CListView::create();
        ASSERT_TRUE(list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 0));
        harness.director().getRunningScene()->addChild(list);
        record.reset(CTrainingInfo::create());
        record->id = 5;
        record->name = "Little Notes";
        record->userId = 7;
        record->ownerId = 7;
        // The seller differs from the signed-in user, who therefore counts as a visitor until a
        // test changes this.
        record->sellerId = 7;
        record->block = "Tianhe";
    }
    void TearDown() override { CTrainingLogThread::Shutdown(); }
    // The cell gets its record before it is built, and the list is reloaded after the cell is
    // added so that it is laid out on the stage. Each call adds one more cell for the same record.
    CTrainingRec* show() {
        CTrainingRec* cell = CTrainingRec::create();
        EXPECT_TRUE(cell->SetInfo(1000, record.get()));
        EXPECT_TRUE(cell->Build());
        list->AddNode(cell);
        list->Reload();
        return cell;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CListView* list = nullptr;
    cocos2d::CCRetained<CTrainingInfo> record;
};

TEST_F(TrainingRecCellTest, AFullyShownCellLogsItsImpressionOnceForAVisitorOnly) {
    CTrainingRec* cell = show();
    // Three frames of one second each, since the cell acts on elapsed time and not at once.
    harness.steps(3, 1.0f);
    EXPECT_TRUE(cell->IsShownLogged());
    ASSERT_NE(CTrainingLogThread::Get(), nullptr) << "a visitor's impression is queued";
    // With the worker gone, a second impression would have to start a new one. Finding none after
    // three more seconds shows that the cell logs only once.
    CTrainingLogThread::Shutdown();
    harness.steps(3, 1.0f);
    EXPECT_EQ(CTrainingLogThread::Get(), nullptr) << "once in the cell's life";

    record->sellerId = kMe;
    CTrainingRec* own = show();
    harness.steps(3, 1.0f);
    // The flag is set for the seller too, although nothing was queued: it says that the cell has
    // dealt with its impression, not that a report was sent.
    EXPECT_TRUE(own->IsShownLogged());
    EXPECT_EQ(CTrainingLogThread::Get(), nullptr) << "the seller's own institution is not logged";
}

TEST_F(TrainingRecCellTest, ACellRedrawsWithinTwoSecondsOfAChangeElsewhere) {
    CTrainingRec* cell = show();
    cocos2d::CCNode* before = cell->contentNode;
    record->name = "Little Notes Music School";
    // The new name comes with a raised counter, which marks the record as changed for a cell
    // already on screen.
    ++record->changeCounter;
    harness.steps(1, 1.0f);
    // After one second the old content is still there, and by the third it has been replaced. The
    // old pointer is only compared, never followed, as its node may be gone by then.
    EXPECT_EQ(cell->contentNode, before);
    harness.steps(2, 1.0f);
    EXPECT_NE(cell->contentNode, before);
}

}  // namespace
