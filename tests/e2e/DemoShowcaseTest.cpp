/*
 * Drives the demo showcase through the whole shell: sign in, wait for the app list, open the app
 * by its id and compare its rows as plain strings. One test views the page without admin mode; the
 * other opens it in admin mode, adds an entry through the menu and the dialog, and checks both the
 * page and the stored document. Since pages fill over several steps, each test steps the harness
 * until the expected number of entries is there before it reads the rows.
 */
#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/scores/demo/CDemoEditDialog.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CDemoScene.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/vqScoresRegistration.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCTitleWithIcon.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The demo showcase (app 1132) against the demo platform's key-value store: the seeded document's entries
// grouped by feature in the showcase's order.
class DemoShowcase : public vqtest::DemoPlatformShell {
protected:
    // The resource folder is res under VQ_SOURCE_DIR, or under the working directory when the
    // variable is unset; getenv then returns null, from which no string may be built.
    DemoShowcase() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Opens the showcase above an empty scene. Gives null when the app returns no scene or when
    // the opened scene carries an object of another class.
    CDemoScene* openShowcase() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(CDemoScene::kAppId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        // A pushed scene becomes the running one only on the next frame, so this step has to come
        // before the running scene is asked for.
        harness.step();
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // The showcase is not the scene itself but the user object attached to it.
        return dynamic_cast<CDemoScene*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    }
    // The page's rows: "# group" for a header, "type id" for an entry.
    static std::vector<std::string> rowsOf(CDemoScene* showcase) {
        std::vector<std::string> rows;
        CListView* list = showcase->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            // A node that is neither a header nor an entry adds no row, so the result can be
            // shorter than the list.
            if (auto* header = dynamic_cast<CLCIconText*>(node))
                rows.push_back("# " + header->text);
            else if (auto* cell = dynamic_cast<CLCDemoCell*>(node))
                rows.push_back(std::to_string(cell->GetInfo()->type) + " " +
                               std::to_string(cell->GetInfo()->id));
        }
        return rows;
    }
    // A missing node ends only this helper, not the test that called it, so tests check beforehand
    // the nodes they cannot go on without.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        // The centre is worked out in the node's own coordinates, (50, 20) for a node of 100 by
        // 40, and then turned into the world coordinates a tap takes.
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    CNodeSelect* shownMenu() {
        // Only direct children of the running scene are looked at, and the first menu wins. A
        // scene without children may give a null array, which the loop condition covers.
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu =
                    dynamic_cast<CNodeSelect*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i))))
                return menu;
        return nullptr;
    }
    // The session's powers as the program's start reads them.
    bool readPowers() {
        stores->LoadAppPrivileges();
        stores->LoadOrganizePrivileges();
        return harness.stepUntil([&] { return stores->HoldsAppPower(CDemoScene::kAppId); });
    }
    // Both members exist before SetUp starts the application object, because a fixture is fully
    // constructed first.
    vqScoresRegistration scores;
    vqtest::LoginSessionStores stores;
};

TEST_F(DemoShowcase, ATeacherSeesTheSamplesGroupedByFeatureWithoutTheLinkToNoApp) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    CDemoScene* showcase = openShowcase();
    ASSERT_NE(showcase, nullptr);
    // Entries are counted without their headers: the four here, each in a group of its own, make
    // the eight rows below.
    ASSERT_TRUE(harness.stepUntil([&] { return showcase->GetEntries()->count() == 4; }));
    EXPECT_FALSE(showcase->IsAdminMode());
    EXPECT_EQ(rowsOf(showcase),
              (std::vector<std::string>{"# Homework (first design)", "20 2001", "# Class moments", "21 601",
                                        "# News channels", "25 7", "# Exam scores", "24 602"}));
}

// teacher.zhao holds the showcase over the whole platform: he adds a class's scores through "more", and the
// page read again from the store shows them in their group.
TEST_F(DemoShowcase, AHolderOfTheShowcaseAddsASampleAndThePageShowsItFromTheStore) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    // Read before the showcase opens, where admin mode is then expected; the test above skips this
    // step and expects none.
    ASSERT_TRUE(readPowers());
    // The shipped texts: the kinds menu shows only rows that have one.
    std::ifstream tables(std::string(std::getenv("VQ_SOURCE_DIR") ? std::getenv("VQ_SOURCE_DIR") : ".") +
                         "/res/TextTables.json");
    // The temporary string holding the whole file lives until this call returns, so its text is
    // valid only for the length of the call.
    installTextTables(
        std::string(std::istreambuf_iterator<char>(tables), std::istreambuf_iterator<char>()).c_str());
    CDemoScene* showcase = openShowcase();
    ASSERT_NE(showcase, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return showcase->GetEntries()->count() == 4; }));
    ASSERT_TRUE(showcase->IsAdminMode());
    tapNode(showcase->GetWidget("top", "more"));
    CNodeSelect* kinds = shownMenu();
    ASSERT_NE(kinds, nullptr);
    // The fifth kind: a class's exam scores.
    tapNode(kinds->GetList()->GetCellAt(2 * 4)->GetNode());
    CDemoEditDialog* dialog = showcase->GetDialog();
    ASSERT_NE(dialog, nullptr);
    // tapNode aims at where a node stands at that moment, so the dialog's slide is run to its end,
    // with a tenth of a second to spare, before a field is tapped.
    harness.advance(CBottomListView::kSlideSeconds + 0.1f);
    tapNode(dialog->GetIdEdit());
    harness.typeText("601");
    tapNode(dialog->GetNoteEdit());
    harness.typeText("Primary 3, Class 1 exam scores");
    // Shows that the first text went into the id field and that typing the note left it unchanged.
    ASSERT_STREQ(dialog->GetIdEdit()->GetText(), "601");
    // The cast is unchecked, so the first of the bottom items has to be the row of buttons; its
    // item 0 saves the entry.
    auto* buttons = static_cast<CLCMultiNodeButton*>(dialog->bottomItems->objectAtIndex(0));
    tapNode(buttons->GetItem(0));
    // The end of the writing alone does not show that the page was read again; the fifth entry,
    // one more than the four before, does.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !showcase->IsWriting() && showcase->GetEntries()->count() == 5; }));
    EXPECT_EQ(showcase->GetDialog(), nullptr);
    // The new entry joins the existing exam scores group behind 602, without a second header.
    EXPECT_EQ(rowsOf(showcase),
              (std::vector<std::string>{"# Homework (first design)", "20 2001", "# Class moments", "21 601",
                                        "# News channels", "25 7", "# Exam scores", "24 602", "24 601"}));
    // The link to no app stays in the stored document.
    const std::string stored =
        platform.db().selectOne("SELECT value FROM kv WHERE app_id = 1132 AND key = 'Demo_DemoList'", {});
    EXPECT_NE(stored.find("vqshell://nowhere?uid=1"), std::string::npos);
    // The id typed into the dialog is stored as the classid of the entry's link.
    EXPECT_NE(stored.find("vqshell://chengji?classid=601"), std::string::npos);
}

}  // namespace
