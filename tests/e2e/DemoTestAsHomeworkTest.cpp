/*
 * Follows a resource from the older library into the homework editor and checks that its contents
 * come along. A test opens the resource's viewer from its list, runs the viewer's reference menu
 * item and takes the editor from composer(), which gets past any guide on the way. The first test
 * goes on to publish and returns to the viewer, while the second only inspects the homework being
 * edited.
 */
#include "features/homework/editor/vqHWEditorReceivers.h"
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/editor/vqHWGuideScene.h"
#include "features/homework/editor/vqHWResourceComposer.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/test/CTestShow.h"
#include "features/teaching_resources/older/weike/CWeiKeShow.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoOlderResourcesShell.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTests = 3;
constexpr int kLectures = 4;

// The older library's tests handed to homework authoring, against the demo platform's seeded school where
// teacher.wang teaches class 601.
class DemoTestAsHomework : public vqtest::DemoOlderResourcesShell {
protected:
    // The homework editor, once any guide over it is closed.
    vqHWEditorScene* composer() {
        // The wait also acts: while a guide is on top, each step taps its button and reports not
        // done, so several guides in a row would be closed too. The editor is looked up only once
        // no guide is left, and null comes back if it does not appear.
        vqHWEditorScene* editor = nullptr;
        harness.stepUntil([&] {
            cocos2d::CCScene* top = harness.director().getSceneStackTopScene();
            auto* guide = top ? dynamic_cast<vqHWGuideScene*>(top->getUserObject()) : nullptr;
            if (guide)
                tapNode(guide->FindControl("Button_119_0"));
            return !guide && (editor = shown<vqHWEditorScene>()) != nullptr;
        });
        return editor;
    }

    vqtest::DemoObjectStore store{platform};
    vqHWResourceComposer authoring;
    // Declared after authoring so that the registration is gone before the object it refers to is
    // destroyed.
    vqtest::ScopedService<vqHomeworkComposerServices> authoringRegistered{authoring};
};

// teacher.wang sends her seeded test as a homework from its viewer: the editor holds the test's questions,
// the published homework carries them to class 601, and back in the viewer the use is counted once.
TEST_F(DemoTestAsHomework, ATestPublishedAsAHomeworkCarriesItsQuestionsAndCountsOneUse) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    // The class has to be known on the client first, since the editor is expected to select it by
    // itself.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    // Confirms the seeded row before the count is read, as std::stoi throws on text that is not a
    // number.
    const std::string id = dbValue("SELECT id FROM resource_templates WHERE id = 9115");
    ASSERT_EQ(id, "9115");
    const int usesBefore = std::stoi(dbValue("SELECT cnt_buy FROM resource_templates WHERE id = 9115"));
    CTestShow* viewer = openFromList<CTestShow>(kTests, 9115);
    ASSERT_NE(viewer, nullptr);

    viewer->RunMenuItem(CTestShow::kMenuReference);
    vqHWEditorScene* editor = composer();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetKind(), vqHomework::kFlipClass);
    // The test chooses no class, so the selection has to come from the editor, and possibly some
    // steps after it opens.
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->GetReceivers()->GetSelectedClasses().empty(); }));
    EXPECT_EQ(editor->GetReceivers()->GetSelectedClasses(), std::vector<int>{601});

    editor->GetTitleEdit()->SetText("Numbers to 10,000");
    // Transfers are started before publishing and then ticked inside the wait below, so that
    // uploads can move on while the harness steps.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return editor->IsSharePageShown();
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    const std::string items =
        dbValue("SELECT items FROM homework WHERE name = 'Numbers to 10,000' AND owner_id = 1001");
    EXPECT_NE(items.find("10,000 has five digits."), std::string::npos) << items;
    EXPECT_NE(items.find("Which is larger?"), std::string::npos) << items;
    // All receiving classes are joined into one text, so a second class would show as something
    // like "601,602" and fail.
    EXPECT_EQ(dbValue("SELECT group_concat(class_id) FROM homework_classes WHERE homework_id = "
                      "(SELECT id FROM homework WHERE name = 'Numbers to 10,000')"),
              "601");

    harness.director().popScene();
    // The original viewer has to return, since its own record is read next.
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CTestShow>() == viewer; }));
    // The count is compared with the value read before publishing, not with a fixed number, in
    // both the viewer's record and the database.
    ASSERT_TRUE(harness.stepUntil([&] { return viewer->GetRecord()->cnt_buy == usesBefore + 1; }));
    EXPECT_EQ(std::stoi(dbValue("SELECT cnt_buy FROM resource_templates WHERE id = 9115")), usesBefore + 1);
    EXPECT_EQ(GetGlobalParam("usetest"), nullptr);
}

// teacher.li uses her seeded lecture, whose video is ready, in a homework: the editor holds the lecture's
// video as its micro-lesson.
TEST_F(DemoTestAsHomework, ALectureUsedAsAHomeworkBringsItsVideo) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CWeiKeShow* viewer = openFromList<CWeiKeShow>(kLectures, 9116);
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CWeiKeShow::kMenuReference);
    vqHWEditorScene* editor = composer();
    ASSERT_NE(editor, nullptr);
    auto* flipClass = dynamic_cast<vqHomeworkFlipClass*>(editor->GetHomework());
    ASSERT_NE(flipClass, nullptr);
    std::vector<std::string> lessons;
    // Only micro-lesson items are turned into text, so other parts of the homework do not disturb
    // the check for exactly one lesson.
    for (vqFlipClassItem* item : flipClass->getSubItems()) {
        std::string text;
        if (item->type == vqFlipClassItem::kWeikeItem && item->toJson()->toString(&text))
            lessons.push_back(text);
    }
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_NE(lessons[0].find("lesson-hls-1"), std::string::npos) << lessons[0];
}

}  // namespace
