/*
 * Drives the class space screens through a copy of a folder tree into another class, and through a
 * permission change followed by a move, then reads the outcome from the platform's tables. Buttons
 * are pressed by name on whatever scene is running, so the order of presses matters: "mobile" is
 * pressed first on the multi-choice screen and then on the folder picker. Waits stand between the
 * actions and the table checks, because the server's work ends some steps after the press.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceMultiChoiceScene.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceShareScene.h"
#include "runtime/vqDialogServices.h"
#include "tests/e2e/DemoClassSpaceShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sharing, permissions and moves of class 601's space against the demo platform's file service,
// through the real screens; the platform's tables show what the server made of them.
class DemoClassSpaceMoveShare : public vqtest::DemoClassSpaceShell {
protected:
    // Depth-first search: a node that is a control is asked through FindByName first, then the
    // plain children are walked, as the scene at the root need not be a control. The first match
    // wins when a name occurs twice. getChildren may give null, which the loop condition covers.
    static CLCBase* findControl(cocos2d::CCNode* node, const char* name) {
        if (auto* control = dynamic_cast<CLCBase*>(node))
            if (CLCBase* found = control->FindByName(name))
                return found;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (CLCBase* found = findControl(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        }
        return nullptr;
    }
    // Fires the click on the control directly, so its position on the stage plays no part. A
    // missing control ends this helper but not the calling test, which goes on with a recorded
    // failure.
    void press(const char* name) {
        CLCBase* control = findControl(harness.director().getRunningScene(), name);
        ASSERT_NE(nullptr, control) << name;
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // The tests read "-" as no such row, which keeps a missing folder apart from any id.
    std::string one(const char* sql, demo::DbValues values) {
        return platform.db().selectOne(sql, values, "-");
    }
};

TEST_F(DemoClassSpaceMoveShare, ATeacherOfTwoClassesCopiesAFolderTreeIntoTheOtherClass) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    CClassSpaceScene* screen = openSpace(601);
    ASSERT_NE(nullptr, screen);
    screen->ToggleActionRow(indexOf(screen->GetShownEntries(), "Maths"));
    screen->ShareSelected();
    harness.step();
    auto* share = running<CClassSpaceShareScene>();
    ASSERT_NE(nullptr, share);
    // One target is offered: the class being copied from is not in the list.
    ASSERT_EQ(1u, share->Rows().size());
    EXPECT_EQ(602, share->Rows()[0].entry.zoneId);
    share->CheckRow(0);
    press("send");
    ASSERT_TRUE(
        harness.stepUntil([&] { return !share->IsCopying() && !GetDialogServices().IsWaitingBoxShown(); }));

    // The ids of the copies are not known beforehand, so the tree is followed by name: "Maths"
    // under parent 0, "Worksheets" under the id just found, "Week 1" under that one.
    const std::string maths =
        one("SELECT id FROM skydrive_folders WHERE zone_id = 602 AND parent_id = 0 AND name = ?",
            {std::string("Maths")});
    ASSERT_NE("-", maths);
    const std::string sheets =
        one("SELECT id FROM skydrive_folders WHERE zone_id = 602 AND parent_id = ? AND name = ?",
            {demo::DemoDatabase::toInt(maths), std::string("Worksheets")});
    ASSERT_NE("-", sheets);
    const std::string week =
        one("SELECT id FROM skydrive_folders WHERE zone_id = 602 AND parent_id = ? AND name = ?",
            {demo::DemoDatabase::toInt(sheets), std::string("Week 1")});
    ASSERT_NE("-", week);
    // One file per depth, paired with the copied folder it must lie in; a copy that flattened the
    // tree would fail here.
    struct File {
        const char* resId;
        std::string folder;
    } files[] = {{"cs601sums", maths}, {"cs601sheet", sheets}, {"cs601week", week}};
    for (const File& file : files)
        EXPECT_EQ(file.folder, one("SELECT folder_id FROM skydrive_files WHERE zone_id = 602 AND res_id = ?",
                                   {std::string(file.resId)}))
            << file.resId;
    EXPECT_EQ("1", one("SELECT count(*) FROM skydrive_folders WHERE zone_id = 601 AND name = 'Maths'", {}))
        << "the source stays";
    closeSpace(screen);
}

TEST_F(DemoClassSpaceMoveShare, TheHeadTeacherPassesAMaskDownAFolderAndMovesTwoEntriesIntoIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CClassSpaceScene* screen = openSpace(601);
    ASSERT_NE(nullptr, screen);

    // Pupils may no longer see anything in "Maths".
    screen->ToggleActionRow(indexOf(screen->GetShownEntries(), "Maths"));
    screen->OnPermissionsClicked();
    press("multi_select2");
    press("determine");
    ASSERT_TRUE(listed(screen));
    // Waits for the file that lies deepest, in "Week 1"; the other folders and files are then read
    // without a further wait. The role is compared as decimal text, so 0x70103 is looked for as
    // "459011".
    ASSERT_TRUE(harness.stepUntil([&] {
        return one("SELECT role FROM skydrive_files WHERE res_id = 'cs601week'", {}) ==
               std::to_string(0x70103);
    }));
    for (const char* sql : {"SELECT role FROM skydrive_folders WHERE id = 9101",
                            "SELECT role FROM skydrive_folders WHERE id = 9102",
                            "SELECT role FROM skydrive_folders WHERE id = 9103",
                            "SELECT role FROM skydrive_files WHERE res_id = 'cs601sums'",
                            "SELECT role FROM skydrive_files WHERE res_id = 'cs601sheet'"})
        EXPECT_EQ(std::to_string(0x70103), one(sql, {})) << sql;
    EXPECT_EQ("0", one("SELECT role FROM skydrive_files WHERE res_id = 'cs601plan'", {}))
        << "outside the folder";

    // Two entries ticked together go into "Maths".
    press("Multi_choice");
    auto* choice = running<CClassSpaceMultiChoiceScene>();
    ASSERT_NE(nullptr, choice);
    // Rows are matched by name, so their order does not matter. One is a folder and the other a
    // file, which is why the result is checked in both tables below.
    for (size_t i = 0; i < choice->Rows().size(); ++i) {
        const std::string& name = choice->Rows()[i].entry.res_name;
        if (name == "Teachers only" || name == "Term plan.txt")
            choice->ToggleRow(i);
    }
    press("mobile");
    auto* picker = running<CClassSpaceMoveScene>();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->IsBusy() && !picker->GetShownEntries().empty(); }));
    EXPECT_EQ(-1, indexOf(picker->GetShownEntries(), "Teachers only")) << "a moved folder is no target";
    picker->OnRowTapped(indexOf(picker->GetShownEntries(), "Maths"));
    // The picker must have entered "Maths", id 9101, before the next press, since the entries go
    // into the folder it stands in.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !picker->IsBusy() && picker->GetCurrentFolder().folder_id == 9101; }));
    press("mobile");
    // The move must lead back to the very screen opened at the start, not to a new one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CClassSpaceScene>() == screen; }));
    EXPECT_EQ("9101", one("SELECT parent_id FROM skydrive_folders WHERE id = 9104", {}));
    EXPECT_EQ("9101", one("SELECT folder_id FROM skydrive_files WHERE res_id = 'cs601plan'", {}));
    ASSERT_TRUE(listed(screen));
    closeSpace(screen);
}

}  // namespace
