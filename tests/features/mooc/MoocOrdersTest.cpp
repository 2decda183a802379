/*
 * Checks the orders tab of the course detail, from one JSON order up to the rows on screen. The
 * plain tests call the order record, its text helpers and the page arithmetic directly. The screen
 * tests share a fixture that signs in a teacher, answers from a fake server and opens the detail
 * of a course owned by that teacher. Such a test sets its reply first, opens the detail, taps the
 * orders tab and steps frames until the tab's state settles. It then reads the rows back from the
 * list that is current at that moment, so rows have to be fetched again after each change.
 */
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/orders/CMoocOrderRec.h"
#include "features/mooc/orders/CMoocOrderSummary.h"
#include "features/mooc/orders/CMoocOrdersTab.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocOrderInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"
#include "ui/widgets/controls/CLCPageNoBar.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The state texts the tests expect ("Loading", "Failed", "No orders") come from this table, so a
// change here has to be made in the expectations too.
constexpr const char* kOrderTexts = R"({"RscStrings":{"mooc_s_title":"Course","mooc_s_dir":"Lessons",
    "mysetup_btn_order":"Orders","mooc_o_cnt":"%d orders","mooc_o_sum":"Sum %.2f","mooc_o_empty":"No orders",
    "mooc_st_reading":"Loading","mooc_st_fail":"Failed","common_date":"Date","common_username":"Name",
    "common_price":"Price","common_unknown":"--:--","mooc_s_time":"%.1f min"},"MsgStrings":{}})";

// One lesson, matching the cnt of 1 that SetUp gives the course.
constexpr const char* kContent = R"({"lessons":{"list":[{"id":1,"name":"Why we pause","tag":0}]}})";

// A local time as the server sends it: the local zone's offset added, as the record takes it off again.
int64_t ServerSeconds(int64_t local) {
    return vq_add_local_offset(local);
}

// An id of 0 yields an element the record refuses, which one of the screen tests uses on purpose.
std::string OrderObject(int id, int buyer, int64_t price) {
    return "{\"_id\":" + std::to_string(id) + ",\"user_id\":" + std::to_string(buyer) +
           ",\"price\":" + std::to_string(price) + ",\"in_time\":1800000000,\"order_no\":\"N" +
           std::to_string(id) + "\"}";
}

// A reply for the page asked: "total" orders, ten a page, buyers 3000 + order number.
std::string PageReply(int total, int pageIndex, double sum) {
    std::string data;
    // Page indexes count from 1 here. For total 25 and page 3, i runs from 20 to 24: five orders
    // with ids 21 to 25 and buyers 3020 to 3024. The id is i + 1 but the buyer is 3000 + i, so the
    // first order has buyer 3000.
    for (int i = (pageIndex - 1) * 10; i < total && i < pageIndex * 10; ++i)
        data += (data.empty() ? "" : ",") + OrderObject(i + 1, 3000 + i, 1990);
    // The total and sum describe the whole result, not this page. A page past the end gives an
    // empty data array, which is still valid JSON.
    return "{\"result\":0,\"total\":" + std::to_string(total) + ",\"sum\":" + std::to_string(sum) +
           ",\"data\":[" + data + "]}";
}

// An id that is zero, negative, not a number or too large for 32 bits rejects the whole element,
// while a price out of range just becomes 0 and the order is kept. 4294967303 is 2^32 + 7, so
// cutting it to 32 bits would pass it off as order 7. 2147483648 is one more than a 32-bit int
// holds.
TEST(MoocOrderRecord, ReadsAnOrderAndDropsElementsWithoutAnId) {
    struct Case {
        const char* json;
        bool taken;
        int price;
    } cases[] = {
        {R"({"_id":7,"price":1250,"user_id":2005})", true, 1250},
        {R"({"_id":0,"price":1250})", false, 0},
        {R"({"_id":-3,"price":1250})", false, 0},
        {R"({"_id":4294967303,"price":1250})", false, 0},
        {R"({"_id":8,"price":-100})", true, 0},
        {R"({"_id":9,"price":2147483648})", true, 0},
        {R"({"_id":"x"})", false, 0},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json)) << c.json;
        CMoocOrderInfo* order = CMoocOrderInfo::create();
        EXPECT_EQ(order->ParseJson(&json), c.taken) << c.json;
        if (c.taken) {
            EXPECT_EQ(order->price, c.price) << c.json;
        }
    }
    // A null element has to be refused with false, not dereferenced.
    EXPECT_FALSE(CMoocOrderInfo::create()->ParseJson(nullptr));
}

TEST(MoocOrderRecord, TheTimeLosesTheZoneOffsetAndShowsToTheMinute) {
    // The 33 seconds are there to be dropped: the row's text must end at 14:05 without rounding.
    const int64_t local = vq_date_number_to_time(20270315) + 14 * 3600 + 5 * 60 + 33;
    vqJson json;
    ASSERT_TRUE(json.parse(("{\"_id\":1,\"in_time\":" + std::to_string(ServerSeconds(local)) + "}").c_str()));
    CMoocOrderInfo* order = CMoocOrderInfo::create();
    ASSERT_TRUE(order->ParseJson(&json));
    EXPECT_EQ(order->time, local);
    char full[kVqDateTextSize] = {};
    vq_format_date_time(full, &local, true);
    // Confirms the layout before the text is cut: the clock starts at position 11 and ends at 19,
    // so the first 16 characters are the date, the hour and the minute. It must be fatal, since
    // the next comparison means nothing with another layout.
    ASSERT_EQ(std::string(full).substr(11), "14:05:33");
    EXPECT_EQ(CMoocOrderRec::TimeText(local), std::string(full).substr(0, 16));
}

// Prices are kept in cents. 1250 has a remainder of 50 and shows as "12.50", 1200 has none and
// shows as "12", and 1 keeps its leading zeros as "0.01".
TEST(MoocOrderRecord, PricesShowWholeOrWithTwoDecimals) {
    struct Case {
        int cents;
        const char* text;
    } cases[] = {{1250, "12.50"}, {1200, "12"}, {0, "0"}, {1, "0.01"}, {199999, "1999.99"}};
    for (const Case& c : cases)
        EXPECT_EQ(CMoocOrderRec::PriceText(c.cents), c.text) << c.cents;
}

// The count is the total divided by ten, rounded up: 25 gives 3, 10 gives 1, 11 gives 2, and zero
// or less gives 0. For 2147483647, adding 9 before the division would overflow a 32-bit int. 2^40
// orders would need about 110 billion pages, so the result stops at the largest int.
TEST(MoocOrderPages, PagesOfTenWithoutOverflow) {
    struct Case {
        int64_t total;
        int pages;
    } cases[] = {{25, 3},
                 {10, 1},
                 {11, 2},
                 {1, 1},
                 {0, 0},
                 {-5, 0},
                 {2147483647, 214748365},
                 {int64_t{1} << 40, 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(CMoocOrdersTab::PageCount(c.total), c.pages) << c.total;
}

class MoocOrdersScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper leaves just that helper. The wrapper makes SetUp stop
        // as well, and the same holds for the tab helpers below.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1002, "Li Ming"), kOrderTexts));
        server.on("GET", "/appframework/play/summary",
                  vqtest::jsonReply(R"({"result":0,"data":{"attach":""}})"));
        course.reset(CMoocInfo::create());
        course->id = 2;
        // The same id as the signed-in teacher, which makes the user the author and brings up the
        // orders tab.
        course->userId = 1002;
        course->title = "Reading aloud";
        course->cnt = 1;
        // Equal prices, so the course carries no discount.
        course->costPrice = course->sellPrice = 1990;
        course->content = kContent;
        course->summaryLoaded = true;
    }
    void serveOrders(int total, double sum) {
        // Captures by value, because the handler runs long after serveOrders has returned. It
        // answers for the page_index the client sent, so a wrong index shows up as wrong rows. The
        // form value must be a number, as std::stoi throws otherwise.
        server.on("POST", "/appframework/order", [=](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(PageReply(total, std::stoi(request.formValue("page_index")), sum));
        });
    }
    // Puts the detail on top of a running scene, so that a test can close it with popScene and
    // still have a scene to step. The null check is not fatal because gtest's fatal assertions
    // need a function returning void.
    CMoocShow* open() {
        runScene();
        CMoocShow* show = CMoocShow::create(course.get());
        EXPECT_NE(show, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(show));
        harness.steps(3);
        return show;
    }
    // Finds the tab by its value, not its position, and sends the bar the event of a finished tap.
    // Ends in a fatal failure if no tab has that value, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void chooseTab(CMoocShow* show, int tab) {
        CLCUnderBarMenu* bar = show->GetTabBar();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItem(i)->value == tab) {
                bar->OnTitleTouch(bar->GetTitleNode(i), kTouchNodeTapped);
                harness.steps(2);
                return;
            }
        FAIL() << "no tab " << tab;
    }
    void chooseOrdersTab(CMoocShow* show) { chooseTab(show, CMoocShow::kTabOrders); }
    // Collects the cells of the current list whose node is of the given class, in list order.
    // Without a list the result is empty, so an "empty" expectation also holds then. The pointers
    // are borrowed from the list and must not be kept across a rebuild.
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> out;
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    // Texts of the rows that are themselves a CLCText. Texts nested inside order or summary rows
    // are not included, so a list showing just a state gives exactly one entry.
    std::vector<std::string> stateTexts() {
        std::vector<std::string> texts;
        for (CLCText* row : rows<CLCText>())
            texts.push_back(row->text);
        return texts;
    }
    std::vector<vqtest::RecordedRequest> orderRequests() { return server.requestsTo("/appframework/order"); }
    // Needs a detail that has an orders tab, because the pointer is not checked.
    bool loaded(CMoocShow* show) { return show->GetOrdersTab()->ordersState == CMoocOrdersTab::kLoaded; }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CMoocInfo> course;
};

TEST_F(MoocOrdersScreen, TheAuthorPagesThroughTheOrdersWithTheirCountAndSum) {
    serveOrders(25, 497.5);
    CMoocShow* show = open();
    EXPECT_TRUE(orderRequests().empty()) << "the directory tab comes first and asks for no orders";
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
    harness.steps(2);
    // Exactly one request: opening the tab asks for the first page and nothing more.
    ASSERT_EQ(orderRequests().size(), 1u);
    const vqtest::RecordedRequest first = orderRequests()[0];
    EXPECT_EQ(first.formValue("page_index"), "1");
    EXPECT_EQ(first.formValue("page_size"), "10");
    EXPECT_EQ(first.formValue("_id"), "2");
    EXPECT_EQ(first.formValue("app_id"), "1155");
    ASSERT_EQ(rows<CMoocOrderSummary>().size(), 1u);
    EXPECT_EQ(rows<CMoocOrderSummary>()[0]->count, 25);
    EXPECT_FLOAT_EQ(rows<CMoocOrderSummary>()[0]->sum, 497.5f);
    std::vector<CMoocOrderRec*> orders = rows<CMoocOrderRec>();
    ASSERT_EQ(orders.size(), 10u);
    EXPECT_EQ(orders[0]->GetOrder()->buyer, 3000);
    ASSERT_EQ(rows<CLCPageNoBar>().size(), 1u);
    // 25 orders make three pages. The bar counts its pages from 0 whereas the request's page_index
    // counts from 1, so bar page 0 belongs to page_index "1".
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->pageCount, 3);
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->currentPage, 0);

    // The chosen page travels as a number inside the pointer argument. Bar page 2 must go out as
    // page_index "3".
    show->GetOrdersTab()->OnPageEvent(CLCPageNoBar::kEventPageChosen, reinterpret_cast<void*>(intptr_t{2}),
                                      nullptr, nullptr);
    // Looked at before any frame is stepped, since the box is gone again once the reply has been
    // handled.
    EXPECT_TRUE(dialogs.IsWaitingBoxShown()) << "a page change waits in the box";
    // Loaded alone would not tell the second reply from the first, so the wait also asks for the
    // second request.
    ASSERT_TRUE(harness.stepUntil([&] { return orderRequests().size() == 2 && loaded(show); }));
    harness.steps(2);
    EXPECT_EQ(orderRequests()[1].formValue("page_index"), "3");
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    // Fetched again, as the page change replaced the rows.
    orders = rows<CMoocOrderRec>();
    ASSERT_EQ(orders.size(), 5u) << "the last page holds the rest";
    EXPECT_EQ(orders[0]->GetOrder()->buyer, 3020);
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->currentPage, 2);

    ASSERT_NO_FATAL_FAILURE(chooseTab(show, CMoocShow::kTabDirectory));
    EXPECT_TRUE(rows<CMoocOrderRec>().empty());
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    EXPECT_EQ(rows<CMoocOrderRec>().size(), 5u) << "the page shown survives switching tabs";
    EXPECT_EQ(orderRequests().size(), 2u) << "and is not asked for again";
}

// Ten orders fill one page and need no bar; the eleventh starts a second page and brings it up.
TEST_F(MoocOrdersScreen, ThePageBarShowsOnlyForTwoPagesOrMore) {
    struct Case {
        int total;
        size_t bars;
    } cases[] = {{10, 0}, {11, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        serveOrders(c.total, 0);
        CMoocShow* show = open();
        ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
        ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
        harness.steps(2);
        EXPECT_EQ(rows<CLCPageNoBar>().size(), c.bars);
        // Closes this detail so that the next case opens a fresh one, which loads its own total.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

TEST_F(MoocOrdersScreen, AnElementWithoutAnIdIsNoRowButCountsInTheTotal) {
    // Three elements: one with id 0, one proper order and a bare number. The number checks that an
    // element which is not an object is passed over without failing the whole reply.
    server.on("POST", "/appframework/order",
              vqtest::jsonReply("{\"result\":0,\"total\":2,\"sum\":19.9,\"data\":[" +
                                OrderObject(0, 3001, 1990) + "," + OrderObject(5, 3002, 1990) + ",7]}"));
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
    harness.steps(2);
    ASSERT_EQ(rows<CMoocOrderRec>().size(), 1u);
    EXPECT_EQ(rows<CMoocOrderRec>()[0]->GetOrder()->buyer, 3002);
    ASSERT_EQ(rows<CMoocOrderSummary>().size(), 1u);
    // The summary shows the server's total of 2, not the single row that was built.
    EXPECT_EQ(rows<CMoocOrderSummary>()[0]->count, 2);
}

// Twelve elements arrive where ten were asked for, and the surplus must not become rows.
TEST_F(MoocOrdersScreen, AReplyListingMoreThanAPageShowsOnePage) {
    std::string data;
    for (int id = 1; id <= 12; ++id)
        data += (data.empty() ? "" : ",") + OrderObject(id, 3000 + id, 100);
    server.on("POST", "/appframework/order",
              vqtest::jsonReply("{\"result\":0,\"total\":12,\"sum\":12,\"data\":[" + data + "]}"));
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
    harness.steps(2);
    EXPECT_EQ(rows<CMoocOrderRec>().size(), 10u);
}

// A refused or unreadable reply shows the failure text, while a total of zero or less counts as an
// empty result. The negative total must also be stored as 0, which the check of ordersTotal
// covers.
TEST_F(MoocOrdersScreen, ReplyStatesShowInTheList) {
    struct Case {
        const char* name;
        std::string reply;
        const char* text;
    } cases[] = {
        {"refused", R"({"result":3,"msg":"no"})", "Failed"},
        {"not JSON", "<html>", "Failed"},
        {"no orders", R"({"result":0,"total":0,"sum":0,"data":[]})", "No orders"},
        {"negative total", R"({"result":0,"total":-4,"data":[]})", "No orders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/appframework/order", vqtest::jsonReply(c.reply));
        // Taken anew for each case, because the list of box texts keeps growing over the test.
        const size_t boxes = dialogs.boxTexts().size();
        CMoocShow* show = open();
        ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
        // Waits for kLoaded or any state ranked after it, since these cases end in failure as well
        // as in success.
        ASSERT_TRUE(
            harness.stepUntil([&] { return show->GetOrdersTab()->ordersState >= CMoocOrdersTab::kLoaded; }));
        harness.steps(2);
        EXPECT_EQ(stateTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(dialogs.boxTexts().size(), boxes) << "a first load fails in the list, without a box";
        EXPECT_TRUE(rows<CLCPageNoBar>().empty());
        EXPECT_EQ(show->GetOrdersTab()->ordersTotal, 0);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

// Unlike a first load, a page change that fails opens a box. The rows of the earlier page must go
// too, leaving just the failure text, and the waiting box must close.
TEST_F(MoocOrdersScreen, AFailedPageChangeShowsTheBoxAndTheFailure) {
    serveOrders(25, 10);
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
    // Set after the first page has loaded, so that the refusal meets the page change alone.
    server.on("POST", "/appframework/order", vqtest::jsonReply(R"({"result":3,"msg":"Not yours"})"));
    const size_t boxes = dialogs.boxTexts().size();
    show->GetOrdersTab()->OnPageEvent(CLCPageNoBar::kEventPageChosen, reinterpret_cast<void*>(intptr_t{1}),
                                      nullptr, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return show->GetOrdersTab()->ordersState == CMoocOrdersTab::kFailed; }));
    harness.steps(2);
    EXPECT_GT(dialogs.boxTexts().size(), boxes);
    EXPECT_EQ(stateTexts(), std::vector<std::string>{"Failed"});
    EXPECT_TRUE(rows<CMoocOrderRec>().empty());
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
}

TEST_F(MoocOrdersScreen, APageOutsideTheCountIsNotAsked) {
    serveOrders(25, 10);
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(show); }));
    // With 25 orders the valid pages are 0 to 2, so -1 and 3 lie just outside on either side. 2^40
    // has its low 32 bits all zero: narrowed to an int before the range check, it would pass as
    // page 0.
    for (intptr_t page : {intptr_t{-1}, intptr_t{3}, intptr_t{1} << 40})
        show->GetOrdersTab()->OnPageEvent(CLCPageNoBar::kEventPageChosen, reinterpret_cast<void*>(page),
                                          nullptr, nullptr);
    harness.steps(3);
    // Still the one request of the first load.
    EXPECT_EQ(orderRequests().size(), 1u);
}

TEST_F(MoocOrdersScreen, NeitherAuthorNorManagerGetsNoOrdersTab) {
    // Changed before the detail opens, so the signed-in teacher 1002 is no longer the author.
    // There is then no tab bar at all, and chooseTab could not be used here.
    course->userId = 1003;
    CMoocShow* show = open();
    EXPECT_EQ(show->GetTabBar(), nullptr);
    EXPECT_EQ(show->GetOrdersTab(), nullptr);
    EXPECT_EQ(rows<CLCUnderBarMenu>().size(), 0u);
}

TEST_F(MoocOrdersScreen, TheTabSaysLoadingUntilTheReplyAndAReplyAfterTheDetailClosedIsDropped) {
    vqtest::CannedReply held = vqtest::jsonReply(PageReply(3, 1, 1));
    // The request reaches the server but its answer waits for release(), which keeps the tab in
    // its loading state for as long as the test needs.
    held.holdUntilReleased = true;
    server.on("POST", "/appframework/order", held);
    CMoocShow* show = open();
    ASSERT_NO_FATAL_FAILURE(chooseOrdersTab(show));
    // Makes sure the request is under way before the detail closes; otherwise there would be no
    // late reply to drop.
    ASSERT_TRUE(server.waitForRequests(1));
    harness.steps(2);
    EXPECT_EQ(stateTexts(), std::vector<std::string>{"Loading"});
    // From here on show is not touched, since closing the scene may have freed it.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    const size_t boxes = dialogs.boxTexts().size();
    server.release();
    // Gives the late reply some frames to arrive, so that an unwanted box would have time to
    // appear.
    harness.steps(5);
    EXPECT_EQ(dialogs.boxTexts().size(), boxes) << "the closed detail's tab hears nothing";
}

}  // namespace
