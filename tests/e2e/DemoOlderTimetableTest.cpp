/*
 * Walks one class timetable from the platform to the screen, the cache file and back, and checks
 * the result in those places. The fixture sets the resource root, puts recording dialogs in place
 * of the dialog services and registers the class tools; its helpers read a cell, tap a node and
 * find the message box. The test reads the zones before it creates the screen, selects the class,
 * then opens the editor above that screen and saves. Answers arrive over later frames, so the
 * checks stand behind stepUntil waits.
 */
#include "app/public/vqOlderTimetableServices.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "features/classtools/public/CScheduleEdit.h"
#include "features/classtools/schedule/CScheduleInfo.h"
#include "features/classtools/schedule/CScheduleScene.h"
#include "features/classtools/public/CScheduleView.h"
#include "features/classtools/vqClassToolsRegistration.h"
#include "features/timetable/public/vqScheduleCacheFile.h"

#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingDialogs.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "app/names/vqDisplayNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A teacher opens the older timetable from the student client against the demo platform: her timetables
// are listed, her class's lessons come from the platform into the grid and the cache, and as its head
// teacher she clears two lessons, saves, and finds the grid below redrawn from the cache.
class DemoOlderTimetable : public vqtest::DemoPlatformSession {
protected:
    // getenv gives null when VQ_SOURCE_DIR is unset, and then ./res/ is used, relative to the
    // folder the test runs in.
    DemoOlderTimetable() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    // An absent cell reads "(none)" and an empty one "", so the check for "" after clearing also
    // proves that the cell is still there.
    static std::string text(CScheduleView* grid, int day, int section) {
        CScheduleCell* cell = grid->FindCell(day, section);
        return cell ? cell->text : "(none)";
    }

    // The ASSERT leaves just this helper, not the test that called it. The middle is taken in the
    // node's own space, so a 100 by 40 node is tapped at (50, 20) before the conversion to world
    // space.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // Looks at the direct children of the running scene and gives the first box, or null while
    // there is none, so it can be polled.
    CTouchClearMsg* message() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    // The slot's editing menu, its last row (clear).
    void clearSlot(CScheduleView* grid, int day, int section) {
        tapNode(grid->FindCell(day, section));
        CLabelSelect* menu = grid->GetOpenMenu();
        ASSERT_NE(menu, nullptr);
        tapNode(menu->GetNode(menu->GetNodeCount() - 1));
    }

    // Members are built from the top down and destroyed from the bottom up, so dialogs must stay
    // above the registration that refers to it.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::LoginSessionStores stores;
    vqClassToolsRegistration classTools;
};

TEST_F(DemoOlderTimetable, ATeacherEditsHerClassTimetableAndSeesItSaved) {
    installTextTables(R"({"RscStrings":{"schedule_edit_setteacher":"Set the teacher","schedule_edit_setsubject":)"
                      R"("Set the subject","schedule_edit_clear":"Clear"},"MsgStrings":{"schedule_save_success":"Saved."}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = GetOlderTimetableServices().CreateScheduleScene();
    ASSERT_NE(scene, nullptr) << "the class tools offer the older screen";
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* screen = static_cast<CScheduleScene*>(scene->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->Schedules().empty() && screen->GetView()->IsBuilt(); }));

    // Stays -1 when no schedule belongs to class 601, which the check below the loop catches.
    int classIndex = -1;
    for (size_t i = 0; i < screen->Schedules().size(); ++i) {
        if (screen->Schedules()[i]->classId == 601)
            classIndex = static_cast<int>(i);
    }
    ASSERT_GE(classIndex, 0) << "her class is listed";
    screen->SelectSchedule(classIndex);
    CScheduleView* grid = screen->GetView();
    // The class id alone is not enough: a grid still loading has no final cell texts to compare.
    ASSERT_TRUE(harness.stepUntil([&] { return grid->classId == 601 && !grid->IsLoading(); }));
    harness.steps(2);
    EXPECT_NE(text(grid, 0, 1).find("Chinese"), std::string::npos) << text(grid, 0, 1);
    EXPECT_NE(text(grid, 1, 1).find("English"), std::string::npos) << text(grid, 1, 1);
    EXPECT_TRUE(grid->hasMorningRow) << "Wednesday's morning reading";
    vqJson cache;
    ASSERT_TRUE(vqScheduleCacheFile().Load(&cache));
    EXPECT_NE(cache.getObject("601_0", false), nullptr) << "kept for the next opening";
    EXPECT_EQ(vqScheduleCacheFile().ReadCurrentIndex(), classIndex);

    // The head teacher edits it: two lessons cleared and saved on the platform.
    screen->EditCurrentSchedule();
    harness.steps(2);
    auto* editor = static_cast<CScheduleEdit*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(dynamic_cast<CScheduleEdit*>(static_cast<cocos2d::CCObject*>(editor)), nullptr) << "editable";
    ASSERT_TRUE(harness.stepUntil([&] { return editor->GetView() && editor->GetView()->HasServerCopy(); }));
    harness.steps(2);
    clearSlot(editor->GetView(), 0, 1);
    clearSlot(editor->GetView(), 1, 1);
    ASSERT_TRUE(editor->Save());
    ASSERT_TRUE(harness.stepUntil([&] { return message() != nullptr && !dialogs.waitingShown; }));
    EXPECT_STREQ(message()->GetText(), "Saved.");
    // The inner SELECT fixes the order that group_concat joins in. Day 0, section 2 of the grid is
    // "1:2" here, so the cleared slots would have read "1:1" and "2:1"; what stays is "1:2 3:9".
    EXPECT_EQ(platform.db().selectOne("SELECT group_concat(week_id || ':' || course_seq_id, ' ') FROM (SELECT * FROM "
                                      "older_timetable_lessons WHERE class_id = 601 ORDER BY week_id, course_seq_id)",
                                      {}),
              "1:2 3:9");
    tapNode(message());
    harness.steps(2);
    ASSERT_EQ(harness.director().getRunningScene(), scene) << "back on the timetable";
    EXPECT_EQ(text(grid, 0, 1), "") << "redrawn from the cache";
    EXPECT_NE(text(grid, 0, 2).find("Mathematics"), std::string::npos);
}

}  // namespace
