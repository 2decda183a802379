/*
 * Exercises the two boxes of a teacher: it sends a timed homework early from the outbox and
 * deletes a draft from the draft box. Both boxes come from the same factory call and differ by one
 * flag; openBox returns when the list has settled. In either box the second button of a row
 * carries the action, and rows are matched to homework through their user data. After each action
 * the test checks the database as well as the box.
 */
#include "features/homework/editor/vqHWEditorScreens.h"
#include "features/homework/outbox/vqHWOutboxScene.h"
#include "features/homework/record/vqHomework.h"

#include "app/names/vqDisplayNames.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingDialogs.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The outbox and the draft box of teacher.wang against the demo platform's seeded school.
class DemoHomeworkOutbox : public vqtest::DemoHomeworkShell {
protected:
    vqHWOutboxScene* openBox(bool drafts) {
        cocos2d::CCScene* opened = GetHomeworkAuthoringScreens().CreateOutboxScene(drafts);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.steps(2);
        // The scene carries its box as user object; a scene with another kind of object ends in
        // null here.
        auto* box = dynamic_cast<vqHWOutboxScene*>(static_cast<cocos2d::CCObject*>(opened->getUserObject()));
        // Loading is over when the waiting dialog has gone and there are either records or the
        // placeholder. Testing for records alone would never end on an empty box.
        if (!box || !harness.stepUntil([&] {
                return !dialogs.waitingShown && (box->GetRecords()->count() > 0 || box->IsPlaceholderShown());
            }))
            return nullptr;
        return box;
    }
    // The second button of the row of the homework.
    CLCBase* secondButton(vqHWOutboxScene* box, const std::string& id) {
        CLCListView* list = box->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            // User data is an untyped pointer, so this cast relies on rows storing a vqHomework
            // there or nothing. Null also means "not listed", which the test uses after deleting.
            auto* record = row ? static_cast<vqHomework*>(row->getUserData()) : nullptr;
            if (record && record->getId() == id)
                return row->FindByName("Button_34_0");
        }
        return nullptr;
    }
    std::string state(const char* id) {
        // "gone" is returned when no row has the id, which sets a deleted homework apart from one
        // in some other state.
        return platform.db().selectOne("SELECT state FROM homework WHERE id = ?", {std::string(id)}, "gone");
    }

    // Must come before its registration, which refers to it: members are built in this order and
    // destroyed in reverse.
    vqHWEditorScreens editorScreens;
    vqtest::ScopedService<vqHomeworkAuthoringScreens> editorScreensRegistered{editorScreens};
};

TEST_F(DemoHomeworkOutbox, ATeacherSendsTimedHomeworkAtOnceAndDeletesADraft) {
    ASSERT_TRUE(signInAsHeadTeacher());
    // A homework in state 0 that starts in two hours, so it is still waiting when the outbox
    // opens. item_context is a string holding JSON of its own, hence the doubled escapes.
    ASSERT_TRUE(platform.db().run(
        "INSERT INTO homework (id, owner_id, hw_type, name, state, items, start_time, expire_time) VALUES "
        "(9101, 1001, "
        "1, 'Bring a torch', 0, "
        "'[{\"item_id\":91011,\"item_type\":1,\"priority\":0,\"item_context\":\"{\\\"list\\\":"
        "[{\\\"type\\\":10,\\\"content\\\":\\\"Bring a torch.\\\"}]}\"}]', datetime('now', 'localtime', '+2 "
        "hours'), "
        "datetime('now', 'localtime', '+3 days'))"));
    ASSERT_TRUE(platform.db().run("INSERT INTO homework_classes (homework_id, class_id) VALUES (9101, 601)"));

    vqHWOutboxScene* outbox = openBox(false);
    ASSERT_NE(outbox, nullptr);
    CLCBase* sendNow = secondButton(outbox, "9101");
    ASSERT_NE(sendNow, nullptr);
    tapNode(sendNow);
    // Waits for the waiting dialog to close as well as for the stored state, so the box is idle
    // before it is examined. On failure the last dialog's text is printed.
    ASSERT_TRUE(harness.stepUntil([&] { return state("9101") == "200" && !dialogs.waitingShown; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    harness.steps(2);
    EXPECT_TRUE(outbox->IsPlaceholderShown());
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM homework WHERE name = 'Bring a torch'", {}, ""),
              "1")
        << "sent as the stored homework, not as a copy";
    // A class linked twice would read "601,601", so this also shows that sending added no second
    // link.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT group_concat(class_id) FROM homework_classes WHERE homework_id = 9101", {}, ""),
              "601");
    harness.director().popScene();
    harness.steps(2);

    vqHWOutboxScene* drafts = openBox(true);
    ASSERT_NE(drafts, nullptr);
    CLCBase* remove = secondButton(drafts, "9017");
    ASSERT_NE(remove, nullptr) << "the seeded draft is listed";
    tapNode(remove);
    // Deleting asks first; the draft goes after the Ok.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return state("9017") == "gone" && !dialogs.waitingShown; }));
    harness.steps(2);
    EXPECT_EQ(secondButton(drafts, "9017"), nullptr);
    EXPECT_TRUE(drafts->IsPlaceholderShown());
}

}  // namespace
