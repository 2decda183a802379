/*
 * Checks the cart at two levels. The first tests call the rules of vqBookMallCart directly with
 * made-up items: stepper states, totals and the stock check. The BookCart tests then open the cart
 * screen on list replies built by Line, press its controls and compare captions, item state and
 * the requests sent. Prices are whole hundredths throughout, and the captions show them divided by
 * 100.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/records/vqBookMallCartItem.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Builds a cart record with only the fields the rules look at. A limit of 0 stands for no purchase
// limit.
vqBookMallCartItem Item(int id, int copies, int price, bool selected, int limit = 0) {
    vqBookMallCartItem item;
    item.Id = id;
    item.CountInCart = copies;
    item.RealPrice = price;
    item.selected = selected;
    item.LimitBuyNumber = limit;
    item.Type = 1;
    return item;
}

// Each row states the buttons expected for a cell just built or for one that has just been
// stepped; increment is used only in the second case.
TEST(BookMallCartRules, SteppersFollowCopiesAndLimits) {
    struct Case {
        bool afterStep;
        int copies;
        int limit;
        int increment;
        bool minus;
        bool plus;
    };
    // Three copies at a limit of 3 turn plus off in both forms, and one copy turns minus off. With
    // a limit of 1, both are off. Fifty copies without a limit turn plus off in a new cell, but
    // not after a step.
    const Case cases[] = {
        {false, 1, 0, 0, false, true},  {false, 3, 3, 0, true, false}, {false, 50, 0, 0, true, false},
        {true, 3, 3, 1, true, false},   {true, 2, 3, -1, true, true},  {true, 1, 3, -1, false, true},
        {true, 1, 1, -1, false, false}, {true, 50, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        const vqBookMallCart::Stepper steps = c.afterStep ? vqBookMallCart::AfterStep(c.copies, c.limit, c.increment)
                                                          : vqBookMallCart::NewCellStepper(c.copies, c.limit);
        EXPECT_EQ(steps.minus, c.minus) << c.afterStep << " " << c.copies << "/" << c.limit;
        EXPECT_EQ(steps.plus, c.plus) << c.afterStep << " " << c.copies << "/" << c.limit;
    }
}

TEST(BookMallCartRules, TotalsAreSummedWideAndNeverNegative) {
    // Only selected lines count: 2 * 1990 + 1 * 2500 = 6480, plus 800 is 7280, less 500 is 6780.
    // The 4 copies of book 3 are left out.
    EXPECT_EQ(vqBookMallCart::Total({Item(1, 2, 1990, true), Item(2, 1, 2500, true), Item(3, 4, 900, false)}, 800,
                                    500),
              6780);
    // Fifty lines of 50 copies at INT_MAX come to about 5.4 * 10^12, far beyond 32 bits. The 50LL
    // keeps the expected value itself from overflowing.
    std::vector<vqBookMallCartItem> dear(50, Item(1, 50, INT_MAX, true));
    EXPECT_EQ(vqBookMallCart::Total(dear, 0, 0), 50LL * 50 * INT_MAX);
    // 300 less a coupon of 500 would be -200; the total stops at 0.
    EXPECT_EQ(vqBookMallCart::Total({Item(1, 1, 300, true)}, 0, 500), 0) << "a coupon above the goods";
    EXPECT_EQ(vqBookMallCart::Total({Item(1, 1, 300, false)}, 0, 0), 0);
}

TEST(BookMallCartRules, TheStockCheckNamesTheSmallestShortStockAndEverySoldOutBook) {
    // The fresh stocks are matched to the items by position, so both lists must have the same
    // order.
    struct Case {
        std::vector<int> fresh;
        bool soldOut;
        int shortStock;
    };
    // Books of 5, 4 and 1 copies, the last one not selected.
    const std::vector<vqBookMallCartItem> items = {Item(1, 5, 100, true), Item(2, 4, 100, true),
                                                   Item(3, 1, 100, false)};
    // Stocks 9 and 3 against 5 and 4 copies leave only book 2 short, hence 3; with 3 and 2 both
    // are short and the smaller stock, 2, is named. Stock equal to the copies is enough and gives
    // -1. Book 3 has stock 0 in each row and never matters, because it is not selected.
    const Case cases[] = {
        {{0, 3, 0}, true, 0}, {{9, 3, 0}, false, 3}, {{3, 2, 0}, false, 2}, {{5, 4, 0}, false, -1},
    };
    for (const Case& c : cases) {
        const vqBookMallCart::StockCheck check = vqBookMallCart::CheckStock(items, c.fresh);
        EXPECT_EQ(check.soldOut, c.soldOut) << c.fresh[0] << "," << c.fresh[1];
        EXPECT_EQ(check.shortStock, c.shortStock) << c.fresh[0] << "," << c.fresh[1];
    }
}

// A cart line of the list reply; a book of type 1 unless extra names another.
std::string Line(int id, int copies, int price, const std::string& extra = R"(,"Type":1)", const char* end = "") {
    // The value of extra is pasted straight after the price, so it must begin with a comma and
    // carry its own Type. The clock of the reply is fixed at 2024-05-01 10:00:00, which makes an
    // end of 2024-04-30 10:00:00 a day past.
    return R"({"Quantity":)" + std::to_string(copies) + R"(,"EndDate":")" + end +
           R"(","NowDate":"2024-05-01 10:00:00","ProductBaseInfo":{"Id":)" + std::to_string(id) +
           R"(,"ProductName":"Book )" + std::to_string(id) + R"(","RealPrice":)" + std::to_string(price) + extra +
           "}}";
}

// Opens the cart screen and finds its parts: rows by book id, the bar at the bottom and the check
// boxes inside either.
class BookCart : public BookMallFixture {
protected:
    // Lines of the list reply; "none" for a reply without "data".
    vqBookMallTrolleyScene* open(const std::string& lines) {
        // The route is registered anew on each call, so one test can open several different carts
        // in turn.
        api.on("GET", "/bookmall/ShoppingCart/GetUserShoppingCart",
               vqtest::jsonReply(R"({"result":0)" + (lines == "none" ? "" : R"(,"data":[)" + lines + "]") + "}"));
        cocos2d::CCScene* scene = vqBookMallTrolleyScene::scene();
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqBookMallTrolleyScene*>(scene->getUserData());
        // The screen is handed out only once the list was asked for and the waiting dialog is
        // gone, so callers can read items and cells at once.
        return api.waitForRequests(1) && settle() ? screen : nullptr;
    }
    // Rows carry the book id as their tag, so the search does not depend on the position in the
    // list. It gives null for a book without a row.
    CLCBase* cell(vqBookMallTrolleyScene* screen, int id) {
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(i)); row && row->getTag() == id)
                return row;
        return nullptr;
    }
    CLCBase* bar() { return CLCBase::AsControl(named("Panel_69_0")); }
    // Passes a null parent through as null, which lets calls be nested; a test that may miss the
    // row should assert it first.
    CLCCheckButton* box(CLCBase* parent, const char* name) {
        return parent ? dynamic_cast<CLCCheckButton*>(parent->FindByName(name)) : nullptr;
    }
};

TEST_F(BookCart, BooksOnSaleStartSelectedAndAnEndedOfferCannotBeChosen) {
    vqBookMallTrolleyScene* screen =
        open(Line(1, 2, 1990) + "," + Line(2, 1, 2500) + "," + Line(3, 1, 900, R"(,"Type":0)", "2024-04-30 10:00:00"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->items().size(), 3u);
    // The caption counts books, not copies: three copies of two books show as "(2)".
    EXPECT_EQ(Text(bar(), "Label_59"), "(2)") << "the settle caption counts the selection";
    // 2 * 1990 + 2500 = 6480; the ended book's 900 is not in it.
    EXPECT_EQ(Text(bar(), "Label_60"), "P64.8");
    CLCBase* ended = cell(screen, 3);
    ASSERT_NE(ended, nullptr);
    EXPECT_TRUE(ended->FindByName("Panel_68")->isVisible());
    EXPECT_FALSE(ended->FindByName("CheckBox_56_0")->isVisible());
    EXPECT_FALSE(ended->FindByName("Panel_104")->isVisible());
    // For the stepper boxes, checked means that the button can be pressed; for the box of a book
    // it means selected.
    EXPECT_FALSE(box(cell(screen, 2), "CheckBox_53")->checked) << "one copy cannot go lower";
    EXPECT_TRUE(box(bar(), "CheckBox_56")->checked);
    // Everything that can be chosen is already selected, so the first tap clears the selection and
    // the second restores it.
    tap("Panel_19");
    EXPECT_EQ(Text(bar(), "Label_60"), "P0") << "nothing selected";
    EXPECT_FALSE(box(cell(screen, 1), "CheckBox_56_0")->checked);
    tap("Panel_19");
    EXPECT_FALSE(screen->items()[2].selected) << "select-all skips the ended offer";
    EXPECT_TRUE(screen->items()[0].selected);
}

// Starts at 2 copies with a limit of 3, so a single step reaches the limit although the stock of 9
// would allow more.
TEST_F(BookCart, TheStepperStaysWithinTheLimitAndCarriesTheBookNotTheControl) {
    api.on("GET", "/bookmall/ShoppingCart/UpdateShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    vqBookMallTrolleyScene* screen = open(Line(7, 2, 1000, R"(,"Type":1,"Stock":9,"LimitBuyNumber":3)"));
    ASSERT_NE(screen, nullptr);
    CLCBase* row = cell(screen, 7);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(box(row, "CheckBox_54")->checked);
    click(box(row, "CheckBox_54"));
    // The count is awaited, not read at once, since it changes only when the server has answered.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->items()[0].CountInCart == 3; }));
    const std::vector<vqtest::RecordedRequest> steps = api.requestsTo("/bookmall/ShoppingCart/UpdateShoppingCart");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].queryValue("productId"), "7");
    // The request carries the change, not the new count: 1, while the cart goes from 2 to 3.
    EXPECT_EQ(steps[0].queryValue("increment"), "1");
    EXPECT_FALSE(box(row, "CheckBox_54")->checked) << "the limit is reached";
    EXPECT_TRUE(box(row, "CheckBox_53")->checked);
    EXPECT_EQ(Text(row, "Label_65"), "3");
    EXPECT_EQ(Text(bar(), "Label_60"), "P30");
    // Plus is now off, so this click must send nothing; a few frames pass to give a wrong request
    // time to show up in the count.
    click(box(row, "CheckBox_54"));
    harness.steps(3);
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/UpdateShoppingCart").size(), 1u) << "plus takes no press now";
}

// A reply without "data" and one with an empty list are different cases: the first shows the
// empty-cart panel and hides the bar, the second keeps the bar with a selection of 0.
TEST_F(BookCart, CartsWithoutLinesAndTooManyLines) {
    vqBookMallTrolleyScene* screen = open("none");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(named("kong")->isVisible()) << "no data: the empty cart";
    EXPECT_FALSE(bar()->isVisible());
    harness.director().popScene();
    harness.step();
    screen = open("");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(named("kong")->isVisible()) << "an empty list";
    EXPECT_EQ(Text(bar(), "Label_59"), "(0)");
    // With no line left unselected, select-all counts as checked even on an empty list.
    EXPECT_TRUE(box(bar(), "CheckBox_56")->checked);
    harness.director().popScene();
    harness.step();
    std::string lines;
    for (int id = 1; id <= 60; ++id)
        lines += (id > 1 ? "," : "") + Line(id, 1, 100);
    screen = open(lines);
    ASSERT_NE(screen, nullptr);
    // The server sends 60 lines, more than the page size asked for, and the screen keeps the first
    // limit of 50.
    EXPECT_EQ(screen->items().size(), 50u);
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/GetUserShoppingCart").back().queryValue("pageSize"), "50");
}

TEST_F(BookCart, SettlingAsksForAnAddressFirstAndChecksTheStock) {
    std::string address = R"({"result":0})";
    // The handler reads address through a reference, so changing the string later changes the next
    // reply without a new route.
    api.on("GET", "/bookmall/GetDefaultUserAddress", [&](const vqtest::RecordedRequest&) { return vqtest::jsonReply(address); });
    vqBookMallTrolleyScene* screen = open(Line(1, 5, 100, R"(,"Type":1,"Stock":3)") + "," + Line(2, 1, 100, R"(,"Type":1,"Stock":0)"));
    ASSERT_NE(screen, nullptr);
    tap("Panel_58");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "no address");
    address = R"({"result":0,"data":{"addressid":"4"}})";
    tap("Panel_58");
    // Book 1 wants 5 copies of a stock of 3 and book 2 has none left; the sold-out message must
    // win over the shortage.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(dialogs.boxes.back().text, "sold out") << "a sold-out book is not hidden by a short one";
    // One request opened the cart and one came from the second tap, so the first tap stopped at
    // the missing address before it looked at the stock.
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/GetUserShoppingCart").size(), 2u) << "the stock check";
}

// Edit mode uses the same check boxes for a separate choice, so the purchase selection has to be
// kept aside and put back. The settle button becomes the remove button meanwhile.
TEST_F(BookCart, EditModeRemovesTheCheckedBooksAndGivesBackTheSelection) {
    api.on("POST", "/bookmall/ShoppingCart/RemoveShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    vqBookMallTrolleyScene* screen =
        open(Line(1, 1, 100) + "," + Line(2, 1, 200) + "," + Line(3, 1, 300, R"(,"Type":0)", "2024-04-30 10:00:00"));
    ASSERT_NE(screen, nullptr);
    click(box(cell(screen, 2), "CheckBox_56_0"));
    EXPECT_EQ(Text(bar(), "Label_60"), "P1") << "book 2 left out before editing";
    tap("Panel_133_0");
    ASSERT_TRUE(screen->isEditing());
    EXPECT_TRUE(cell(screen, 3)->FindByName("CheckBox_56_0")->isVisible()) << "an ended offer can be removed";
    EXPECT_FALSE(box(cell(screen, 1), "CheckBox_56_0")->checked) << "editing starts with nothing checked";
    tap("Panel_58");
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "nothing checked to remove";
    // Books are checked in the order 3, 1, 2 and book 2 is unchecked again, so the body "[1,3]"
    // proves both the list order and the effect of the second click.
    click(box(cell(screen, 3), "CheckBox_56_0"));
    click(box(cell(screen, 1), "CheckBox_56_0"));
    click(box(cell(screen, 2), "CheckBox_56_0"));
    click(box(cell(screen, 2), "CheckBox_56_0"));
    tap("Panel_58");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The lines go only after the confirmation and the server's reply.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->items().size() == 1; }));
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/RemoveShoppingCart").back().body, "[1,3]") << "in list order";
    tap("Panel_133");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(screen->items()[0].selected) << "book 2 was not selected before editing";
    EXPECT_EQ(Text(bar(), "Label_59"), "(0)");

    tap("Panel_133_0");
    // In edit mode select-all checks the books to remove, here the one that is left.
    tap("Panel_19");
    tap("Panel_58");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->items().empty(); }));
    EXPECT_FALSE(screen->isEditing()) << "removing every book ends edit mode";
    EXPECT_TRUE(named("kong")->isVisible());
}

}  // namespace
