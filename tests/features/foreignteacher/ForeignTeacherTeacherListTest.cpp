/*
 * Checks the teachers grid: how many items a row takes, and how the screen loads pages of teachers
 * and fills its rows with them. The column rule is a static function and is tested without an app.
 * The grid test signs a pupil in, gives the screen an opener's context before pushing it, and
 * waits for each page with settle. The reply sizes are chosen for the layout: four teachers make a
 * full row and a started one, and two more fill the second row.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Screen = vqForeignTeacherTeacherListScene;

std::string Teachers(int pageCount, int from, int count) {
    std::string entries;
    for (int id = from; id < from + count; ++id)
        entries += std::string(entries.empty() ? "" : ",") + "{\"id\":" + std::to_string(id) +
                   ",\"nickname\":\"T" + std::to_string(id) + "\"}";
    return R"({"code":1000,"data":{"pageCount":)" + std::to_string(pageCount) + R"(,"entries":[)" + entries + "]}}";
}

// Items a row: the row's width over the gap and the item's width, at least one.
TEST(ForeignTeacherTeacherGrid, ARowHoldsAsManyItemsAsFit) {
    // The columns come from dividing the row by gap plus item: 260 / 130 is 2, 259 / 130 rounds
    // down to 1, and 1080 / 350 gives 3. A row of 50 would hold none and is raised to 1. With gap
    // and item both 0 there is nothing to divide by, and the answer is 1 as well.
    const struct {
        float row;
        float gap;
        float item;
        unsigned columns;
    } cases[] = {{1080, 30, 320, 3}, {260, 30, 100, 2}, {259, 30, 100, 1}, {50, 30, 100, 1}, {100, 0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Screen::ColumnsPerRow(c.row, c.gap, c.item), c.columns) << c.row << " " << c.gap << " " << c.item;
}

class ForeignTeacherTeacherList : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/ftoto/teachers", [](const vqtest::RecordedRequest& request) {
            // Page 1 brings teachers 1 to 4 and any other page teachers 5 and 6; both report two
            // pages in all.
            return vqtest::jsonReply(request.queryValue("page") == "1" ? Teachers(2, 1, 4) : Teachers(2, 5, 2));
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001),
                                              R"({"RscStrings":{"foreign_teacher_age":"%d y"}})"));
        runScene();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    void settle(size_t requests) {
        // The count is a total since the test began, so settle(2) after settle(1) waits for one
        // more request. A request is recorded before its reply is handled, hence the wait for the
        // dialog too; the extra steps let the list lay itself out.
        harness.stepUntil([&] { return server.requestsTo("/ftoto/teachers").size() >= requests && !dialogs.waitingShown; });
        harness.steps(2);
    }
    // A screen with an empty context.
    class Opener : public vqForeignTeacherBaseScene {
    public:
        static Opener* make() {
            auto* opener = new Opener();
            // The usual cocos2d factory: the autorelease pool takes over the first reference, so
            // the caller owes no release.
            opener->autorelease();
            return opener;
        }
    };

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The grid asks 60 teachers a page without a name, rows of three side by side, the next page at the end
// and no spinner after the last.
TEST_F(ForeignTeacherTeacherList, TheGridPagesTheTeachersThreeARow) {
    // Opened as the tab bar does: the opener's context (here without a course) shared in first.
    cocos2d::CCScene* scene = Screen::scene();
    vqForeignTeacherBaseScene::ScreenOf(scene)->shareContext(Opener::make());
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    settle(1);
    auto* screen = dynamic_cast<Screen*>(
        vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named("CheckBox_21_0_1")))->checked);
    // The whole query is compared, so an added name parameter would fail here.
    EXPECT_EQ(server.requestsTo("/ftoto/teachers")[0].query, "page=1&page_size=60");
    EXPECT_EQ(screen->columnsPerRow, 3u);
    auto* list = dynamic_cast<CLCListView*>(CLCBase::AsControl(named("ListView_25")));
    ASSERT_EQ(list->GetCellCount(), 2) << "three and one";
    CLCBase* row = CLCBase::AsControl(list->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    int items = 0;
    // Starts below zero so that a first item at x = 0 passes the comparison.
    float lastX = -1;
    for (unsigned i = 0; i < row->getChildrenCount(); ++i) {
        CLCBase* item = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(row->getChildren()->objectAtIndex(i)));
        // A row may have children that are no teacher items; those without the age label are
        // passed over and not counted.
        if (item == nullptr || item->FindByName("Label_20_1") == nullptr)
            continue;
        ++items;
        EXPECT_GT(item->getPositionX(), lastX) << "side by side";
        lastX = item->getPositionX();
        // The scripted teachers carry no age, which shows as 0.
        EXPECT_EQ(static_cast<CLCText*>(item->FindByName("Label_20_1"))->text, "0 y");
    }
    EXPECT_EQ(items, 3);
    EXPECT_NE(list->listView->GetBottomSpinner(), nullptr);

    // Stands in for scrolling to the end. Teachers 5 and 6 take the two free places of the second
    // row, so the cell count stays at 2.
    list->event.Fire(CListView::kShowNext, nullptr, nullptr);
    settle(2);
    EXPECT_EQ(list->GetCellCount(), 2) << "six teachers in two rows";
    EXPECT_EQ(list->listView->GetBottomSpinner(), nullptr) << "the last page is in";
}

}  // namespace
