#include "app/public/vqAppSettings.h"
#include "app/public/vqOlderResourceServices.h"
#include "app/start/CDirMng.h"
#include "app/video/vqVideoJobs.h"
#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"
#include "features/teaching_resources/older/weike/CWeiKeShow.h"
#include "features/media/vqMediaTools.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoOlderResourcesShell.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCSelectKP.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLectures = 4;
constexpr int kSeededLecture = 9116;

// The older library's micro-lectures against the demo platform.
class DemoMicroLectures : public vqtest::DemoOlderResourcesShell {
protected:
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    vqtest::DemoObjectStore objects{platform};
    // The media subsystem's transcoder runs the video jobs, as in the program; it outlives them.
    vqMediaTools media;
    vqtest::ScopedService<vqMediaToolsServices> mediaRegistered{media};
    // The video jobs, as the program registers them.
    vqVideoJobs videoJobs{[] { return CDirMng::Get() ? CDirMng::Get()->GetDownload() : std::string(); }};
    vqtest::ScopedService<vqVideoJobServices> videoJobsRegistered{videoJobs};
};

// teacher.li opens the seeded lecture from the list, shares its link, edits its title and scope from the
// viewer and the platform keeps them with the lecture's video.
TEST_F(DemoMicroLectures, ALectureIsViewedSharedAndSavedFromItsEditor) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CWeiKeShow* viewer = openFromList<CWeiKeShow>(kLectures, kSeededLecture);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->GetVideo(), nullptr);

    ASSERT_TRUE(viewer->Share());
    ASSERT_EQ(comments.shares.size(), 1u);
    EXPECT_EQ(comments.shares[0].link,
              "http://" + vqApp::GetShareServer() + "/ShareActivity.aspx?newstype=weike&worksid=0&id=9116");
    EXPECT_EQ(comments.shares[0].summary, "Numbers to 10,000 in five minutes");

    viewer->RunMenuItem(CWeiKeShow::kMenuEdit);
    CWeiKeEdit* editor = waitFor<CWeiKeEdit>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->GetVideo()->IsEmpty());
    editor->GetTitleEdit()->SetPlainText("Numbers to 10,000 again");
    editor->GetScopes()->SetItemSelected(0, true);
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    const std::string saved =
        "SELECT title || '|' || tag_open || '|' || video_id || '|' || type"
        " FROM resource_templates WHERE id = 9116";
    ASSERT_TRUE(harness.stepUntil([&] {
        return dbValue(saved) == "Numbers to 10,000 again|1|lesson-hls-1|4";
    })) << dbValue(saved);
    ASSERT_TRUE(closeMessageBackTo<CWeiKeShow>());
    EXPECT_EQ(shown<CWeiKeEdit>(), nullptr);
    EXPECT_EQ(viewer->GetRecord()->title, "Numbers to 10,000 again");
    EXPECT_EQ(viewer->GetRecord()->tag_open, 1);
}

// teacher.li makes a new lecture of a video she picked on this computer: the video goes up to the platform's
// storage first, then the lecture is saved naming it.
TEST_F(DemoMicroLectures, ANewLecturesPickedVideoIsStoredAndTheLectureNamesIt) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    const std::string clip = (harness.home().root() / "halves.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=6:size=320x180:rate=10", "-c:v",
                                   "libx264", "-pix_fmt", "yuv420p", clip}));
    CWeiKeEdit* editor = newFromList<CWeiKeEdit>(kLectures);
    ASSERT_NE(editor, nullptr);
    const int node[] = {10002, 201, 301, 401, 501};
    for (int level = 0; level < 5; ++level)
        editor->GetKpPicker()->LevelId(level) = node[level];
    editor->GetTitleEdit()->SetPlainText("Halves");
    // Grade 3 of the book's grades.
    editor->GetGrades()->SetItemSelected(6, true);
    editor->OnGradeChanged(CLCSwitchs::kEventChanged, nullptr, nullptr, nullptr);
    // As the video control holds a file it was given: named by its digest, the file still on this computer.
    const std::string picked = R"({"type":30,"rsc":"0a1b2c3d4e5f60718293a4b5c6d7e8f901234567.mp4","w":320,)"
                               R"("h":180,"d":6000,"local":")" +
                               clip + "\"}";
    vqJson video;
    ASSERT_TRUE(video.parse(picked.c_str()));
    {
        CLCContentOriginScope own(vqContentOrigin::Own);
        ASSERT_TRUE(editor->GetVideo()->InitFromJson(&video, 600));
    }
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    const std::string saved =
        "SELECT type || '|' || grade_code || '|' || video_id FROM resource_templates WHERE title = 'Halves'";
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return dbValue(saved) != "(none)";
    }));
    EXPECT_EQ(dbValue(saved), "4|4|0a1b2c3d4e5f60718293a4b5c6d7e8f901234567.mp4");
    EXPECT_TRUE(objects.object("video:0a1b2c3d4e5f60718293a4b5c6d7e8f901234567.mp4").has_value())
        << "the video is in the platform's storage";
    EXPECT_EQ(dbValue("SELECT user_id || '/' || width || '/' || height FROM videos WHERE video_id = "
                      "'0a1b2c3d4e5f60718293a4b5c6d7e8f901234567.mp4'"),
              "1002/320/180");
    vqJson summary;
    ASSERT_TRUE(
        summary.parse(dbValue("SELECT summary FROM resource_templates WHERE title = 'Halves'").c_str()));
    ASSERT_NE(summary.getObject("video", false), nullptr);
    EXPECT_EQ(summary.getObject("video", false)->findNode("local", false), nullptr)
        << "no path of this computer reaches the platform";
}

}  // namespace
