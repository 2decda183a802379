/*
 * Checks the paid course's orders, the author's own course list and a class teacher's progress
 * statistics, with the demo platform answering. The helpers read whatever list is on screen
 * through the global "curlistview", pick its rows by type and turn them into plain strings that a
 * wait can compare. openCourse takes the author from signing in to an open detail, while the
 * statistics test loads its course by id and pushes the detail itself. Row pointers are fetched
 * anew after a page or level changes, since the rows shown are then different ones.
 */
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/home/CMoocHome.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/mine/CMoocSelf.h"
#include "features/mooc/mine/CMoocSelfMenuItem.h"
#include "features/mooc/orders/CMoocOrderRec.h"
#include "features/mooc/orders/CMoocOrderSummary.h"
#include "features/mooc/orders/CMoocOrdersTab.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "features/mooc/records/CMoocRecList.h"
#include "features/mooc/stats/CMoocStatInfo.h"
#include "features/mooc/stats/CMoocStatRec.h"
#include "features/mooc/stats/CMoocStatTitle.h"
#include "features/mooc/vqMoocRegistration.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "app/zones/vqZoneList.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"
#include "ui/widgets/controls/CLCPageNoBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The author of a paid course opens its detail from the course home and pages through who bought it; a
// class teacher follows his pupils' progress in it.
class DemoOnlineCourseOrders : public vqtest::DemoPlatformShell {
protected:
    DemoOnlineCourseOrders() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // The tap lands on a screen position, not on the node itself, so the node has to be in view;
    // the orders test scrolls to the page bar first for this reason.
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // Null while another screen is running, so waits can call it until the course detail is up.
    CMoocShow* shownShow() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CMoocShow*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    // Collects in list order the rows whose node is of the asked type or derived from it; a
    // missing list or rows of other types give an empty or shorter result. Rows asked for as
    // CMoocStatRec therefore include the header rows.
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> out;
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    CMoocRec* cellTitled(const std::string& title) {
        for (CMoocRec* cell : rows<CMoocRec>())
            if (cell->GetCourse()->title == title)
                return cell;
        return nullptr;
    }
    std::vector<std::string> buyerNames() {
        std::vector<std::string> names;
        for (CMoocOrderRec* row : rows<CMoocOrderRec>())
            names.push_back(row->GetBuyerName());
        return names;
    }
    // The statistics table's rows below the header as "name|column|column".
    std::vector<std::string> statTable() {
        std::vector<std::string> out;
        for (CMoocStatRec* row : rows<CMoocStatRec>()) {
            // The headers pass the cast to the row type too, so they are dropped here by their own
            // types.
            if (dynamic_cast<CMoocStatHeader*>(row) || dynamic_cast<CMoocStatUserHeader*>(row))
                continue;
            // The bar goes before a cell once the line holds text: "Why we pause" and "100%"
            // become "Why we pause|100%".
            std::string line;
            for (const vqMoocTableRow::Cell& cell : row->cells)
                line += (line.empty() ? "" : "|") + cell.text;
            out.push_back(line);
        }
        return out;
    }
    // Uses EXPECT because ASSERT works only in functions that return void. The result can be null,
    // so callers check it before use.
    CMoocShow* openCourse(const char* login, const char* password, const char* title) {
        EXPECT_TRUE(signIn(login, password));
        // The statistics scope is read from the user's zones when the detail first opens.
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* scene = app->OpenApp(1155, true, nullptr, &handled);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        // The waiting box must be gone, as well as the cell be there, before the tap.
        EXPECT_TRUE(harness.stepUntil([&] { return cellTitled(title) && !dialogs.waitingShown; }));
        tapMiddle(cellTitled(title));
        EXPECT_TRUE(harness.stepUntil([&] { return shownShow() && shownShow()->GetTabBar(); }));
        return shownShow();
    }
    // Matches the value an item carries, not its position, as the tabs offered differ from user to
    // user. Null says the tab is not offered, which the class teacher's test relies on for orders.
    static cocos2d::CCNode* tabTitle(CMoocShow* show, int tab) {
        CLCUnderBarMenu* bar = show->GetTabBar();
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            if (bar->GetItem(i)->value == tab)
                return bar->GetTitleNode(i);
        return nullptr;
    }
    // Compares the whole label text, blanks included: page two is asked for as " 2 ".
    static cocos2d::CCNode* pageLabel(CLCPageNoBar* bar, const std::string& text) {
        for (unsigned i = 0; bar && bar->bar && i < bar->bar->getChildrenCount(); ++i) {
            auto* label = static_cast<cocos2d::CCLabelTTF*>(bar->bar->getChildren()->objectAtIndex(i));
            if (std::string(label->getString()) == text)
                return label;
        }
        return nullptr;
    }

    // Each registration refers to the object declared above it, so the pairs must keep this order.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqMoocRegistration mooc;
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
};

TEST_F(DemoOnlineCourseOrders, TheAuthorPagesThroughTheBuyersOfHisPaidCourse) {
    installTextTables(R"({"RscStrings":{"mooc_s_dir":"Lessons","mysetup_btn_order":"Orders",
        "mooc_o_cnt":"%d orders","mooc_o_sum":"Sum %.2f","common_price":"Price","common_username":"Name",
        "common_date":"Date","labeltxt_common_prevpage":"<","labeltxt_common_nextpage":">"},"MsgStrings":{}})");
    CMoocShow* show = openCourse("teacher.li", "teach123", "Reading aloud with feeling");
    ASSERT_NE(show, nullptr) << "the author's detail offers the orders tab";
    tapMiddle(tabTitle(show, CMoocShow::kTabOrders));

    // Eleven orders split into a page of ten and a page of one, hence ten rows here, two pages
    // below and one row after the page change.
    ASSERT_TRUE(harness.stepUntil([&] { return rows<CMoocOrderRec>().size() == 10; }));
    ASSERT_EQ(rows<CMoocOrderSummary>().size(), 1u);
    EXPECT_EQ(rows<CMoocOrderSummary>()[0]->count, 11) << "the eleven seeded buyers";
    // 11 orders at 19.90 make 218.90; the sum is a float, so it is compared with a tolerance.
    EXPECT_NEAR(rows<CMoocOrderSummary>()[0]->sum, 218.9f, 0.001f);
    EXPECT_EQ(CMoocOrderRec::PriceText(rows<CMoocOrderRec>()[0]->GetOrder()->price), "19.90");
    EXPECT_EQ(CMoocOrderRec::TimeText(rows<CMoocOrderRec>()[0]->GetOrder()->time), "2026-12-20 14:05")
        << "the newest order first, to the minute";
    // Element 0 exists because ten order rows were awaited above; the names follow later than the
    // rows.
    ASSERT_TRUE(harness.stepUntil([&] { return buyerNames()[0] == "Omar"; })) << "the buyers' names arrive";

    ASSERT_EQ(rows<CLCPageNoBar>().size(), 1u);
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->pageCount, 2);
    // The page bar ends the list: the user scrolls down to it.
    static_cast<CListView*>(GetGlobalParam("curlistview"))->ScrollToEnd(false);
    harness.steps(2);
    tapMiddle(pageLabel(rows<CLCPageNoBar>()[0], " 2 "));
    ASSERT_TRUE(
        harness.stepUntil([&] { return rows<CMoocOrderRec>().size() == 1 && !dialogs.waitingShown; }));
    EXPECT_EQ(rows<CMoocOrderRec>()[0]->GetOrder()->buyer, 2005);
    ASSERT_TRUE(harness.stepUntil([&] { return buyerNames() == std::vector<std::string>{"Eli Pupil"}; }));
    // Pages are counted from 0, so the page labelled 2 is number 1.
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->currentPage, 1);
}

TEST_F(DemoOnlineCourseOrders, TheMyMenuListsTheCoursesTheAuthorMade) {
    installTextTables(R"({"RscStrings":{"mooc_m_bought":"Bought","mooc_m_favorite":"Favourites",
        "mooc_m_create":"Made","mooc_m_upload":"Upload","mooc_m_upload_bat":"Upload folder"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1155, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(3);
    auto* home = dynamic_cast<CMoocHome*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    ASSERT_NE(home, nullptr);
    // The command is sent to the home directly; no menu entry is tapped for it.
    home->OnCommand(CMoocHome::kMyCourses, nullptr, nullptr, nullptr);
    harness.steps(2);
    std::vector<std::string> entries;
    // Stays null if the entry is missing, and tapMiddle then fails on it.
    CMoocSelfMenuItem* made = nullptr;
    for (CMoocSelfMenuItem* item : rows<CMoocSelfMenuItem>()) {
        entries.push_back(item->text);
        if (item->text == "Made")
            made = item;
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Bought", "Favourites", "Made", "Upload", "Upload folder"}))
        << "the author holds the course app's power";
    tapMiddle(made);
    std::vector<std::string> titles;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The condition runs again on each try, so the titles of the try before must go first or
        // they would pile up past three.
        titles.clear();
        for (CMoocRec* cell : rows<CMoocRec>())
            titles.push_back(cell->GetCourse()->title);
        return titles.size() == 3 && !dialogs.waitingShown;
    })) << "his three courses, the one waiting for audit too";
}

TEST_F(DemoOnlineCourseOrders, AClassTeacherFollowsHisPupilsProgressDownToTheirLessons) {
    installTextTables(R"({"RscStrings":{"mooc_s_dir":"Lessons","common_stat":"Statistics",
        "mooc_st_progress":"Progress","common_username":"Name","common_dir":"Contents","rsh_view_all":"All",
        "mooc_st_classes":"My classes"},"MsgStrings":{}})");
    // The course is not on her grades' home: she opens it by its id, as a link to it does.
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The handle keeps the list alive over the frames stepped below; create returns an object the
    // engine would otherwise release.
    cocos2d::CCRetained<CMoocRecList> byId(CMoocRecList::create());
    byId->param.id = 2;
    byId->Request(false);
    ASSERT_TRUE(harness.stepUntil([&] { return byId->items.size() == 1; }));
    harness.director().pushScene(CEasyScene::SceneHolding(CMoocShow::create(byId->items[0])));
    ASSERT_TRUE(harness.stepUntil([&] { return shownShow() && shownShow()->GetTabBar(); }))
        << "a teacher with a class has the statistics tab";
    CMoocShow* show = shownShow();
    EXPECT_EQ(tabTitle(show, CMoocShow::kTabOrders), nullptr) << "not her course: no orders";
    ASSERT_EQ(show->GetStatRoot()->level, CMoocStatInfo::kClasses);
    EXPECT_EQ(show->GetStatRoot()->zoneId, 601);
    tapMiddle(tabTitle(show, CMoocShow::kTabStats));
    // The last row is the mean of the members: (50 + 100 + 0) / 3 = 50.
    const std::vector<std::string> members = {"Eli Pupil|50%", "Fay Pupil|100%", "Gao Pupil|0%", "All|50%"};
    ASSERT_TRUE(harness.stepUntil([&] { return statTable() == members; }))
        << "her class's members, by name: " << ::testing::PrintToString(statTable());

    // rows counts the header at index 0, which statTable leaves out, so index 1 is the first
    // pupil. The two lessons at 100% and 0% make the 50% shown for that pupil.
    tapMiddle(rows<CMoocStatRec>()[1]);
    ASSERT_TRUE(harness.stepUntil([&] {
        return statTable() == std::vector<std::string>{"Why we pause|100%", "Stress and meaning|0%"};
    })) << "Eli's lessons";
    ASSERT_FALSE(rows<CMoocStatTitle>().empty());
    EXPECT_EQ(rows<CMoocStatTitle>()[0]->text, "Eli Pupil");
    tapMiddle(rows<CMoocStatTitle>()[0]->backArrow);
    ASSERT_TRUE(harness.stepUntil([&] { return statTable() == members; })) << "back to the class";
    // Going back also drops the lesson level that hung below the class level.
    EXPECT_EQ(show->GetStatRoot()->Below(), nullptr);
}

}  // namespace
