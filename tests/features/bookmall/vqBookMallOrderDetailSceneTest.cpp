/*
 * Runs the order detail and parcel tracking screens against canned replies, from the countdown of
 * an unpaid order to cancelling, paying, confirming and buying again. The order calls share one
 * address, so the handler in SetUp picks its answer by the method name in the request and records
 * that name in calls. Tests set order, payList or changeReply before they open the page, then read
 * the list through Cells, Cell and Buttons. Time comes from a fake clock that moves only when a
 * test moves it. The tracking tests use a fixture of their own, since that screen asks a separate
 * service.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/orders/vqBookMallLogisticsInfoScene.h"
#include "features/bookmall/orders/vqBookMallOrderDetailScene.h"
#include "features/bookmall/share/vqBookMallQRScene.h"
#include "testing/RecordingAppEntries.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Seconds of the clock the page reads. It stands at namespace scope because FakeClock is a plain
// function without state; SetUp puts it back to 1000 for each test.
double g_clock = 1000;
double FakeClock() {
    return g_clock;
}

// The defaults agree with each other: two copies at 1990 make 3980, and 800 freight brings that to
// 4780. The total is not worked out again when books or freight change, so a caller has to pass
// one that suits its case. The reply's now_time is fixed at noon on 1 July, and ages of orders
// count from there.
std::string Order(int state, const std::string& created, int books = 1, int freight = 800, int total = 4780,
                  const std::string& number = "BM-7") {
    std::string products;
    for (int i = 0; i < books; ++i)
        products += std::string(i ? "," : "") + R"({"pid":)" + std::to_string(501 + i) +
                    R"(,"name":"Fox","p_price":1990,"num":2})";
    // The address is a JSON text inside a JSON string, which is why its quotes are escaped.
    return R"({"master_no":")" + number + R"(","order_state":)" + std::to_string(state) +
           R"(,"ptype":1,"create_time":")" + created + R"(","now_time":"2027-07-01 12:00:00","freight":)" +
           std::to_string(freight) + R"(,"trade_summary":)" + std::to_string(total) +
           R"(,"address":"{\"name\":\"Chen\",\"phone\":\"13800138003\",\"area\":\"Tianhe \",\"address\":\"1 School Road\"}","simple_product":[)" +
           products + "]}";
}

class OrderDetail : public BookMallFixture {
protected:
    void SetUp() override {
        BookMallFixture::SetUp();
        g_clock = 1000;
        vqBookMallOrderDetailScene::SetClock(FakeClock);
        api.on("POST", "/ordercenter/orderclient.ashx", [this](const vqtest::RecordedRequest& request) {
            vqJson envelope;
            // The args field still carries its URL encoding here and must be decoded before it
            // parses as JSON.
            envelope.parse(vq_url_decode(request.formValue("args")).c_str());
            // Guards calls, which called() reads under the same lock while the test is stepping.
            std::lock_guard<std::mutex> hold(lock);
            const std::string method = envelope.getString("m", "");
            calls.push_back(method);
            if (method == "GetOrder")
                return vqtest::jsonReply(R"({"c":200,"v":{"v1":)" + order + "}}");
            if (method == "GetPayList")
                return vqtest::jsonReply(payList);
            // Whatever is neither GetOrder nor GetPayList ends here, so TreatOrder and
            // UpdateOrderState share one reply.
            return vqtest::jsonReply(changeReply);
        });
    }
    void TearDown() override {
        // Takes FakeClock out again, so that pages opened by later tests don't read this fixture's
        // time.
        vqBookMallOrderDetailScene::SetClock(nullptr);
        BookMallFixture::TearDown();
    }
    // Starts from a fresh bottom scene, so the stack holds two scenes while the page is open and
    // one after it has left. The slot is the int through which the page tells its opener what
    // became of the order, and it may be null. A null result means that the page could not be made
    // or its order didn't arrive.
    vqBookMallOrderDetailScene* open(int* slot = nullptr) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = vqBookMallOrderDetailScene::scene("BM-7", slot, nullptr);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqBookMallOrderDetailScene*>(scene->getUserData());
        return harness.stepUntil([&] { return called("GetOrder"); }) && settle() ? screen : nullptr;
    }
    // A method stays recorded until calls is cleared, so a test that asks about one case has to
    // clear it before that case.
    bool called(const std::string& method) {
        std::lock_guard<std::mutex> hold(lock);
        for (const std::string& call : calls)
            if (call == method)
                return true;
        return false;
    }
    // The list's cells by template name ("" for a spacer).
    static std::vector<std::string> Cells(vqBookMallOrderDetailScene* screen) {
        std::vector<std::string> names;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
            CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i));
            names.push_back(cell ? cell->name : "");
        }
        return names;
    }
    // Finds the first cell of that name. Names such as Panel_fg occur several times, so only a
    // name used once picks out a certain cell; a missing one gives null.
    static CLCBase* Cell(vqBookMallOrderDetailScene* screen, const std::string& name) {
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i)); cell && cell->name == name)
                return cell;
        return nullptr;
    }
    // Reads the visible buttons from left to right, as in "[Cancel][Pay]". The result is empty
    // both when the cell is missing and when it shows no button, so a test that cares must look
    // for Panel_37 itself.
    static std::string Buttons(vqBookMallOrderDetailScene* screen) {
        CLCBase* cell = Cell(screen, "Panel_37");
        std::string shown;
        for (const char* name : {"CheckBox_cancel", "CheckBox_pay"})
            if (CLCBase* button = cell ? cell->FindByName(name) : nullptr; button && button->isVisible())
                shown += "[" + Text(button, "Label_40") + "]";
        return shown;
    }
    // A second of the monotonic clock and of the engine's.
    void tick() {
        g_clock += 1;
        // Slightly more than a second, so that a timer of one second comes due in each tick. The
        // extra tenth doesn't add up in the time shown, which follows g_clock.
        harness.advance(1.1f);
    }

    std::mutex lock;
    std::vector<std::string> calls;
    std::string order = Order(1, "2027-07-01 11:00:00");
    std::string payList = R"({"c":200,"v":{"v1":[]}})";
    std::string changeReply = R"({"c":200,"v":{"v1":1}})";
};

TEST_F(OrderDetail, TheTimeLeftToPayRunsFromTheDeadlineAndEndsThePage) {
    struct Case {
        const char* created;
        const char* shown;
        int ticksToExpire;
    };
    // The deadline lies 24 hours after creation. At noon on 1 July, an order made the day before
    // at 12:00:30 has 30 seconds left and one made at 12:00:00 has none. One made at 10:58:59 the
    // same day is 1:01:01 old, which leaves 22:58:59. A tick count of 0 means expired on arrival,
    // and -1 picks the case of the covered page.
    const Case cases[] = {
        {"2027-06-30 12:00:30", "0:0:30", 31},
        {"2027-06-30 12:00:00", "(none)", 0},
        {"2027-07-01 10:58:59", "22:58:59", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        order = Order(1, c.created);
        dialogs.boxes.clear();
        vqBookMallOrderDetailScene* screen = open();
        ASSERT_NE(screen, nullptr);
        if (c.ticksToExpire == 0) {
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_order_over_time");
            EXPECT_TRUE(Cells(screen).empty()) << "an expired order leaves the page empty";
            dialogs.press(vqtest::DialogAnswer::Ok);
            harness.steps(2);
            EXPECT_EQ(harness.director().getSceneStackCount(), 1);
            continue;
        }
        EXPECT_EQ(Text(Cell(screen, "Panel_address_state"), "Label_time"), c.shown);
        if (c.ticksToExpire < 0) {
            // Covered by another screen for ten minutes: its timers stand still, the deadline does not.
            harness.director().pushScene(cocos2d::CCScene::create());
            harness.step();
            // The clock jumps ten minutes while the engine advances two seconds. A countdown that
            // merely counted its timer calls would still show about 22:58 afterwards, and not
            // 22:48:59.
            g_clock += 600;
            harness.advance(2);
            harness.director().popScene();
            harness.steps(2);
            EXPECT_EQ(Text(Cell(screen, "Panel_address_state"), "Label_time"), "22:48:59");
            harness.director().popScene();
            harness.steps(2);
            continue;
        }
        // Makes 30 ticks, which brings 0:0:30 down to 0:0:0. The page must still be quiet at zero;
        // the box belongs to the 31st tick.
        for (int i = 1; i < c.ticksToExpire; ++i)
            tick();
        EXPECT_EQ(Text(Cell(screen, "Panel_address_state"), "Label_time"), "0:0:0");
        EXPECT_TRUE(dialogs.boxes.empty());
        tick();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_order_over_time");
        // One tick more, to see that no second box is opened over the first.
        tick();
        EXPECT_EQ(dialogs.boxes.size(), 1u) << "the countdown stops once it ran out";
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.steps(2);
        EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    }
}

TEST_F(OrderDetail, EachStateShowsItsCellsPricesAndActions) {
    struct Case {
        int centreState;
        int freight;
        int total;
        std::vector<std::string> head;
        const char* buttons;
        const char* goods;
        const char* freightText;
        bool asksPayments;
    };
    const std::vector<std::string> unpaidHead = {"Panel_address_state", "Panel_address", "Panel_fg",
                                                 "Panel_order_information2", "Panel_fg"};
    const std::vector<std::string> paidHead = {"Panel_address_state", "Panel_address", "Panel_fg",
                                               "Panel_order_information1", "Panel_fg"};
    // The price of the goods is the total less the freight, not a sum over the books: 3500 - 500
    // shows as P30 although two copies at 1990 would make P39.8. Zero freight reads "free". States
    // 8 and 7 have the paid head and ask for the payments, while state 11 has neither a head nor
    // actions.
    const Case cases[] = {
        {1, 0, 3980, unpaidHead, "[Cancel][Pay]", "P39.8", "free", false},
        {8, 500, 3500, paidHead, "[Track parcel][Received]", "P30", "P5", true},
        {7, 800, 4780, paidHead, "[Track parcel]", "P39.8", "P8", true},
        {10, 800, 4780, unpaidHead, "[Buy again]", "P39.8", "P8", false},
        {11, 800, 4780, {}, "(no actions)", "P39.8", "P8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreState);
        calls.clear();
        order = Order(c.centreState, "2027-07-01 11:00:00", 1, c.freight, c.total);
        vqBookMallOrderDetailScene* screen = open();
        ASSERT_NE(screen, nullptr);
        // The expected list is put together in display order: the head of the state, the fixed
        // middle, the action cell if there are actions, and the tail, where "" stands for a
        // spacer.
        std::vector<std::string> expected = c.head;
        for (const char* name : {"Panel_m2", "Panel_fg", "Panel_price", "Panel_m5"})
            expected.push_back(name);
        if (std::string(c.buttons) != "(no actions)")
            expected.push_back("Panel_37");
        for (const char* name : {"Panel_fg", "", "Image_14", ""})
            expected.push_back(name);
        EXPECT_EQ(Cells(screen), expected);
        // A missing action cell gets a text of its own, since Buttons alone would return an empty
        // string for it as well as for a cell with no visible button.
        EXPECT_EQ(Cell(screen, "Panel_37") ? Buttons(screen) : "(no actions)", c.buttons);
        EXPECT_EQ(Text(Cell(screen, "Panel_price"), "Label_price2"), c.goods);
        EXPECT_EQ(Text(Cell(screen, "Panel_price"), "Label_price1"), c.freightText);
        EXPECT_EQ(called("GetPayList"), c.asksPayments);
        // Without a head there is no address cell to read.
        if (!c.head.empty()) {
            EXPECT_EQ(Text(Cell(screen, "Panel_address"), "Label_name"), "Chen 13800138003");
            EXPECT_EQ(Text(Cell(screen, "Panel_address"), "Label_address"), "to Tianhe 1 School Road");
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(OrderDetail, OnlyAPaidRecordFillsThePaymentLine) {
    struct Case {
        const char* records;
        const char* time;
        const char* kind;
    };
    // The first record has a type and a time, but its pay_state is 1, so both lines keep just
    // their prefixes. In the second case that kind of record comes first and has to be passed over
    // for the one with pay_state 2.
    const Case cases[] = {
        {R"([{"pay_state":1,"pay_type":1,"deal_time":"2027-07-01 11:30:00"}])", "paid ", "by "},
        {R"([{"pay_state":1,"pay_type":2},{"pay_state":2,"pay_type":1,"deal_time":"2027-07-01 11:30:00"}])",
         "paid 2027-07-01 11:30:00", "by coins"},
    };
    for (const Case& c : cases) {
        payList = std::string(R"({"c":200,"v":{"v1":)") + c.records + "}}";
        order = Order(8, "2027-07-01 11:00:00");
        vqBookMallOrderDetailScene* screen = open();
        ASSERT_NE(screen, nullptr);
        // The payments are asked for separately from the order that open() waits for, so they need
        // a wait of their own.
        ASSERT_TRUE(harness.stepUntil([&] { return called("GetPayList"); }) && settle());
        harness.steps(2);
        CLCBase* info = Cell(screen, "Panel_order_information1");
        EXPECT_EQ(Text(info, "Label_order_time2"), c.time) << c.records;
        EXPECT_EQ(Text(info, "Label_order_time2_1"), c.kind) << c.records;
        EXPECT_EQ(Text(info, "Label_order_number2"), "no BM-7");
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(OrderDetail, TheShareEntrySharesOneBookOrSeveral) {
    // The parameter's name changes with the number of books: 501 alone goes out as bookid, while
    // 501 and 502 go out as bookids, joined by "_,".
    for (int books : {1, 2}) {
        order = Order(8, "2027-07-01 11:00:00", books);
        vqBookMallOrderDetailScene* screen = open();
        ASSERT_NE(screen, nullptr);
        const std::string link = screen->shareLink();
        EXPECT_NE(link.find(books == 1 ? "?bookid=501&" : "?bookids=501_,502&"), std::string::npos) << link;
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(OrderDetail, AnotherOrderInTheReplyIsNotShown) {
    // The page was opened for BM-7 and gets BM-8, so it must refuse the reply, leave its list
    // empty and close once the message is confirmed.
    order = Order(1, "2027-07-01 11:00:00", 1, 800, 4780, "BM-8");
    vqBookMallOrderDetailScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@vorin_getorderinfo_fail");
    EXPECT_TRUE(Cells(screen).empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

TEST_F(OrderDetail, CancelConfirmPayAndTrackTellTheListWhatBecameOfTheOrder) {
    struct Case {
        int centreState;
        int action;
        int side;
        const char* reply;
        const char* method;
        int slot;
        const char* box;
        bool leaves;
    };
    using Detail = vqBookMallOrderDetailScene;
    // Success writes the slot, 4 after cancelling and 2 after confirming receipt, and the page
    // leaves. A failure keeps the slot at 0 and the page open. In the second case the call itself
    // succeeds with code 200 but v1 is 0, so it counts as refused and the reply's own text is
    // shown.
    const Case cases[] = {
        {1, Detail::kPayOrCancel, 1, R"({"c":200,"v":{"v1":1}})", "TreatOrder", 4, nullptr, true},
        {1, Detail::kPayOrCancel, 1, R"({"c":200,"v":{"v1":0},"msg":"Paid already."})", "TreatOrder", 0,
         "Paid already.", false},
        {8, Detail::kTrackOrConfirm, 2, R"({"c":200,"v":{"v1":1}})", "UpdateOrderState", 2,
         "@msg_bookmall_update_order_success", true},
        {8, Detail::kTrackOrConfirm, 2, R"({"c":500})", "UpdateOrderState", 0, "@msg_bookmall_update_order_fail",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        dialogs.boxes.clear();
        calls.clear();
        changeReply = c.reply;
        order = Order(c.centreState, "2027-07-01 11:00:00");
        int slot = 0;
        vqBookMallOrderDetailScene* screen = open(&slot);
        ASSERT_NE(screen, nullptr);
        screen->onOrderAction(c.action, c.side);
        // Only the question is up at this point; the request goes out after OK. That is why a case
        // with a message expects two boxes in all.
        ASSERT_EQ(dialogs.boxes.size(), 1u) << "asked first";
        dialogs.press(vqtest::DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] { return called(c.method); }) && settle());
        harness.steps(2);
        EXPECT_EQ(slot, c.slot);
        if (c.box) {
            ASSERT_EQ(dialogs.boxes.size(), 2u);
            EXPECT_EQ(dialogs.boxes.back().text, c.box);
            dialogs.press(vqtest::DialogAnswer::Ok);
            harness.steps(2);
        }
        // One scene is left when the page has closed itself, two when it still stands on the
        // bottom scene.
        EXPECT_EQ(harness.director().getSceneStackCount(), c.leaves ? 1 : 2);
        if (!c.leaves) {
            harness.director().popScene();
            harness.steps(2);
        }
    }

    // Records the calls that would open the payment, so the test can look at what was passed on
    // without a payment screen.
    vqtest::RecordingAppEntries payment({1048});
    order = Order(1, "2027-07-01 11:00:00");
    int slot = 0;
    vqBookMallOrderDetailScene* screen = open(&slot);
    ASSERT_NE(screen, nullptr);
    screen->onOrderAction(Detail::kPayOrCancel, 2);
    ASSERT_EQ(payment.calls.size(), 1u);
    EXPECT_EQ(payment.calls[0].entry.text, "BM-7");
    EXPECT_EQ(payment.calls[0].entry.numbers, std::vector<int>{1}) << "the payment closes the detail with itself";
    // The payment gets the very pointer the detail was given, so both write to the opener's int.
    EXPECT_EQ(payment.calls[0].entry.statusSlot, &slot);
    EXPECT_EQ(slot, 1);
    harness.director().popScene();
    harness.steps(2);

    // Buying again: one book opens it; several without a tab host have nowhere to go.
    for (int books : {2, 1}) {
        order = Order(2, "2027-07-01 11:00:00", books);
        screen = open();
        ASSERT_NE(screen, nullptr);
        const int depth = harness.director().getSceneStackCount();
        screen->onOrderAction(Detail::kBuyFinished, 2);
        harness.steps(2);
        EXPECT_EQ(harness.director().getSceneStackCount(), books == 1 ? depth + 1 : depth) << books;
        if (books == 1)
            harness.director().popScene();
        harness.director().popScene();
        harness.steps(2);
    }

    order = Order(7, "2027-07-01 11:00:00");
    screen = open();
    ASSERT_NE(screen, nullptr);
    // Side 1 is the tracking button; side 2 in the cases above confirmed receipt.
    screen->onOrderAction(Detail::kTrackOrConfirm, 1);
    harness.steps(2);
    EXPECT_NE(dynamic_cast<vqBookMallLogisticsInfoScene*>(
                  static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData())),
              nullptr);
}

class Tracking : public BookMallFixture {
protected:
    // Returns without waiting for an answer, because an empty order number sends no request; tests
    // that expect one wait for it themselves.
    vqBookMallLogisticsInfoScene* open(const std::string& orderNo) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = vqBookMallLogisticsInfoScene::scene(orderNo);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqBookMallLogisticsInfoScene*>(scene->getUserData());
    }
    std::vector<std::string> asked() {
        std::vector<std::string> queries;
        for (const vqtest::RecordedRequest& request : api.requests())
            if (request.path == "/bookmall/GetOrderLogistics")
                queries.push_back(request.query);
        return queries;
    }
    // An event prints as its text and a mark, "*" when its Image_46 is visible and "." when not.
    // Other controls print their names, so the end cell shows up as Panel_53.
    static std::vector<std::string> Rows(vqBookMallLogisticsInfoScene* screen) {
        std::vector<std::string> rows;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
            CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i));
            if (cell && cell->name == "Panel_75")
                rows.push_back(Text(cell, "Label_49_0") + "|" + (cell->FindByName("Image_46")->isVisible() ? "*" : "."));
            else if (cell)
                rows.push_back(cell->name);
        }
        return rows;
    }
};

TEST_F(Tracking, TheEventsStandNewestFirstAboveTheEndCell) {
    struct Case {
        const char* reply;
        std::vector<std::string> rows;
        bool emptyLabel;
        bool box;
    };
    // An empty data array still gives the end cell, while a reply without data gives no cells and
    // the empty label. A result other than 0 adds a message box. The bare 7 among the events is no
    // object and must be dropped without harm to the two before it.
    const Case cases[] = {
        {R"({"result":0,"data":[]})", {"Panel_53"}, false, false},
        {R"({"result":0,"data":[{"Context":"Out","Date":"2027-07-01"},{"Context":"Left"},7]})",
         {"Out|*", "Left|.", "Panel_53"}, false, false},
        {R"({"result":0})", {}, true, false},
        {R"({"result":3,"msg":"No such parcel."})", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        dialogs.boxes.clear();
        api.on("GET", "/bookmall/GetOrderLogistics", vqtest::jsonReply(c.reply));
        // Requests pile up over the cases, so a new one is recognised by the count growing past
        // this value.
        const size_t before = asked().size();
        vqBookMallLogisticsInfoScene* screen = open("BM 7&8");
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return asked().size() > before; }) && settle());
        harness.steps(2);
        // A space becomes "+" and "&" becomes "%26"; a raw "&" would end the value at "BM 7" and
        // start another parameter.
        EXPECT_EQ(asked().back(), "orderNo=BM+7%268") << "the number encoded on its own";
        EXPECT_EQ(Rows(screen), c.rows);
        EXPECT_EQ(screen->emptyLabel()->isVisible(), c.emptyLabel);
        EXPECT_EQ(!dialogs.boxes.empty(), c.box);
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(Tracking, WithoutAnOrderNumberNothingIsAsked) {
    vqBookMallLogisticsInfoScene* screen = open("");
    ASSERT_NE(screen, nullptr);
    // Gives a request the chance to go out, so that finding none afterwards means something.
    harness.steps(3);
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_TRUE(asked().empty());
}

}  // namespace
