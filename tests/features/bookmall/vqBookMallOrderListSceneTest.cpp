/*
 * Runs the order list screen against a canned order centre and checks what it asks for, lists and
 * offers. The fixture's handler decodes each request, logs it in calls and answers from pages,
 * pageCount, held and changeReply, so a test fills those in before it triggers the request. A test
 * then opens a tab, steps the harness until the replies have been worked in, and compares the log,
 * the listed orders and the dialogs. The log is shared with the handler and guarded by lock, which
 * callCount takes as well.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"
#include "testing/RecordingAppEntries.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Builds one order in the order centre's form, with product ids counting up from 500. The state
// passed in is the centre's, so the screen may show another: state 3 is listed as 1.
std::string Order(const std::string& number, int state, int ptype = 1, int books = 1) {
    std::string products;
    for (int i = 0; i < books; ++i)
        products += std::string(i ? "," : "") + R"({"pid":)" + std::to_string(500 + i) + R"(,"name":"Book","num":1})";
    return R"({"master_no":")" + number + R"(","order_state":)" + std::to_string(state) + R"(,"ptype":)" +
           std::to_string(ptype) + R"(,"trade_summary":2500,"simple_product":[)" + products + "]}";
}

class OrderList : public BookMallFixture {
protected:
    // The base class sets up first, and only then is the order centre's reply registered on api.
    void SetUp() override {
        BookMallFixture::SetUp();
        api.on("POST", "/ordercenter/orderclient.ashx", [this](const vqtest::RecordedRequest& request) {
            // The envelope arrives URL-encoded in the form value args; m names the method and v
            // holds its parameters. A request without v is logged with an empty text.
            vqJson envelope;
            envelope.parse(vq_url_decode(request.formValue("args")).c_str());
            vqJson* v = envelope.getObject("v", false);
            std::lock_guard<std::mutex> hold(lock);
            const std::string method = envelope.getString("m", "");
            std::string text;
            if (v)
                v->toString(&text);
            calls.push_back(method + " " + text);
            // Whatever is not a list request counts as a change to an order and gets the reply the
            // test chose.
            if (method != "GetOrderList")
                return vqtest::jsonReply(changeReply);
            // The member v6 carries the state asked for. For a state the test gave no page,
            // operator[] yields an empty text, which makes a well-formed reply with an empty order
            // array.
            const int state = v ? v->getInt("v6", -1) : -1;
            vqtest::CannedReply reply = vqtest::jsonReply(
                R"({"c":200,"v":{"v1":[)" + pages[state] + R"(],"v2":)" + std::to_string(pageCount) + "}}");
            // Having the state as a key is what holds the reply back; the bool stored under it is
            // not read.
            reply.holdUntilReleased = held.count(state) > 0;
            return reply;
        });
    }
    // Pushes the scene and steps once, then takes the screen from the scene's user data. The cast
    // is unchecked, so the user data must be the screen's own pointer. Returns null when no scene
    // was made.
    vqBookMallOrderListScene* open(int tab, vqBookMallTabHost* host = nullptr) {
        cocos2d::CCScene* scene = vqBookMallOrderListScene::scene(tab, host);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqBookMallOrderListScene*>(scene->getUserData());
    }
    size_t callCount() {
        std::lock_guard<std::mutex> hold(lock);
        return calls.size();
    }
    // Gives number and shown state, after mapping: an order BM-2 sent with state 3 reads BM-2:1.
    std::vector<std::string> shownOrders(vqBookMallOrderListScene* screen) {
        std::vector<std::string> shown;
        for (const vqBookMallOrderInfo& order : screen->orders())
            shown.push_back(order.master_no + ":" + std::to_string(order.order_state));
        return shown;
    }
    // The buttons of an order's action row, "" when it has none.
    std::string buttons(vqBookMallOrderListScene* screen, size_t index) {
        // A cell belongs to the order if its tag equals the index and it has a CheckBox_pay; other
        // cells with the same tag are passed over. Hidden buttons are left out, and cancel comes
        // before pay whatever their place on screen.
        for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
            CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i));
            if (!cell || cell->getTag() != static_cast<int>(index) || !cell->FindByName("CheckBox_pay"))
                continue;
            std::string shown;
            for (const char* name : {"CheckBox_cancel", "CheckBox_pay"})
                if (CLCBase* button = cell->FindByName(name); button->isVisible())
                    shown += "[" + Text(button, "Label_40") + "]";
            return shown;
        }
        return "";
    }

    std::mutex lock;
    // One entry per request: the method, a space, then the JSON text of v. Tests cut at that space
    // or search the text.
    std::vector<std::string> calls;
    // Maps an order centre state to the comma-separated orders sent for it, without the array
    // brackets.
    std::map<int, std::string> pages;
    std::map<int, bool> held;
    // Sent as v2 with every list reply; the screen stops asking once it has reached this page.
    int pageCount = 1;
    std::string changeReply = R"({"c":200,"v":{"v1":1}})";
};

TEST_F(OrderList, ATabAsksForEachOfItsStatesAndShowsAnOrderOnce) {
    // BM-2 is sent for state 1 and again for state 3, so it must be merged into one row. BM-3 has
    // state 8 with ptype 2, a pair the list refuses. Four orders sent thus leave two shown.
    pages[1] = Order("BM-1", 1) + "," + Order("BM-2", 3);
    pages[3] = Order("BM-2", 3);
    pages[5] = Order("BM-3", 8, 2);
    vqBookMallOrderListScene* screen = open(1);
    ASSERT_NE(screen, nullptr);
    // Waits for the page number and the waiting display too, since the count of requests rises
    // before their replies have been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 3 && screen->page() == 1 && !dialogs.waitingShown; }));
    harness.steps(3);
    std::vector<std::string> asked;
    // Cuts the text before v8, so that member and what follows it are not compared. The entries
    // are sorted because the order in which the requests arrive is not part of the check.
    for (const std::string& call : calls)
        asked.push_back(call.substr(0, call.find(R"(,"v8")")));
    std::sort(asked.begin(), asked.end());
    const std::string common = R"(GetOrderList {"v1":2002,"v2":1165,"v3":1,"v4":12,"v5":1,"v6":)";
    EXPECT_EQ(asked, (std::vector<std::string>{common + R"(1,"v7":"1970-01-01 00:00:00")",
                                                common + R"(3,"v7":"1970-01-01 00:00:00")",
                                                common + R"(5,"v7":"1970-01-01 00:00:00")"}));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->orders().size() == 2; }));
    std::vector<std::string> shown = shownOrders(screen);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"BM-1:1", "BM-2:1"}))
        << "shown once; a state 8 order of another kind is not listed";
    EXPECT_EQ(buttons(screen, 0), "[Cancel][Pay]");
    EXPECT_EQ(buttons(screen, 1), "[Cancel][Pay]");
    const size_t sent = callCount();
    // Fires the event the list view sends at its end. Page 1 of 1 is loaded, so no request may
    // follow.
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    EXPECT_EQ(callCount(), sent) << "after the last page nothing is asked";
}

TEST_F(OrderList, TheEndOfTheListAsksForTheNextPageOfTheSameStates) {
    pageCount = 2;
    pages[2] = Order("BM-1", 2);
    pages[6] = Order("BM-2", 6);
    vqBookMallOrderListScene* screen = open(3);
    ASSERT_NE(screen, nullptr);
    // Three states are asked for but only two have a page here; the empty third must not keep the
    // tab from finishing.
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 3 && screen->orders().size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->page() == 1 && !dialogs.waitingShown; }));
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 6; }));
    // The first three entries belong to page 1, so the entries from index 3 on are the second
    // round, and v3 is the page number.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_NE(calls[i].find(R"("v3":2)"), std::string::npos) << calls[i];
    ASSERT_TRUE(harness.stepUntil([&] { return screen->page() == 2; }));
    EXPECT_EQ(screen->orders().size(), 2u) << "the same orders again are not listed twice";
    const size_t boxes = dialogs.boxes.size();
    // The index equals the size, one past the last order, which the screen has to check before
    // reading the order.
    screen->onOrderAction(vqBookMallOrderListScene::kPayOrCancel, 1, screen->orders().size());
    EXPECT_EQ(dialogs.boxes.size(), boxes) << "an order past the list does nothing";
}

TEST_F(OrderList, APageCountOfZeroStopsThePaging) {
    pageCount = 0;
    // The reply does carry an order, yet with a page count of 0 the list stays empty and its end
    // asks for nothing.
    pages[0] = Order("BM-1", 1);
    vqBookMallOrderListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 1 && !dialogs.waitingShown; }));
    harness.steps(3);
    EXPECT_TRUE(screen->orders().empty());
    EXPECT_EQ(screen->pageCount(), 0);
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    EXPECT_EQ(callCount(), 1u);
}

// A tab left while its replies are on their way: they add nothing to the tab shown now.
TEST_F(OrderList, RepliesOfATabLeftAreDropped) {
    pages[1] = Order("BM-1", 1);
    pages[4] = Order("BM-4", 4);
    // Only the reply for state 1 is held; the other two requests of the tab are answered at once.
    held[1] = true;
    vqBookMallOrderListScene* screen = open(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 3; }));
    screen->chooseTab(4);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->orders().size() == 1; }));
    // Counted before the release, so the wait below ends only after a further hide. Without it the
    // list could be compared before the late reply had arrived, and the test would pass for the
    // wrong reason.
    const int hides = dialogs.waitingHides;
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.waitingHides > hides; }));
    harness.steps(3);
    EXPECT_EQ(shownOrders(screen), std::vector<std::string>{"BM-4:4"});
    EXPECT_EQ(buttons(screen, 0), "") << "without a tab host a cancelled order offers nothing";
}

TEST_F(OrderList, ActionsPayCancelAndConfirmOnlyWhatTheOrderCentreAccepts) {
    // The rows are shown with states 1, 6 and 3. The last holds three books, which matters for
    // buying again.
    pages[0] = Order("BM-1", 1) + "," + Order("BM-6", 8) + "," + Order("BM-3", 2, 1, 3);
    vqtest::RecordingAppEntries payment({1048});
    vqBookMallOrderListScene* screen = open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->orders().size() == 3; }));
    EXPECT_EQ(buttons(screen, 1), "[Track parcel][Received]");
    EXPECT_EQ(buttons(screen, 2), "[Buy again]");

    // The second argument picks the button: 2 pays here, while the cases below use 1 to cancel the
    // same order.
    screen->onOrderAction(vqBookMallOrderListScene::kPayOrCancel, 2, 0);
    ASSERT_EQ(payment.calls.size(), 1u);
    EXPECT_EQ(payment.calls[0].entry.text, "BM-1");
    EXPECT_EQ(payment.calls[0].entry.numbers, std::vector<int>{1}) << "the payment closes the list with itself";
    harness.director().popScene();
    harness.steps(2);

    const int under = harness.director().getSceneStackCount();
    screen->onOrderAction(vqBookMallOrderListScene::kBuyFinished, 2, 2);
    harness.steps(2);
    EXPECT_EQ(harness.director().getSceneStackCount(), under) << "three books and no tab host: nothing opens";

    struct Case {
        int action;
        const char* reply;
        bool reloads;
        const char* method;
    };
    const Case cases[] = {
        {vqBookMallOrderListScene::kPayOrCancel, R"({"c":200,"v":{"v1":0},"msg":"Paid already."})", false,
         "TreatOrder"},
        {vqBookMallOrderListScene::kPayOrCancel, R"({"c":200,"v":{"v1":1}})", true, "TreatOrder"},
        {vqBookMallOrderListScene::kTrackOrConfirm, R"({"c":600})", false, "UpdateOrderState"},
    };
    // Each round cancels BM-1 or confirms BM-6. One box asks first; after OK the change is sent,
    // and then either the list is asked for again or a second box reports the refusal. A reply
    // with c 200 can still refuse, through v1 being 0.
    for (const Case& c : cases) {
        changeReply = c.reply;
        const size_t boxes = dialogs.boxes.size();
        const size_t sent = callCount();
        screen->onOrderAction(c.action, c.action == vqBookMallOrderListScene::kPayOrCancel ? 1 : 2,
                    c.action == vqBookMallOrderListScene::kPayOrCancel ? 0 : 1);
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << "asked first";
        dialogs.press(vqtest::DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] { return callCount() > sent && !dialogs.waitingShown; })) << c.reply;
        harness.steps(3);
        // The count taken before the action is the index of the first new request, so this entry
        // is the change itself and a further one is the reload.
        EXPECT_EQ(calls[sent].substr(0, calls[sent].find(' ')), c.method);
        EXPECT_EQ(callCount() > sent + 1, c.reloads) << c.reply;
        EXPECT_EQ(dialogs.boxes.size() > boxes + 1, !c.reloads) << c.reply;
        // The next round uses row indexes again, so the three orders must be back first.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->orders().size() == 3; }));
    }
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_update_order_fail");
}

TEST_F(OrderList, TheTabHostCountsTheListWhileItLives) {
    vqBookMallTabHost* host = vqBookMallTabHost::OfSession();
    ASSERT_NE(host, nullptr);
    const int before = host->pushedCount;
    ASSERT_NE(open(0, host), nullptr);
    EXPECT_EQ(host->pushedCount, before + 1);
    // Lets the list request finish before the scene is popped, so the count is checked with no
    // reply outstanding.
    ASSERT_TRUE(harness.stepUntil([&] { return callCount() == 1 && !dialogs.waitingShown; }));
    harness.director().popScene();
    harness.steps(3);
    EXPECT_EQ(host->pushedCount, before);
}

}  // namespace
