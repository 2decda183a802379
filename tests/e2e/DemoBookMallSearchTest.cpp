/*
 * Searches the mall from its home page, first through all books with sorting and then by a typed
 * keyword, and ends in the cart with the book found. Two result pages of the same class take part:
 * the one listing all books has four sort tabs, the keyword one has two. Each change of sorting
 * reloads the list, so the test waits for the new mode and the loaded page together before reading
 * rows. What the client shows is checked against the cart table and the saved settings file.
 */
#include "app/public/vqAppFolders.h"
#include "app/shell/vqAppList.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/search/vqBookMallSearchResultScene.h"
#include "features/bookmall/search/vqBookMallSearchScene.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The book search of the student client against the demo platform's shelves and cart.
class DemoBookMallSearch : public vqtest::DemoBookMallShell {
protected:
    // Joins name and price per row, for example "The small fox ¥19.9", so one comparison covers
    // both labels and the order.
    std::vector<std::string> listed(vqBookMallSearchResultScene* results) {
        std::vector<std::string> names;
        for (CLCBase* row : rows(results->list()))
            names.push_back(text(row, "Label_34_0") + " " + text(row, "Label_34"));
        return names;
    }
};

// Ben opens all books from the mall's search button, sorts them by price, then searches "the" and puts the
// book found into his cart from its row: the server holds it, the cart button counts it and the keyword is
// kept in his settings.
TEST_F(DemoBookMallSearch, APupilSearchesTheMallAndPutsTheBookFoundIntoHisCart) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    auto* home = running<vqBookMallHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->channels().size() == 3; }));
    ASSERT_TRUE(settled());

    tapNode(named("Button_25"));
    auto* all = running<vqBookMallSearchResultScene>();
    ASSERT_NE(all, nullptr) << "the search button lists all books";
    ASSERT_TRUE(harness.stepUntil([&] { return all->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(all->sortTabs().size(), 4u);
    EXPECT_EQ(listed(all).front(), "The small fox ¥19.9");
    EXPECT_EQ(all->products().size(), 5u);
    // The fourth tab sorts by price.
    tapNode(all->sortTabs()[3]);
    // One page was already loaded before the tap, so the page count alone could be met by the old
    // list; the sort mode is required with it.
    ASSERT_TRUE(harness.stepUntil([&] { return all->sortMode() == 4 && all->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(all).front(), "Numbers for fun ¥15") << "cheapest first";
    // A second tap on the same tab turns the direction round: the price order becomes 0, and the
    // first row goes from ¥15 to ¥69.
    tapNode(all->sortTabs()[3]);
    ASSERT_TRUE(harness.stepUntil([&] { return all->priceOrder() == 0 && all->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(listed(all).front(), "Bargain atlas ¥69") << "dearest first";

    tapNode(named("Button_40"));
    harness.steps(2);
    auto* search = running<vqBookMallSearchScene>();
    ASSERT_NE(search, nullptr);
    // The spaces are typed on purpose: the keyword must come out trimmed as "the", both on the
    // result page and in the saved history.
    dynamic_cast<CLCEdit*>(named("TextField_91"))->SetText(" the ");
    tapNode(named("Button_107"));
    harness.steps(2);
    auto* found = running<vqBookMallSearchResultScene>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->keyword(), "the");
    ASSERT_TRUE(harness.stepUntil([&] { return found->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    // The lower-case keyword finds a title beginning with "The", so the search does not depend on
    // case.
    EXPECT_EQ(listed(found), (std::vector<std::string>{"The small fox ¥19.9"}));
    EXPECT_EQ(found->sortTabs().size(), 2u);
    ASSERT_TRUE(harness.stepUntil([&] { return found->cartButton()->isVisible(); }));
    // The cart button is visible even with nothing in the cart; Image_45, which carries the
    // number, is hidden until a book is added.
    EXPECT_FALSE(found->cartButton()->FindByName("Image_45")->isVisible()) << "his cart is empty";

    tapNode(rows(found->list()).front()->FindByName("Button_125"));
    ASSERT_TRUE(harness.stepUntil([&] { return found->cartButton()->FindByName("Image_45")->isVisible(); }));
    EXPECT_EQ(text(found->cartButton(), "Label_46"), "1");
    EXPECT_EQ(platform.db().selectOne("SELECT count FROM bm_cart WHERE user_id = 2002 AND book_id = 501", {}, "0"),
              "1");
    // The file is read as raw text and searched for the exact JSON fragment, so the history must
    // hold this one keyword and nothing else.
    std::ifstream saved(vqApp::GetUserShareDir() + "UserSettings.json");
    std::stringstream settings;
    settings << saved.rdbuf();
    EXPECT_NE(settings.str().find(R"("book_mall_search_history":["the"])"), std::string::npos) << settings.str();

    tapNode(found->cartButton());
    auto* cart = running<vqBookMallTrolleyScene>();
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cart->items().size() == 1; }));
}

}  // namespace
