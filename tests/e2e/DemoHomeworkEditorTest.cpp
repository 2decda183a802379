/*
 * Takes a notice from the editor to the demo platform and then sends a report on a library
 * question, checking the stored rows after each. The editor scene comes from the authoring service
 * that the fixture registers, and the test fills in its edit controls directly before running the
 * publish action. While publishing is under way, every poll also ticks the object store, so
 * uploads and frames advance together.
 */
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/editor/vqHWEditorReceivers.h"
#include "features/homework/editor/vqHWEditorScreens.h"
#include "features/homework/editor/vqHWGuideScene.h"
#include "features/homework/editor/vqHWQuestionReport.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "features/homework/topics/vqTopicObject.h"

#include "app/names/vqDisplayNames.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqNameServices.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingHomeworkScreens.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The homework editor of the student client against the demo platform's seeded school, where teacher.wang
// heads class 601.
class DemoHomeworkEditor : public vqtest::DemoHomeworkShell {
protected:
    // Reads the top of the scene stack and gives null when the screen there is of another type.
    // That lets the test tell the guide from the editor by asking for each in turn.
    template <typename Screen>
    static Screen* topScreen() {
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene();
        return top ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(top->getUserObject())) : nullptr;
    }

    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
    vqHWTeacherScreens teacherScreens;
    vqtest::ScopedService<vqHomeworkScreens> teacherScreensRegistered{teacherScreens};
    vqtest::RecordingCheckScreens checking;
    vqtest::ScopedService<vqHomeworkCheckScreens> checkingRegistered{checking};
    // The order of these members matters: the store is built on the platform inherited from the
    // base fixture, and each provider stands above the service registration that refers to it.
    vqtest::DemoObjectStore store{platform};
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
    vqHWEditorScreens editorScreens;
    vqtest::ScopedService<vqHomeworkAuthoringScreens> editorScreensRegistered{editorScreens};
};

TEST_F(DemoHomeworkEditor, ATeacherPublishesANoticeToTheOwnClassThroughTheEditor) {
    ASSERT_TRUE(signInAsHeadTeacher());
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    auto* view = openHomeworkPanel<vqHWTeacherView>();
    ASSERT_NE(view, nullptr);
    // As the teacher view's publish page opens it (its gate reads a client switch the demo has not).
    cocos2d::CCScene* opened =
        GetHomeworkAuthoringScreens().CreateEditorScene(vqHomework::kNotice, nullptr, view);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    harness.steps(2);

    // The first notice of this teacher shows its guide over the editor; its button closes it.
    auto* guide = topScreen<vqHWGuideScene>();
    ASSERT_NE(guide, nullptr);
    // The guide has to go first: while it lies on top, the lookup of the editor below gives null.
    tapNode(guide->FindControl("Button_119_0"));
    auto* editor = topScreen<vqHWEditorScene>();
    ASSERT_NE(editor, nullptr);
    // The teacher's classes are the receivers of a first homework.
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->GetReceivers()->GetSelectedClasses().empty(); }));
    // Comparing the whole list shows that no other class was selected along with 601.
    EXPECT_EQ(editor->GetReceivers()->GetSelectedClasses(), std::vector<int>{601});

    // Both texts must be in place before the publish action runs, and the title is also what the
    // query further down finds the notice by.
    editor->GetTitleEdit()->SetText("Bring a ruler");
    editor->GetRequirementEdit()->SetText("Bring a ruler and a pencil on Monday.");
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_TRUE(harness.stepUntil([&] {
        // Ticking inside the condition moves the store forward once per poll. If the wait fails,
        // the newest dialog's text is printed, with a guard because back() on an empty list is
        // undefined.
        vqtest::DemoObjectStore::tick(*stores);
        return editor->IsSharePageShown();
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);

    const std::string id = platform.db().selectOne(
        "SELECT id FROM homework WHERE name = 'Bring a ruler' AND owner_id = 1001 AND hw_type = 1", {}, "");
    ASSERT_FALSE(id.empty());
    // group_concat joins the class ids with commas, so a notice sent to a second class, say 602,
    // would read "601,602" and fail here.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT group_concat(class_id) FROM homework_classes WHERE homework_id = ?", {id}, ""),
              "601");

    // A question of the library reported as wrong reaches the platform.
    vqTopicObject* question = vqTopicObject::Create(vqTopicObject::kSingleChoice);
    ASSERT_NE(question, nullptr);
    // These two values identify the question in the report: 77 is looked up as res_id and 2 as
    // res_index.
    question->referId = 77;
    question->referIndex = 2;
    ASSERT_TRUE(vqHWQuestionReport::Send(*question, "Option B is right as well"));
    // Send returning true is not yet the platform's answer, so the stored remark is read only once
    // the waiting display has gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT remark FROM question_reports WHERE res_id = 77 AND res_index = 2", {}, ""),
              "Option B is right as well");
}

}  // namespace
