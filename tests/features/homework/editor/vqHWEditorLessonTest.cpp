/*
 * Takes a video lesson from an empty editor to the publish request, and reopens one that already
 * has its video. The first test plays the part of the screen that picks a video: the lesson
 * creates a request, the test fills it in and marks it done, and the next frames turn the result
 * into the lesson's row. The second puts the same video JSON into a record and expects the editor
 * to show it without any request.
 */
#include "features/homework/editor/vqHWEditorLesson.h"

#include "base/vqJsonNode.h"
#include "features/homework/topics/vqTopicObject.h"
#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/common/vqDateObject.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>

namespace hweditor {
namespace {

constexpr const char* kVideo = R"({"type":30,"rsc":"v/1.mp4","w":640,"h":360,"d":60000})";

class EditorLesson : public EditorFixture {
protected:
    // Looks through the rows for the add button and returns its title, which tells whether the
    // editor offers to add or to change the video. Without such a button the text is empty, and a
    // comparison with a real title fails.
    static std::string addTitle(vqHWEditorScene* editor) {
        CLCListView* list = editor->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (auto* add = row ? dynamic_cast<CLCButton*>(row->FindByName("Button_119")) : nullptr)
                return add->title;
        }
        return "";
    }
};

TEST_F(EditorLesson, TheChosenVideoBecomesTheLessonAndIsPublished) {
    vqHWEditorScene* editor = open(vqHomework::kWeike);
    ASSERT_NE(editor, nullptr);
    // Publishing without a video has to stop at a message box, so this comes before the video is
    // chosen.
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_homework_body") << "no video yet";

    vqHWEditorLesson* lesson = editor->GetLesson();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(lesson->Add());
    CCommonEditParamInfo* request = lesson->GetRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->contentType, CCommonEditParamInfo::kVideo);
    vqJson* result = new vqJson();
    ASSERT_TRUE(result->parse(kVideo));
    request->SetResult(result);
    // Set after the result is in place, since the editor takes the request up during the following
    // steps and lets go of it, as the null check on GetRequest shows.
    request->done = true;
    harness.steps(2);
    ASSERT_NE(lesson->GetVideo(), nullptr);
    EXPECT_EQ(lesson->GetVideo()->layoutOrder, vqHWEditorLesson::kVideoOrder);
    EXPECT_EQ(lesson->GetRequest(), nullptr);
    EXPECT_EQ(addTitle(editor), "hw_txt_changeweike");

    editor->RunAction(vqHWEditorScene::kPublish);
    // Waits for both conditions because the server records the request before the app has dealt
    // with the reply and closed its waiting dialog.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !homework.requestsTo(vqtest::FakeHomeworkService::kPublish).empty() && !dialogs.waitingShown;
    }));
    // The homework's items travel as JSON text in this form field, so finding the file's path
    // there shows that the video was sent.
    const std::string items =
        homework.requestsTo(vqtest::FakeHomeworkService::kPublish).front().formValue("jitem_array");
    EXPECT_NE(items.find("v/1.mp4"), std::string::npos) << items;
}

TEST_F(EditorLesson, AReEditedLessonShowsItsVideoAndOffersToChangeIt) {
    vqHomework* record = vqHomework::create(vqHomework::kWeike);
    record->editing = true;
    record->receivers = {601};
    record->expireDate->setTime(Now() + 86400);
    vqJson content;
    // A topic's content keeps its elements in a "list" array, so the single video is wrapped in
    // one: {"list":[{"type":30,...}]}.
    ASSERT_TRUE(content.parse((std::string(R"({"list":[)") + kVideo + "]}").c_str()));
    record->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, &content);
    vqHWEditorScene* editor = open(vqHomework::kWeike, record);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetLesson()->GetVideo(), nullptr);
    EXPECT_EQ(addTitle(editor), "hw_txt_changeweike");
}

}  // namespace
}  // namespace hweditor
