#include "app/public/vqAppSettings.h"
#include "app/public/vqOlderResourceServices.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/weike/CWeiKeEdit.h"
#include "features/teaching_resources/older/weike/CWeiKeShow.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoOlderResourcesShell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"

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
};

// teacher.li opens the seeded lecture from the list, shares its link, edits its title and scope from the
// viewer and the platform keeps them with the lecture's video.
TEST_F(DemoMicroLectures, ALectureIsViewedSharedAndSavedFromItsEditor) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    cocos2d::CCScene* list = GetOlderResourceServices().CreateResourceList(kLectures);
    ASSERT_NE(list, nullptr);
    harness.director().pushScene(list);
    CRscInfo* record = listed(kSeededLecture);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->LoadAndOpen());
    CWeiKeShow* viewer = waitFor<CWeiKeShow>();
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

}  // namespace
