/*
 * Takes a pupil's work from this computer to the demo platform: first an answer of two pictures
 * and a text, then the watched share of a video. The fixture puts an object store and the upload
 * services in place before a homework is submitted. The first test fills an editor, attaches it to
 * the homework's first item, submits, and drives the transfers until the handler hears a result.
 * The second marks seconds of a video as watched and reports them. Both then compare what the
 * database holds with what was entered, and the second also reads the local progress file.
 */
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqReadingProgressFile.h"

#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingHomeworkEvents.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DemoHomework : public vqtest::DemoPlatformSession {
protected:
    // Moves the object store along. It is called inside the stepUntil condition, so transfers are
    // driven while frames run.
    void tick() { vqtest::DemoObjectStore::tick(*stores); }
    // A picture the pupil took, in the picture cache under its reference.
    void takePicture(const char* reference) {
        const std::string path = CResourceRef(reference).GetCachePath(0);
        // An ofstream doesn't create directories, so the parent must exist before the picture is
        // written.
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before an upload reads it. Its 800 by 600 matches the w and h the test gives in
        // the picture contents.
        std::ofstream(path, std::ios::binary) << vqtest::DemoJpeg(800, 600);
    }
    // The seeded homework of class 601 as the pupil's list shows it.
    vqHomework* seededHomework() {
        auto json = std::make_unique<vqJson>();
        // The items column already holds JSON text, so it is spliced in unquoted as the value of
        // item_array.
        const std::string items = dbValue("SELECT items FROM homework WHERE id = 9001", {});
        EXPECT_TRUE(json->parse((R"({"hw_type":4,"hw_id":"9001","tag_behf":41,"hw_submit_type":3,"item_array":)" +
                                 items + "}")
                                    .c_str()));
        return vqHomework::createFromJson(json.get());
    }

    vqtest::DemoObjectStore store{platform};
    // The fixture's members are built from top to bottom: uploadBatches has to stand above the
    // registration that refers to it.
    vqtest::LoginSessionStores stores;
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
    vqtest::RecordingHomeworkEvents done;
};

// pupil01 answers the seeded homework with two pictures and a text: the pictures go to the object store
// behind the upload box, then the answers reach the homework service naming the stored pictures, no file
// of this computer.
TEST_F(DemoHomework, APupilsAnswerIsUploadedThenSubmitted) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    cocos2d::CCScene* scene = runScene();
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, -1);
    scene->addChild(list);

    vqHomework* homework = seededHomework();
    ASSERT_NE(homework, nullptr);
    // Holds a reference of the test's own while frames are stepped; the release at the end gives
    // it back.
    homework->retain();
    ASSERT_NE(homework->getFirstItem(), nullptr);
    EXPECT_EQ(homework->getFirstItem()->GetItemType(), vqTopicObject::kSubject);
    EXPECT_FALSE(homework->hasAnswer());

    vqContentEditor* editor = vqContentEditor::create(list, 100, 20);
    takePicture("image:house-front.jpg");
    takePicture("image:house-back.jpg");
    {
        // The origin scope covers just the adding of contents and ends with this block, before the
        // homework is submitted.
        CLCContentOriginScope own(vqContentOrigin::Own);
        for (const char* item : {R"({"type":23,"image":"image:house-front.jpg","w":800,"h":600})",
                                 R"({"type":23,"image":"image:house-back.jpg","w":800,"h":600})",
                                 R"({"type":10,"content":"<type=\"text\",size=25,bold=0>Mum, Dad and me live here"})"}) {
            vqJson content;
            ASSERT_TRUE(content.parse(item));
            editor->AddContent(&content);
        }
    }
    ASSERT_EQ(editor->GetControls().size(), 3u);
    // The homework counts as answered through the editor attached to its item: hasAnswer() was
    // false before this line and is true after it.
    homework->getFirstItem()->SetAnswerEditor(editor);
    EXPECT_TRUE(homework->hasAnswer());

    // The handler is set before submit, so no result can come before there is someone to hear it.
    homework->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    vqStudentInfo* pupil = vqStudentInfo::create();
    // These two ids come back below as the user and the class of the stored answer row.
    pupil->uid = 2001;
    pupil->classId = 601;
    ASSERT_TRUE(homework->submit(pupil));
    ASSERT_TRUE(harness.stepUntil([&] {
        tick();
        return !done.events.empty();
    }));
    // Comparing the whole vector also proves that there was one event so far: a second would fail
    // here.
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1002, 1}}));

    // The store is asked by the same references under which the pictures were cached and which the
    // answers name.
    for (const char* picture : {"image:house-front.jpg", "image:house-back.jpg"})
        EXPECT_TRUE(store.object(picture).has_value()) << picture;
    const std::string answers =
        dbValue("SELECT answers FROM homework_answers WHERE homework_id = 9001 AND user_id = 2001", {});
    // The column is wrapped as the value of "a", which gives the parser an object at the top
    // whatever the column itself starts with.
    vqJson submitted;
    ASSERT_TRUE(submitted.parse(("{\"a\":" + answers + "}").c_str())) << answers;
    EXPECT_NE(answers.find("image:house-front.jpg"), std::string::npos) << answers;
    EXPECT_NE(answers.find("image:house-back.jpg"), std::string::npos);
    EXPECT_NE(answers.find("Mum, Dad and me live here"), std::string::npos);
    EXPECT_EQ(answers.find(harness.home().root().string()), std::string::npos) << "no path of this computer";
    EXPECT_EQ(dbValue("SELECT class_id FROM homework_answers WHERE homework_id = 9001", {}), "601");
    homework->release();
}

// pupil01 watches a quarter of the seeded micro-lesson: the school hears the share watched and this
// computer keeps it for the next report made without the pupil.
TEST_F(DemoHomework, APupilsWatchedShareOfAMicroLessonReachesTheSchoolAndIsKept) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    runScene();
    auto json = std::make_unique<vqJson>();
    // item_context is JSON inside a JSON string, hence the escaped quotes. The video's d of 100000
    // is its length in milliseconds, 100 seconds, which makes the 25 seconds marked below a
    // quarter.
    ASSERT_TRUE(json->parse(
        R"({"hw_type":2,"hw_id":"9009","item_array":[{"item_id":90091,"item_type":1,"item_context":)"
        R"("{\"list\":[{\"type\":30,\"rsc\":\"video:clocks.mp4\",\"w\":640,\"h\":360,\"d\":100000}]}"}]})"));
    vqHomework* lesson = vqHomework::createFromJson(json.get());
    ASSERT_NE(lesson, nullptr);
    lesson->retain();
    CLCListView* list = CLCListView::create();
    list->InitList(1, 1, "page", {0, 0}, {1000, 1600});
    // The progress video is there to be marked once the preview has been built into the list.
    ASSERT_TRUE(lesson->buildPreview(list, 1, 1000));
    ASSERT_NE(lesson->GetProgressVideo(), nullptr);
    // Marks seconds 0 to 24, so 25 of 100 seconds count as watched: 25 percent, which the platform
    // keeps as 2500 hundredths.
    for (int second = 0; second < 25; ++second)
        lesson->GetProgressVideo()->MarkWatched(static_cast<float>(second));

    vqStudentInfo* pupil = vqStudentInfo::create();
    pupil->uid = 2001;
    pupil->classId = 601;
    lesson->reportReadingProgress(pupil);
    EXPECT_TRUE(
        waitForDb("SELECT class_id || '/' || hundredths FROM homework_progress WHERE homework_id = 9009 "
                  "AND user_id = 2001",
                  {}, "601/2500"));
    vqReadingProgressFile::Entry kept;
    // Each try opens the file with a new reader, so a report written between two frames is seen.
    EXPECT_TRUE(harness.stepUntil(
        [&] { return vqReadingProgressFile(vqReadingProgressFile::PathForUser()).Read("9009", &kept); }));
    EXPECT_EQ(kept.userId, 2001);
    EXPECT_EQ(kept.classId, 601);
    // The local file keeps percent, 25, where the platform's row holds hundredths of a percent,
    // 2500.
    EXPECT_DOUBLE_EQ(kept.progress, 25);
    lesson->release();
}

}  // namespace
