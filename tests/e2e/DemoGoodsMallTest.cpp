/*
 * Follows a pupil through the goods mall on the demo platform: browsing channels, filling and
 * emptying a cart, searching, sorting and filtering. Three tests enter through the mall's tile in
 * the app list, while the brand filter test pushes the result screen itself. Screens lying on top
 * of each other work on common state: a choice in the SKU panel shows in the detail below it, and
 * the filter changes the results it was opened from. Answers arrive over several frames, so the
 * tests wait with stepUntil for a state before they read or tap. The cart is checked in the
 * database as well.
 */
#include "app/public/CAppInfo.h"
#include "app/shell/vqAppList.h"
#include "features/mall/goods/vqMallChannelScene.h"
#include "features/mall/goods/vqMallCommodityDetailScene.h"
#include "features/mall/goods/vqMallScreenScene.h"
#include "features/mall/goods/vqMallSearchResultScene.h"
#include "features/mall/goods/vqMallSearchScene.h"
#include "features/mall/goods/vqMallSelectSkuScene.h"
#include "features/mall/goods/vqMallShoppingTrolleyScene.h"
#include "features/mall/goods/vqMallHomeScene.h"
#include "features/mall/vqMallRegistration.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The goods mall of the student client against the demo platform, which serves the goods mall itself.
class DemoGoodsMall : public vqtest::DemoNoticesShell {
protected:
    // Loads the client's real texts, since the tests compare wording such as "Added to your
    // cart.". Without VQ_SOURCE_DIR the path is ./res/TextTables.json, so the working directory
    // must then be the source root. The stream iterators copy the file whole, blanks included; a
    // file that cannot be opened gives an empty string.
    DemoGoodsMall() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    // The texts of a label of every row of the list, in order, where the row has one.
    static std::vector<std::string> texts(CListView* list, const char* name) {
        // The walk ends at the first index without a node, and a null list gives an empty result.
        // Rows lacking the label are left out, so a position in the result is not a row number: a
        // channel's header is row 0, yet the first product name is entry 0.
        std::vector<std::string> out;
        for (int i = 0; list && list->GetNodeAt(i); ++i)
            if (auto* label = FindChildAs<CLCText>(dynamic_cast<CLCBase*>(list->GetNodeAt(i)), name))
                out.push_back(label->GetDisplayText());
        return out;
    }

    vqMallRegistration mall;
    vqtest::RecordingDialogs recordedDialogs;
    // Declared after recordedDialogs because it refers to it; on destruction the registration goes
    // first. The tests read their boxes from recordedDialogs accordingly.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{recordedDialogs};
};

// Ben opens the goods mall from its tile: the stationery and sports channels come with their products and
// the phone credits last; he opens the whole stationery channel and looks at it as a list.
TEST_F(DemoGoodsMall, APupilBrowsesTheChannelsAndOpensOneAsAList) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The tile can be looked up only once the app list has been loaded from the platform.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    // Puts an empty scene at the bottom of the stack, on which the mall then opens.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CAppInfo* tile = shell.GetAppList().FindAppInfo(vqMallHomeScene::kAppId);
    ASSERT_NE(tile, nullptr);
    // Launches with the tile's own URI and the app list as origin, so the mall opens the way it
    // does from its tile.
    ASSERT_TRUE(app->RunURIFrom(tile->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallHomeScene>() != nullptr; }));
    vqMallHomeScene* home = running<vqMallHomeScene>();
    // The only wait for the home page's content: the seven products below are read without
    // another, so they must be in by the time the recharge products are.
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetRechargeProducts().empty(); }));
    EXPECT_EQ(texts(home->GetList(), "Label_214"),
              (std::vector<std::string>{"Stationery", "Sports", "Phone recharge"}));
    ASSERT_EQ(home->GetProducts().size(), 7u);
    EXPECT_EQ(home->GetProducts().front().ProductName, "Fountain pen");
    EXPECT_EQ(home->GetProducts().front().Skus.size(), 3u);
    EXPECT_EQ(home->GetRechargeProducts().size(), 3u);

    // Row 0 is the Stationery title row. The button is searched for within this row, so that it
    // opens this channel and not another one.
    auto* stationery = dynamic_cast<CLCBase*>(home->GetList()->GetNodeAt(0));
    ASSERT_NE(stationery, nullptr);
    tapNode(vqtest::FindNamed(stationery, "Button_14"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallChannelScene>() != nullptr; }));
    vqMallChannelScene* channel = running<vqMallChannelScene>();
    // Four of the home page's seven products belong to this channel, so the count also shows that
    // it holds its own products only.
    ASSERT_TRUE(harness.stepUntil([&] { return channel->GetProducts().size() == 4; }));
    auto* header = dynamic_cast<CLCBase*>(channel->GetList()->GetNodeAt(0));
    ASSERT_NE(header, nullptr);
    tapNode(vqtest::FindNamed(header, "CheckBox_51_0"));
    // A gridMode of 0 is the list form; the labels read below are those of its rows.
    ASSERT_TRUE(harness.stepUntil([&] { return channel->gridMode == 0; }));
    EXPECT_EQ(texts(channel->GetList(), "Label_27_0"),
              (std::vector<std::string>{"Fountain pen", "Exercise books", "Pencil case", "Ruler set"}));
    // Entry 2 is the third product, the pencil case, whose price is part money and part coins.
    EXPECT_EQ(texts(channel->GetList(), "Label_66_0")[2], "12.50 yuan+30Coins");
}

// Ben opens the fountain pen from the mall's home: its three colours show a price range until he picks
// black in the SKU panel and adds two; he finds them in his cart, selects the line and removes it.
TEST_F(DemoGoodsMall, APupilAddsTwoOfAColourToHisCartAndRemovesThemThere) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(app->RunURIFrom(shell.GetAppList().FindAppInfo(vqMallHomeScene::kAppId)->GetRawLaunchURI().c_str(),
                                vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallHomeScene>() != nullptr; }));
    vqMallHomeScene* home = running<vqMallHomeScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetProducts().empty(); }));
    // Row 0 carries the channel's title, so the first products stand in row 1; the panel tapped
    // there belongs to product 101, the fountain pen.
    auto* firstRow = dynamic_cast<CLCBase*>(home->GetList()->GetNodeAt(1));
    ASSERT_NE(firstRow, nullptr);
    tapNode(vqtest::FindNamed(firstRow, "Panel_18"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallCommodityDetailScene>() != nullptr; }));
    vqMallCommodityDetailScene* detail = running<vqMallCommodityDetailScene>();
    // The scene is up before its product has arrived; the three SKUs show that the answer is in.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetProduct().Skus.size() == 3; }));
    EXPECT_EQ(detail->productId, 101);
    // With several SKUs none is chosen beforehand, so the selection stays null until the pupil
    // picks one.
    EXPECT_EQ(detail->GetSelectedSku(), nullptr);

    tapNode(vqtest::FindNamed(detail, "Panel_18_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallSelectSkuScene>() != nullptr; }));
    vqMallSelectSkuScene* panel = running<vqMallSelectSkuScene>();
    ASSERT_EQ(panel->GetSkuButtons().size(), 3u);
    tapNode(panel->GetSkuButtons()[1]);
    // The tap lands in the panel but the result is read from the detail: the choice and the
    // quantity are kept there, and the panel changes them.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetSelectedSku() != nullptr; }));
    EXPECT_EQ(detail->GetSelectedSku()->SkuName, "Black");
    tapNode(vqtest::FindNamed(panel, "CheckBox_54"));
    // One tap on the plus control is enough to reach 2.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetQuantity() == 2; }));
    tapNode(vqtest::FindNamed(panel, "Panel_126_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !recordedDialogs.boxes.empty(); }));
    EXPECT_EQ(recordedDialogs.boxes.back().text, "Added to your cart.");
    // The two pens are one cart line with quantity 2, not two lines of one; SKU 1012 is the black
    // one of product 101.
    EXPECT_EQ(platform.db().selectOne("SELECT quantity FROM mall_cart_lines WHERE user_id = 2002 AND sku_id = 1012", {}),
              "2");

    // In his cart the two black pens cost 39.80 once selected; he removes the line again.
    cocos2d::CCDirector::sharedDirector()->popScene();
    // Popping the panel brings back the same detail object, so the pointer from before can be used
    // for the next tap.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallCommodityDetailScene>() == detail; }));
    tapNode(vqtest::FindNamed(detail, "Button_22_0_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallShoppingTrolleyScene>() != nullptr; }));
    vqMallShoppingTrolleyScene* cart = running<vqMallShoppingTrolleyScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return cart->GetLines().size() == 1; }));
    // A cart line is identified by product and SKU together, here product 101 in its SKU 1012.
    CLCBase* line = cart->CellOf({101, 1012});
    ASSERT_NE(line, nullptr);
    tapNode(vqtest::FindNamed(line, "CheckBox_55"));
    // Two pens at 19.90 each make 39.80. The wait prints the last total if it runs out.
    ASSERT_TRUE(harness.stepUntil([&] { return cart->GetTotalText() == "39.80 yuan"; })) << cart->GetTotalText();
    tapNode(vqtest::FindNamed(cart, "Button_52"));
    ASSERT_TRUE(harness.stepUntil([&] { return cart->IsEditing(); }));
    // The line is ticked anew after the switch to editing, because the earlier tick was for
    // buying; Panel_28 then removes what is ticked now.
    tapNode(vqtest::FindNamed(line, "CheckBox_55"));
    tapNode(vqtest::FindNamed(cart, "Panel_28"));
    ASSERT_TRUE(harness.stepUntil([&] { return cart->GetLines().empty(); }));
    // Counts every line the user has, not just the black pen's, so the cart must be empty on the
    // platform too.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM mall_cart_lines WHERE user_id = 2002", {}), "0");
}

// Ben searches the mall for "pen": the keyword joins his history and the pens come, then sorted by price.
TEST_F(DemoGoodsMall, APupilSearchesForPensAndSortsThemByPrice) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(app->RunURIFrom(shell.GetAppList().FindAppInfo(vqMallHomeScene::kAppId)->GetRawLaunchURI().c_str(),
                                vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallHomeScene>() != nullptr; }));
    tapNode(vqtest::FindNamed(running<vqMallHomeScene>(), "Button_22"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallSearchScene>() != nullptr; }));
    vqMallSearchScene* search = running<vqMallSearchScene>();
    // The suggested keyword is delivered by the platform, so it is awaited before the input is
    // filled.
    ASSERT_TRUE(harness.stepUntil([&] { return search->GetDefaultKey() == "pen"; }));
    search->GetInput()->SetPlainText("pen");
    tapNode(vqtest::FindNamed(search, "Image_27"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallSearchResultScene>() != nullptr; }));
    // The search screen remains on the stack beneath the results, so its history can still be read
    // through this pointer.
    EXPECT_EQ(search->GetHistory(), (std::vector<std::string>{"pen"}));
    vqMallSearchResultScene* results = running<vqMallSearchResultScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return results->GetProducts().size() == 2; }));
    EXPECT_EQ(results->GetProducts()[0].ProductName, "Fountain pen");
    // The price tab sorts the dearer first; tapped again, the cheaper first.
    tapNode(vqtest::FindNamed(results, "Panel_27_0_1"));
    // A fixed number of frames, as there is no change to wait for: the fountain pen is the dearer
    // of the two and already stood first, so the list looks the same after the first tap.
    harness.steps(5);
    tapNode(vqtest::FindNamed(results, "Panel_27_0_1"));
    // The size is tested before the first element is read, as the list may be empty while it is
    // read again. Product 103 in front shows that the cheaper one now leads.
    ASSERT_TRUE(harness.stepUntil([&] { return results->GetProducts().size() == 2 && results->GetProducts()[0].Id == 103; }));
    EXPECT_EQ(results->GetProducts()[1].ProductName, "Fountain pen");
}

// Ben searches for "e" (six products) and narrows the results to the Paperhill brand of stationery: only its exercise
// books are left.
TEST_F(DemoGoodsMall, APupilFiltersTheResultsByABrand) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Goes straight to the results for "e", without the app list, the home page or the search
    // screen.
    cocos2d::CCScene* scene = vqMallSearchResultScene::scene("e");
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    // The scene carries its screen object as user data. The cast from a void pointer checks
    // nothing, so it holds only for a scene made by this class's scene().
    auto* results = static_cast<vqMallSearchResultScene*>(scene->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return results->GetProducts().size() == 6; }));
    tapNode(vqtest::FindNamed(results, "Panel_24"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallScreenScene>() != nullptr; }));
    vqMallScreenScene* filter = running<vqMallScreenScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return filter->GetBrandButtons().size() == 5; }));
    CLCCheckButton* paperhill = nullptr;
    // Picks the brand by its button's layoutOrder, 101, and not by its place among the five. If no
    // button matches, the pointer stays null and the assertion after the loop stops the test.
    for (CLCCheckButton* button : filter->GetBrandButtons())
        if (button->layoutOrder == 101)
            paperhill = button;
    ASSERT_NE(paperhill, nullptr);
    tapNode(paperhill);
    // Confirming before the tick has registered would apply the filter without the brand.
    ASSERT_TRUE(harness.stepUntil([&] { return paperhill->checked; }));
    tapNode(vqtest::FindNamed(filter, "Panel_126_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMallSearchResultScene>() == results; }));
    // Coming back to the results and receiving the filtered ones are two events: the old six
    // products may still be listed when the filter closes, hence a wait of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return results->GetProducts().size() == 1; }));
    EXPECT_EQ(results->GetProducts()[0].ProductName, "Exercise books");
}

}  // namespace
