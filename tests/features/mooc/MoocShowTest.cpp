/*
 * Opens the detail screen of a course with two lessons and checks its price text, its lesson rows
 * and the buying of a locked lesson. A tap on a locked lesson asks the server for an order, whose
 * number goes to the payment entry together with a pointer for the resulting status.
 * RecordingAppEntries takes the place of that payment, so the tests write the status themselves
 * and pop its scene to return to the detail. The course record is shared by the fixture and the
 * screen, which is how the tests see a purchase arrive.
 */
#include "features/mooc/detail/CMoocDirItem.h"
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/detail/CMoocShowTitle.h"
#include "features/mooc/records/CMoocInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingAppEntries.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The price and duration checks depend on these formats, "%.1f" being the one that gives a
// duration its single decimal.
constexpr const char* kShowTexts = R"({"RscStrings":{"cmn_bought":"Bought","string_price_free":"Free",
    "common_rmb":"Coins ","mooc_s_time":"%.1f min","common_unknown":"--:--","mooc_s_title":"Course"},
    "MsgStrings":{"msg_feature_not_in_version":"%s: not in this version"}})";

// Two lessons: the first marked free, the second locked until the course is bought.
constexpr const char* kContent = R"({"lessons":{"list":[
    {"id":1,"name":"Why we pause","tag":1,"video":{"type":30,"rsc":"a.mp4","d":90000}},
    {"id":2,"name":"Stress and meaning","tag":0,"voice":{"type":20,"rsc":"b.mp3","d":100}}]}})";

class MoocShowScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001), kShowTexts));
        server.on("GET", "/appframework/play/summary",
                  vqtest::jsonReply(R"({"result":0,"data":{"attach":""}})"));
        course.reset(CMoocInfo::create());
        course->id = 2;
        // The author differs from the signed-in pupil 2001, so the pupil is an ordinary buyer of
        // this course.
        course->userId = 1002;
        course->title = "Reading aloud";
        course->cnt = 2;
        // Three equal prices leave no discount and no member price to choose between, so 1990 is
        // the price whichever one is used.
        course->costPrice = course->sellPrice = course->vipPrice = 1990;
        course->content = kContent;
    }
    CMoocShow* open() {
        runScene();
        CMoocShow* show = CMoocShow::create(course.get());
        EXPECT_NE(show, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(show));
        // Waits for the summary and for both rows, so that tests may index rows 0 and 1 straight
        // after open().
        EXPECT_TRUE(
            harness.stepUntil([&] { return course->summaryLoaded && rows<CMoocDirItem>().size() == 2; }));
        return show;
    }
    // Collects the rows of one type from the current list in cell order. Other rows, such as the
    // title, are left out, so index 0 is the first row of that type and not the first cell.
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> out;
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    // Counts from the start of the test, so a loop over cases has to compare with a count taken
    // beforehand.
    size_t orders() { return server.requestsTo("/appframework/order/buy").size(); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CMoocInfo> course;
};

// Prices are held in hundredths: 1990 is shown as 19.9, without a closing zero. Being bought goes
// before the price, which is why the first case still costs 1990.
TEST_F(MoocShowScreen, ThePriceTextSaysBoughtFreeOrThePrice) {
    struct Case {
        const char* name;
        int cost;
        bool bought;
        const char* text;
    } cases[] = {{"bought", 1990, true, "Bought"},
                 {"free", 0, false, "Free"},
                 {"for sale", 1990, false, "Coins 19.9"}};
    for (const Case& c : cases) {
        course->costPrice = course->sellPrice = course->vipPrice = c.cost;
        course->isBuy = c.bought;
        CMoocShowTitle* title = CMoocShowTitle::create();
        title->SetCourse(course.get(), 1080);
        EXPECT_EQ(title->PriceText(), c.text) << c.name;
    }
}

// Durations are in milliseconds: 90000 / 60000 gives "1.5 min". The second lesson sits exactly on
// the limit of 100 that still counts as unknown.
TEST_F(MoocShowScreen, TheDirectoryShowsProgressElseTheDuration) {
    // Set beforehand so that the progress read in the next step isn't waiting on a summary from
    // the server.
    course->summaryLoaded = true;
    course->ReadProgressText(R"({"list":[0,0]})");
    open();
    std::vector<CMoocDirItem*> lessons = rows<CMoocDirItem>();
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0]->StateText(), "1.5 min");
    EXPECT_EQ(lessons[1]->StateText(), "--:--") << "a duration of 100 ms or less is unknown";
    // The rows aren't built again here. StateText() reads the course's progress when it is called,
    // so the same row now gives 40%.
    course->ReadProgressText(R"({"list":[40,0]})");
    EXPECT_EQ(lessons[0]->StateText(), "40%");
}

// Statuses 2, 6 and 7 count as paid, 3 and 0 as not paid. The course is tapped twice in each case:
// the first tap leads to the payment, the second shows whether the lesson is now open or a new
// order is needed.
TEST_F(MoocShowScreen, ALockedLessonBuysTheCourseAndAPaidOrderOpensEveryLesson) {
    struct Case {
        int status;
        bool paid;
    } cases[] = {{2, true}, {6, true}, {7, true}, {3, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Made anew for each case, so its list of calls starts empty and calls[0] is this case's
        // payment.
        vqtest::RecordingAppEntries payment({1048});
        server.on("GET", "/appframework/order/buy",
                  vqtest::jsonReply(R"({"result":0,"data":{"order_no":"MOOC-2001-2"}})"));
        // The course is shared by the cases, so what a paid case changed is put back before the
        // next one opens the screen.
        course->isBuy = false;
        course->cntBuy = 5;
        CMoocShow* show = open();
        const size_t before = orders();
        CMoocDirItem* locked = rows<CMoocDirItem>()[1];
        show->OnLessonItemEvent(CLCBase::kEventItemTouch, locked, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
        EXPECT_EQ(orders(), before + 1);
        EXPECT_EQ(payment.calls[0].entry.text, "MOOC-2001-2");
        EXPECT_EQ(payment.calls[0].entry.numbers, std::vector<int>{0});
        // The payment reports its result by writing through this pointer, so it has to be there
        // before the status is stored. The status is written before the scene is popped, because
        // the detail acts on it once it is shown again.
        ASSERT_NE(payment.calls[0].entry.statusSlot, nullptr);
        *payment.calls[0].entry.statusSlot = c.status;
        harness.step();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
        EXPECT_EQ(course->isBuy, c.paid);
        // The buyer count goes from 5 to 6 on payment and stays at 5 otherwise, so an abandoned
        // order isn't counted.
        EXPECT_EQ(course->cntBuy, c.paid ? 6 : 5);
        EXPECT_TRUE(show->GetOrderNo().empty()) << "paid, or left without paying: the next tap asks anew";
        // The rows are fetched again, as the list may have been rebuilt after the payment and the
        // earlier pointer may be gone.
        show->OnLessonItemEvent(CLCBase::kEventItemTouch, rows<CMoocDirItem>()[1], nullptr, nullptr);
        if (c.paid) {
            // Nothing is expected to happen, so there is no event to wait for; the steps give a
            // wrong order time to show up.
            harness.steps(5);
            EXPECT_EQ(orders(), before + 1) << "a bought course opens its lessons without an order";
            EXPECT_EQ(payment.calls.size(), 1u);
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() == 2; })) << "a new order";
            EXPECT_EQ(orders(), before + 2);
            // The second unpaid tap has put another payment scene on top, which must go before the
            // detail itself can be popped below.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(3);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

// Covers the two ways a tap ends without a payment: the lesson is free, or the reply carries no
// order number. In the second the order number stays empty too.
TEST_F(MoocShowScreen, AFreeLessonOpensAndAReplyWithoutAnOrderPushesNothing) {
    vqtest::RecordingAppEntries payment({1048});
    server.on("GET", "/appframework/order/buy", vqtest::jsonReply(R"({"result":0,"data":{}})"));
    CMoocShow* show = open();
    show->OnLessonItemEvent(CLCBase::kEventItemTouch, rows<CMoocDirItem>()[0], nullptr, nullptr);
    harness.steps(2);
    EXPECT_EQ(orders(), 0u) << "the lesson marked free opens for anybody";
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_NE(dialogs.boxTexts().back().find("Why we pause"), std::string::npos) << "the first lesson opens";
    show->OnLessonItemEvent(CLCBase::kEventItemTouch, rows<CMoocDirItem>()[1], nullptr, nullptr);
    // Waits for the waiting box to close as well. Once the request is sent the reply may still be
    // on its way, and checking then would prove nothing.
    ASSERT_TRUE(harness.stepUntil([&] { return orders() == 1 && !dialogs.IsWaitingBoxShown(); }));
    harness.steps(3);
    EXPECT_TRUE(payment.calls.empty());
    EXPECT_TRUE(show->GetOrderNo().empty());
}

}  // namespace
