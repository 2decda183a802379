/*
 * Walks the mall's shelves, book page, cart, address editor and channels as one pupil, comparing
 * what is shown with the platform's cart, favourites and address tables. The first test is one
 * long chain: the cart it fills is reduced, then held up by a missing address, and goes on to the
 * settlement once the address is saved. The second test opens two channels from their headers on
 * the home page and ends on the book page. Dialogs are counted relative to earlier ones, so the
 * order of the steps in the first test matters.
 */
#include "app/shell/vqAppList.h"
#include "app/public/CAreaInfo.h"
#include "engine/core/CCRetained.h"
#include "features/bookmall/address/vqBookMallAddAddressScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/channel/vqBookMallChannelScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The book mall of the student client against the demo platform's shelves, cart and favourites.
class DemoBookMall : public vqtest::DemoBookMallShell {
protected:
    // Read straight from the platform and returned as text, so it can be compared with the copies
    // expected after each tap.
    std::string copiesInCart() {
        return platform.db().selectOne("SELECT count FROM bm_cart WHERE user_id = 2002 AND book_id = 501", {}, "0");
    }
};

// Ben opens the mall, sees its shelves without the bargain channel, opens a book, adds it to his cart up to
// its limit of two and keeps it as a favourite; the server holds the cart and the favourite.
TEST_F(DemoBookMall, APupilBrowsesTheShelvesAndFillsHisCartUpToTheBooksLimit) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    auto* home = running<vqBookMallHomeScene>();
    ASSERT_NE(home, nullptr);
    // Three channels are loaded although two headers are expected below; the third is the bargain
    // channel.
    ASSERT_TRUE(harness.stepUntil([&] { return home->channels().size() == 3; }));
    ASSERT_TRUE(settled());
    std::vector<std::string> shown;
    CLCBase* firstBook = nullptr;
    for (CLCBase* row : rows(home->list())) {
        // Both nodes are required for a row to count as a channel header. Headers get a "# "
        // prefix, which keeps them apart from books in the flat list compared below.
        if (CLCBase* header = row->FindByName("Label_41"); header && row->FindByName("Panel_43"))
            shown.push_back("# " + text(row, "Label_41"));
        // A row holds up to two books; a missing second cell is skipped, as in the row of "Numbers
        // for fun".
        for (const char* cell : {"book_1", "book_2"})
            if (CLCBase* book = row->FindByName(cell)) {
                shown.push_back(text(book, "Label_43") + " " + text(book, "Label_44_0"));
                // Keeps the first book met, which the detail page then identifies as 501.
                firstBook = firstBook ? firstBook : book;
            }
    }
    const std::vector<std::string> expected = {"# New books", "The small fox ¥19.9", "Stars at night ¥25",
                                               "Numbers for fun ¥15", "# Today only", "A year of poems ¥39"};
    EXPECT_EQ(shown, expected) << "two books a row, the bargain channel not on the home page";

    tapNode(firstBook);
    auto* detail = running<vqBookMallDetailScene2>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->product().Id == 501; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(detail->isOnSale());
    EXPECT_EQ(detail->product().LimitBuyNumber, 2);
    CLCBase* addToCart = named("Image_201_0");
    // Each round waits for the platform to hold the new number before the next tap, so two quick
    // taps cannot be mistaken for one. The second round reaches the limit of 2.
    for (const char* copies : {"1", "2"}) {
        tapNode(addToCart);
        ASSERT_TRUE(harness.stepUntil([&] { return copiesInCart() == copies; }));
        ASSERT_TRUE(settled());
    }
    auto* badge = named("Image_39");
    // The number on the badge follows the platform's answer, so it has a wait of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return text(badge, "Label_411") == "2"; }));
    EXPECT_TRUE(badge->isVisible());
    // Later checks count from here: the refusal brings boxes + 1 and the missing address boxes +
    // 2.
    const size_t boxes = dialogs.boxes.size();
    tapNode(addToCart);
    // A fixed number of steps is used because the point is what does not happen: no request starts
    // and the cart stays at 2.
    harness.steps(3);
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << "the third copy is refused on the spot";
    EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@msg_bookmall_2_limitcount"));
    EXPECT_FALSE(dialogs.waitingShown) << "nothing was sent";
    EXPECT_EQ(copiesInCart(), "2");

    auto* favourite = dynamic_cast<CLCCheckButton*>(named("CheckBox_130_0"));
    ASSERT_NE(favourite, nullptr);
    EXPECT_FALSE(favourite->checked);
    tapNode(favourite);
    // The mark is not set at once by the tap; the test waits for it and then finds the row on the
    // platform.
    ASSERT_TRUE(harness.stepUntil([&] { return favourite->checked; }));
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM bm_favourites WHERE user_id = 2002 AND book_id = 501", {}),
              "1");

    // The cart button opens his cart, where he takes one copy back out.
    tapNode(named("CheckBox_92"));
    auto* cart = running<vqBookMallTrolleyScene>();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cart->items().size() == 1; }));
    ASSERT_TRUE(settled());
    // Two copies at ¥19.9 make ¥39.8; after one is taken out the total must fall to ¥19.9.
    EXPECT_EQ(text(named("Panel_69_0"), "Label_60"), "¥39.8");
    tapNode(named("CheckBox_53"));
    // The platform's count and the total on the page are waited for one after the other, since the
    // page may still show the old sum when the row has changed.
    ASSERT_TRUE(harness.stepUntil([&] { return copiesInCart() == "1"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return text(named("Panel_69_0"), "Label_60") == "¥19.9"; }));
    tapNode(named("Panel_58"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == boxes + 2; }));
    EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@msg_bookmall_no_address")) << "Ben has no address yet";

    // He adds one; back in the cart the stock check runs and the settlement is asked for without a tap.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    auto* editor = running<vqBookMallAddAddressScene>();
    ASSERT_NE(editor, nullptr);
    const std::pair<const char*, const char*> typed[] = {
        {"Panel_85", "Ben Pupil"}, {"Panel_85_0", "13900002002"}, {"Panel_85_0_1_3", "2 Park Lane"}};
    // Each row of the form has a field of the same name, so the field is looked up inside its row
    // and not in the whole page.
    for (const auto& [row, value] : typed)
        dynamic_cast<CLCEdit*>(named(row)->FindByName("TextField_62"))->SetText(value);
    tapNode(named("Label_35"));
    // The recording service keeps the place where the editor expects the chosen area. The test
    // takes the part of the area page and fills that place itself.
    ASSERT_NE(mySetup.areaSlot, nullptr);
    cocos2d::CCRetained<CAreaInfo> county(new CAreaInfo());
    // A new cocos2d object starts with one reference of its own. Releasing it leaves the holder as
    // the owner, which keeps the county alive until the test ends.
    county->release();
    county->m_nId = 440106;
    county->m_nProvinceId = 440000;
    county->m_nCityId = 440100;
    county->m_strName = "Tianhe";
    *mySetup.areaSlot = county.get();
    // Ends the area choice, so the editor runs again and can take over the county.
    harness.director().popScene();
    harness.steps(2);
    // Taken before saving, so that the last check can show that neither saving nor the way to the
    // settlement opened another dialog.
    const size_t told = dialogs.boxes.size();
    tapNode(named("Panel_57"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBookMallTrolleyScene>() == cart; }));
    // The three codes are stored separately; joined with the detail they show that province, city
    // and county were not mixed up.
    EXPECT_EQ(platform.db().selectOne("SELECT province || '/' || city || '/' || county || ' ' || detail FROM "
                                      "bm_addresses WHERE user_id = 2002 AND isdefault = 1", {}),
              "440000/440100/440106 2 Park Lane");
    // No tap comes between the return to the cart and this wait: the cart resumes the settlement
    // that the missing address had stopped.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBookMallSettlementScene>() != nullptr; }))
        << "the settlement opens at once";
    EXPECT_EQ(dialogs.boxes.size(), told);
}

// Ben opens the limited-time channel from its header on the home page, sees its book counting down and
// opens it with its buy button; the grid channel lists its books two to a row.
TEST_F(DemoBookMall, APupilOpensTheChannelsFromTheirHeaders) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    auto* home = running<vqBookMallHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->channels().size() == 3; }));
    ASSERT_TRUE(settled());
    // Searches the rows anew on each call, so a header is found again after scrolling or a return
    // to the page; null means no such header is in the list now.
    auto header = [&](const char* name) -> CLCBase* {
        for (CLCBase* row : rows(home->list()))
            if (row->FindByName("Panel_43") && text(row, "Label_41") == name)
                return row;
        return nullptr;
    };

    tapNode(header("New books")->FindByName("Panel_43"));
    auto* grid = running<vqBookMallChannelScene>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return grid->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(grid->limitedTime());
    std::vector<std::string> shown;
    for (CLCBase* row : rows(grid->list()))
        if (CLCBase* left = row->FindByName("book_1"))
            shown.push_back(text(left, "Label_43") +
                            (row->FindByName("book_2") ? " + " + text(row->FindByName("book_2"), "Label_43") : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"The small fox + Stars at night", "Numbers for fun"}));
    // One page held the whole channel, so no further page is asked for.
    EXPECT_FALSE(grid->paging());
    harness.director().popScene();
    harness.steps(2);

    ASSERT_NE(header("Today only"), nullptr);
    // The header is brought to the top before the tap, and looked up once more after the step
    // because scrolling may change the nodes.
    home->list()->ScrollNodeToTop(header("Today only"));
    harness.step();
    tapNode(header("Today only")->FindByName("Panel_43"));
    auto* limited = running<vqBookMallChannelScene>();
    ASSERT_NE(limited, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return limited->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(limited->limitedTime());
    EXPECT_EQ(text(static_cast<CLCBase*>(limited->rootControl), "Label_6"), "Today only");
    ASSERT_EQ(limited->books().size(), 1u);
    // The channel has one book, and its row is the last in the list; the title check below
    // confirms it.
    CLCBase* row = rows(limited->list()).back();
    EXPECT_EQ(text(row, "Label_34_0"), "A year of poems");
    EXPECT_EQ(text(row, "Label_34_2"), "¥39");
    EXPECT_TRUE(row->FindByName("Panel_40")->isVisible()) << "the offer runs until 2099";
    // The countdown depends on the time of the run, so the part is only required to differ from
    // "00".
    EXPECT_NE(text(row, "Label_41_1_2"), "00");
    tapNode(row->FindByName("Button_125"));
    auto* detail = running<vqBookMallDetailScene2>();
    ASSERT_NE(detail, nullptr);
    // The buy button leads to the book's page, where 504 is the poems' id.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->product().Id == 504; }));
}

}  // namespace
