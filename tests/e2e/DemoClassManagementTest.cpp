/*
 * Walks a head teacher from the app list to the class-management home, into a class's detail page,
 * and from there to a rename or to the class's board. Both tests start alike: sign in, wait for
 * the app list, read the zones and wait until class 601 is known, since opening the app comes
 * after all of these. Screens fill in after they open, so each check waits for a value that only
 * loaded data can bring, such as a class name or the head teacher's phone number. Clicks are fired
 * on controls found by name, beginning at the row or panel they belong to.
 */
#include "app/names/vqDisplayNames.h"
#include "app/shell/vqAppList.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqNameServices.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoClassManagement : public vqtest::DemoNoticesShell {
protected:
    // Rows without a "banname" label are skipped, so the result can be shorter than GetRows() and
    // its indexes do not match the rows. That is how the home's first row, "xiaoxi", stays out of
    // the list of classes.
    std::vector<std::string> classNames(vqClassMgrScene* home) {
        std::vector<std::string> names;
        for (CLCBase* row : home->GetRows()) {
            if (auto* name = FindChildAs<CLCText>(row, "banname"))
                names.push_back(name->text);
        }
        return names;
    }
    // Gives the first row with exactly this name, or null, which in() passes on until click
    // reports it.
    CLCBase* rowOf(vqClassMgrScene* home, const std::string& name) {
        for (CLCBase* row : home->GetRows()) {
            if (auto* label = FindChildAs<CLCText>(row, "banname"); label && label->text == name)
                return row;
        }
        return nullptr;
    }
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    // Fires a button's completed tap, as its touch does.
    void click(CLCBase* control) {
        // The assertion leaves only this helper; the calling test goes on to its own next check.
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    vqClassManagementRegistration classManagement;
};

TEST_F(DemoClassManagement, AHeadTeacherOpensHerClassFromTheAppAndRenamesIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The app is opened from this list, so opening it has to wait until the list is loaded.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    // Supplies the formats for the labels checked below: "%d waiting" with one request gives "1
    // waiting".
    installTextTables(R"({"RscStrings":{"class_mgr_label_count":"%d","class_mgr_label_reminder":"%d waiting",
        "class_mgr_class_info3":"班"}})");
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));

    ASSERT_NE(nullptr, openApp(vqClassMgrScene::kAppId));
    vqClassMgrScene* home = running<vqClassMgrScene>();
    ASSERT_NE(nullptr, home) << "app 1121 opens the class-management home";
    ASSERT_TRUE(harness.stepUntil([&] { return !classNames(home).empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Primary 3, Class 1"}, classNames(home));
    // Ben's classmate from class 602 asked to join.
    ASSERT_EQ("xiaoxi", home->GetRows().front()->name);
    EXPECT_EQ("1 waiting", dynamic_cast<CLCText*>(in(home->GetRows().front(), "txt1"))->text);

    click(in(rowOf(home, "Primary 3, Class 1"), "dianji"));
    auto* detail = running<vqClassMgrClassDetailScene>();
    ASSERT_NE(nullptr, detail);
    // The phone number is empty until the detail data arrives, so it marks the moment from which
    // the card and the buttons can be checked.
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->GetHeadTeacherPhone().empty(); }));
    auto* root = static_cast<CLCBase*>(detail->rootControl);
    EXPECT_EQ("13900001001", dynamic_cast<CLCText*>(in(detail->GetCard(), "shouji"))->text);
    EXPECT_EQ("15", dynamic_cast<CLCText*>(in(in(root, "xues"), "txt2"))->text);
    EXPECT_TRUE(in(root, "gaim")->isVisible());
    EXPECT_TRUE(in(root, "jies")->isVisible());

    click(in(root, "gaim"));
    CLCBase* panel = in(root, "tanc_xiugai");
    ASSERT_TRUE(panel->isVisible());
    // The blanks around the name are deliberate: "  Sunflowers " has to come out as "Sunflowers",
    // both on this page and in the list at home.
    dynamic_cast<CLCEdit*>(in(panel, "banm"))->SetText("  Sunflowers ");
    click(in(panel, "qur"));
    // The panel closes some steps after the click, so the new title is read only once it is
    // hidden.
    ASSERT_TRUE(harness.stepUntil([&] { return !panel->isVisible(); }));
    EXPECT_EQ("Sunflowers", dynamic_cast<CLCText*>(in(root, "banname"))->text);

    // Back home, the class list comes from the platform again with the new name.
    harness.director().popScene();
    // The scene change takes effect on the next step. The pointer home is still good because the
    // scene stayed on the director's stack beneath the detail page.
    harness.step();
    // Until the reload is done the home can still show the old name, so the whole list is polled
    // and not compared once.
    ASSERT_TRUE(
        harness.stepUntil([&] { return classNames(home) == std::vector<std::string>{"Sunflowers"}; }));
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrHelper::GetWaitingCount() == 0; }));
}

}  // namespace

namespace {

// The seed binds board 601 to class 601: its head teacher's board row opens the class-display board app.
TEST_F(DemoClassManagement, AHeadTeacherOpensHerClassesBoardFromTheClass) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    ASSERT_NE(nullptr, openApp(vqClassMgrScene::kAppId));
    vqClassMgrScene* home = running<vqClassMgrScene>();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return !classNames(home).empty(); }));
    click(in(rowOf(home, "Primary 3, Class 1"), "dianji"));
    auto* detail = running<vqClassMgrClassDetailScene>();
    ASSERT_NE(nullptr, detail);
    // Waits for the loaded detail data before looking at the board row, as its visibility would
    // mean little earlier.
    ASSERT_TRUE(harness.stepUntil([&] { return !detail->GetHeadTeacherPhone().empty(); }));
    EXPECT_TRUE(detail->GetBoardRow()->isVisible()) << "the head teacher sees the board row";

    // Class rows on the home have a child of the same name, "dianji", so the search begins at the
    // board row itself.
    click(in(detail->GetBoardRow(), "dianji"));
    // Either outcome ends the wait, a page or a message box. If a box comes up, the next check
    // prints its text, which says more than a wait that ran out.
    ASSERT_TRUE(harness.stepUntil([&] { return !webViews.pages.empty() || !dialogs.boxTexts().empty(); }));
    EXPECT_TRUE(dialogs.boxTexts().empty()) << testing::PrintToString(dialogs.boxTexts());
    ASSERT_EQ(1u, webViews.pages.size());
    EXPECT_EQ(detail->kBoardAppId, webViews.pages[0].appId);
    // Only this part of the address is compared, and the whole address is printed if it does not
    // match.
    EXPECT_NE(std::string::npos, webViews.pages[0].url.find("/web/classboards/")) << webViews.pages[0].url;
}

}  // namespace
