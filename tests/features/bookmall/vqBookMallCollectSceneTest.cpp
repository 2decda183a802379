/*
 * Runs the favourites scene against canned server replies and checks paging, edit mode, removal
 * and the empty row. A test registers its replies first and opens the scene after that, because
 * the scene asks for its first page as soon as it runs. From then on a test steps frames until a
 * request, a dialog or a change in the scene shows up. What the scene shows is read back by
 * control name from the rows of its list, while the recorded requests tell what it asked of the
 * server.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/favourites/vqBookMallCollectScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

constexpr const char* kFavourites = "/bookmall/GetCollection";

// Favourite elements of the given ids, in that order.
std::string Kept(const std::vector<int>& ids) {
    // The comma goes in front of an element unless the text is still empty, so no separator leads
    // or trails. Ids {6, 5} give books named B6 and B5, which lets a test read the order of ids
    // from the names shown. An empty list gives an empty data array.
    std::string elements;
    for (int id : ids)
        elements += std::string(elements.empty() ? "" : ",") + R"({"ProductBaseInfo":{"Id":)" + std::to_string(id) +
                    R"(,"ProductName":"B)" + std::to_string(id) +
                    R"(","RealPrice":100,"OriginalPrice":200,"Type":1},"CountInCart":0,"UpdateDate":"2027-01-01 10:00:00"})";
    return R"({"result":0,"data":[)" + elements + "]}";
}

// Opens the favourites scene and reads its rows, check boxes and delete caption for the tests
// below.
class BookMallFavourites : public BookMallFixture {
protected:
    // Null stands for a scene that could not be made as well as for one that never asked for a
    // page or never settled, so callers assert on the result before they use it.
    vqBookMallCollectScene* open() {
        // A plain scene goes underneath first, so the favourites scene has something below it on
        // the stack.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        vqBookMallCollectScene* favourites = vqBookMallCollectScene::create();
        if (favourites == nullptr)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(favourites));
        harness.step();
        // The order counts: the first page request is awaited before settle() runs, so settling
        // cannot be taken for done before the scene has asked for anything.
        return harness.stepUntil([&] { return !api.requestsTo(kFavourites).empty(); }) && settle() ? favourites
                                                                                                      : nullptr;
    }
    // Every page asked until paging ends, the list asking too once its end shows.
    bool loadAll(vqBookMallCollectScene* favourites) {
        // The condition does the work as well as the check. It asks for a page while more remain
        // and no waiting dialog shows, so a page under way is not asked for again. The state is
        // read anew after Fire(), as that call may just have put the dialog up.
        return harness.stepUntil([&] {
            if (favourites->morePages() && !dialogs.waitingShown)
                favourites->list()->Fire(CListView::kShowNext, favourites->list(), nullptr);
            return !favourites->morePages() && !dialogs.waitingShown;
        });
    }
    // A row holding Label_154 is the empty row and is listed as "(empty)", so a test can tell it
    // from a list without rows. Nodes that are no controls are left out, which can make the result
    // shorter than the cell count.
    static std::vector<std::string> Names(vqBookMallCollectScene* favourites) {
        std::vector<std::string> names;
        for (int i = 0; i < favourites->list()->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(favourites->list()->GetNodeAt(i)))
                names.push_back(row->FindByName("Label_154") ? "(empty)" : Text(row, "Label_34_0"));
        return names;
    }
    // Null when the row has no box, which is how the paging test sees that edit mode is off.
    CLCCheckButton* boxOf(vqBookMallCollectScene* favourites, int index) {
        CLCBase* row = CLCBase::AsControl(favourites->list()->GetNodeAt(index));
        return row ? dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_56_0")) : nullptr;
    }
    // The caption ends in the number of checked books, such as "(8)".
    std::string deleteLabel() { return Text(CLCBase::AsControl(named("Panel_69_0_0")), "Label_59"); }
    // Page numbers start at 1: pageIndex=1 is answered from pages[0], and a number past the last
    // page gets an empty data array. The pages are captured by value because the handler is called
    // long after this method has returned.
    void servePages(const std::vector<std::vector<int>>& pages) {
        api.on("GET", kFavourites, [pages](const vqtest::RecordedRequest& request) {
            const size_t page = static_cast<size_t>(std::stoi(request.queryValue("pageIndex")));
            return vqtest::jsonReply(Kept(page <= pages.size() ? pages[page - 1] : std::vector<int>{}));
        });
    }
};

// The server sends each page in descending ids, so the ascending names can only come from the
// scene's own sorting. The third page holds one book where pageSize is 6, and no fourth page is
// asked for.
TEST_F(BookMallFavourites, ThirteenBooksComeInThreePagesInAscendingIdAndEditingStartsNoPaging) {
    servePages({{6, 5, 4, 3, 2, 1}, {12, 11, 10, 9, 8, 7}, {13}});
    vqBookMallCollectScene* favourites = open();
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(loadAll(favourites));
    EXPECT_EQ(favourites->pagesLoaded(), 3);
    EXPECT_EQ(api.requestsTo(kFavourites).back().query, "pageSize=6&pageIndex=3");
    const std::vector<std::string> expected = {"B1", "B2", "B3", "B4", "B5", "B6", "B7",
                                               "B8", "B9", "B10", "B11", "B12", "B13"};
    EXPECT_EQ(Names(favourites), expected) << "ascending ids whatever the server's order";
    EXPECT_EQ(Text(static_cast<CLCBase*>(favourites->rootControl), "Label_6"), GetRscString("@bookmall_my_favorite"));

    // Taken once paging has ended, as the mark that the last check compares with after edit mode
    // was entered and left.
    const size_t asked = api.requestsTo(kFavourites).size();
    // Panel_133_0 enters edit mode and Panel_133 leaves it; the frames after each tap let the rows
    // change before their boxes are looked up.
    tap(named("Panel_133_0"));
    harness.steps(2);
    ASSERT_TRUE(favourites->isEditing());
    EXPECT_NE(boxOf(favourites, 0), nullptr);
    tap(named("Panel_133"));
    harness.steps(2);
    ASSERT_FALSE(favourites->isEditing());
    EXPECT_EQ(boxOf(favourites, 0), nullptr) << "the boxes go with edit mode";
    // Fires the event for the end of the list by hand; the frames that follow give a needless
    // request time to be recorded.
    favourites->list()->Fire(CListView::kShowNext, favourites->list(), nullptr);
    harness.steps(3);
    EXPECT_EQ(api.requestsTo(kFavourites).size(), asked) << "leaving edit mode does not restart paging";
}

TEST_F(BookMallFavourites, SelectAllCountsTheBooksAndAnUncheckedOneUnchecksIt) {
    servePages({{1, 2, 3, 4, 5, 6}, {7, 8}});
    vqBookMallCollectScene* favourites = open();
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(loadAll(favourites));
    // Both pages must be in before select all is tapped, since the caption is expected to count 6
    // + 2 = 8 books.
    ASSERT_EQ(favourites->products().size(), 8u);
    tap(named("Panel_133_0"));
    harness.steps(2);
    ASSERT_TRUE(favourites->isEditing());
    const size_t boxes = dialogs.boxes.size();
    // Delete with nothing checked brings up one message box, counted against the number of boxes
    // before the tap.
    tap(named("Panel_58"));
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@msg_bookmall_select_2_del")) << "nothing checked";

    auto* all = dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named("Panel_69_0_0"))->FindByName("CheckBox_56"));
    ASSERT_NE(all, nullptr);
    tap(named("Panel_19", named("Panel_69_0_0")));
    EXPECT_EQ(deleteLabel(), std::string(GetRscString("@btntxt_delete")) + "(8)");
    EXPECT_TRUE(all->checked);
    // Unchecking the third book takes the count from 8 to 7 and clears the select all box, though
    // the other seven stay checked.
    click(boxOf(favourites, 2));
    EXPECT_EQ(deleteLabel(), std::string(GetRscString("@btntxt_delete")) + "(7)");
    EXPECT_FALSE(all->checked);
    EXPECT_FALSE(boxOf(favourites, 2)->checked);
    click(boxOf(favourites, 2));
    EXPECT_TRUE(all->checked) << "every box checked again";
}

// A book checked after the removal went out stays: the reply takes out the books it named.
TEST_F(BookMallFavourites, TheRemovalTakesOutTheBooksItSentAndAllGoneLeavesEditMode) {
    servePages({{1, 2, 3}});
    // The reply is held back until api.release(), which leaves a gap between sending the removal
    // and its answer. Book 2 is checked within that gap.
    api.on("POST", "/bookmall/RemoveCollection", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
        held.holdUntilReleased = true;
        return held;
    });
    vqBookMallCollectScene* favourites = open();
    ASSERT_NE(favourites, nullptr);
    tap(named("Panel_133_0"));
    harness.steps(2);
    click(boxOf(favourites, 0));
    click(boxOf(favourites, 2));
    tap(named("Panel_58"));
    ASSERT_FALSE(dialogs.boxes.empty());
    // The removal is sent after Ok is pressed in the box. Its body is a JSON array of the ids
    // checked at that time: rows 0 and 2 give [1,3].
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !api.requestsTo("/bookmall/RemoveCollection").empty(); }));
    EXPECT_EQ(api.requestsTo("/bookmall/RemoveCollection").front().body, "[1,3]");
    click(boxOf(favourites, 1));
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return favourites->products().size() == 1; }));
    EXPECT_EQ(Names(favourites), (std::vector<std::string>{"B2"})) << "book 2 was never sent";
    EXPECT_TRUE(favourites->isEditing()) << "book 2 is still checked";
    EXPECT_EQ(deleteLabel(), std::string(GetRscString("@btntxt_delete")) + "(1)");

    tap(named("Panel_58"));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return favourites->products().empty(); }));
    // With the last book gone the scene leaves edit mode by itself and hides the buttons that
    // enter and leave it.
    EXPECT_FALSE(favourites->isEditing());
    EXPECT_FALSE(named("Panel_133_0")->isVisible());
    EXPECT_FALSE(named("Panel_133")->isVisible());
    EXPECT_TRUE(Names(favourites).empty()) << "no empty row after the removal";
}

TEST_F(BookMallFavourites, NoFavouritesShowTheTallEmptyRowWithoutTheCartButton) {
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"no books", R"({"result":0,"data":[]})"},
        {"no data", R"({"result":0})"},
        {"a refused page", R"({"result":3,"msg":"down"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.on("GET", kFavourites, vqtest::jsonReply(c.reply));
        // Requests of earlier cases stay recorded, so a new one shows as growth over this count.
        // The wait in open() is for a list that is not empty and would end at once from the second
        // case on, which is why the scene is opened by hand here.
        const size_t before = api.requestsTo(kFavourites).size();
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        vqBookMallCollectScene* favourites = vqBookMallCollectScene::create();
        ASSERT_NE(favourites, nullptr);
        harness.director().pushScene(CEasyScene::SceneHolding(favourites));
        ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kFavourites).size() > before; }));
        ASSERT_TRUE(settle());
        harness.steps(2);
        ASSERT_EQ(Names(favourites), (std::vector<std::string>{"(empty)"}));
        CLCBase* empty = CLCBase::AsControl(favourites->list()->GetNodeAt(0));
        EXPECT_EQ(Text(empty, "Label_154"), GetRscString("@bookmall_collect_empty"));
        EXPECT_FLOAT_EQ(empty->getContentSize().height, 100 * vqBookMallCollectScene::kEmptyRowScale) << "the tall empty row";
        EXPECT_FALSE(favourites->cartButton()->isVisible());
        // One pop for the favourites and one for the plain scene below, so the next case starts
        // from the same stack.
        harness.director().popScene();
        harness.director().popScene();
        harness.steps(2);
    }
}

}  // namespace
