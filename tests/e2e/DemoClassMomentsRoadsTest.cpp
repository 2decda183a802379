#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"
#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqZoneList.h"
#include "base/vqDigest.h"
#include "features/comment/vqCommentFeature.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Members of class 601 in its class moments, against the demo platform: the roads a pupil walks.
class DemoClassMomentsRoads : public vqtest::DemoClassMomentsShell {
protected:
    bool settle() {
        return DemoClassMomentsShell::settle([&] { vqtest::DemoObjectStore::tick(*stores); });
    }
    // The feed of class 601 in that kind, as the member sees it; null when it did not come.
    vqClassMomentsScene* feedOf(const char* login, const char* password, int kind) {
        EXPECT_TRUE(signIn(login, password));
        EXPECT_TRUE(vqtest::DemoObjectStore::startTransfers());
        vqClassMomentsScene* feed = openMomentsSignedIn(601);
        if (!feed)
            return nullptr;
        feed->selectKind(kind);
        EXPECT_TRUE(harness.stepUntil([&] { return !feed->IsRequestPending(); }));
        EXPECT_TRUE(settle());
        return feed;
    }
    // A picked picture stored as the scene framework stores one: named by its content's digest.
    std::string pick() {
        const std::string bytes = vqtest::DemoJpeg(80, 60);
        char digest[41] = {0};
        vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), digest);
        const std::string name = std::string(digest) + ".jpg";
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return name;
    }
    std::string likesOf(int64_t postId, int userId) {
        return platform.db().selectOne(
            "SELECT COUNT(*) FROM classroom_likes WHERE content_id = ? AND user_id = ?",
            {postId, int64_t{userId}});
    }
    std::string commentOf(int64_t postId, int userId) {
        return platform.db().selectOne(
            "SELECT comments FROM classroom_comments WHERE content_id = ? AND user_id = ?",
            {postId, int64_t{userId}});
    }

    // The member likes the second photo post and comments on it; nothing refuses either.
    void likeAndComment(const char* login, const char* password, int userId) {
        vqClassMomentsScene* feed = feedOf(login, password, vqClassFeed::kPhotos);
        ASSERT_NE(nullptr, feed);
        ASSERT_FALSE(feed->IsAdminMode());
        ASSERT_GE(cells(feed).size(), 2u);
        const size_t boxes = recordedDialogs.boxTexts().size();

        vqClassMomentsCell* post = cells(feed)[1];
        const int64_t rowId = post->GetRowId();
        post->onLikeClicked();
        ASSERT_TRUE(harness.stepUntil([&] { return !post->IsLikePending() && post->GetLikeBox()->checked; }))
            << testing::PrintToString(recordedDialogs.boxTexts());
        EXPECT_EQ("1", likesOf(rowId, userId));

        post->onCommentButtonClicked();
        ASSERT_TRUE(post->IsInputOpen()) << testing::PrintToString(recordedDialogs.boxTexts());
        post->GetCommentEdit()->SetText("Great day out.");
        post->sendComment();
        ASSERT_TRUE(harness.stepUntil([&] { return !post->IsCommentPending(); }));
        ASSERT_TRUE(harness.stepUntil([&] { return commentOf(rowId, userId) == "Great day out."; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(boxes, recordedDialogs.boxTexts().size())
            << testing::PrintToString(recordedDialogs.boxTexts());
    }

    vqtest::DemoObjectStore objects{platform};
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// Members who do not manage the class like and comment on its photos; nobody is told they may not.
TEST_F(DemoClassMomentsRoads, APupilLikesAndCommentsInOwnClass) {
    likeAndComment("pupil01", "pupil123", 2001);
}

TEST_F(DemoClassMomentsRoads, ATeacherOfTheClassWithoutItsPowerLikesAndComments) {
    likeAndComment("teacher.zhao", "teach123", 1003);
}

// A pupil posts a growth record under the label Sports: the growth tab, on all labels, shows it first,
// and so does the label Sports.
TEST_F(DemoClassMomentsRoads, AGrowthPostShowsUnderAllLabelsAndUnderItsOwnLabel) {
    vqClassMomentsScene* feed = feedOf("pupil01", "pupil123", vqClassFeed::kGrowth);
    ASSERT_NE(nullptr, feed);
    ASSERT_EQ(0, feed->GetGrowthLabel());
    ASSERT_TRUE(feed->GetPublishButton()->isVisible());
    EXPECT_EQ(feed->GetPublishButton()->getTag(), 2);

    tapNode(feed->GetPublishButton());
    vqClassMomentsPublishEntry* entry = feed->GetPublishEntry();
    ASSERT_NE(nullptr, entry->GetPanel());
    tapNode(entry->GetPanel()->FindByName("Button_and"));
    auto* screen = running<vqClassMomentsPublishPhoto>();
    ASSERT_NE(nullptr, screen);
    // Held here: the screen leaves the stage once the post is published.
    screen->retain();
    constexpr int kSports = 8;
    screen->ChooseLabel(kSports);
    screen->OnReturnFile(pick().c_str(), 80, 60);
    screen->GetTextField()->SetPlainText("Our relay race");
    screen->OnConfirm();
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return !screen->IsBusy();
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMomentsScene>() == feed; }))
        << testing::PrintToString(recordedDialogs.boxTexts());
    screen->release();
    ASSERT_TRUE(settle());

    const demo::DbRows posted =
        platform.db().select("SELECT id, type FROM classroom_content ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ("108", posted[0][1]);
    const int postId = std::stoi(posted[0][0]);
    ASSERT_TRUE(harness.stepUntil([&] { return !rowIds(feed).empty(); })) << "the tab shows the post";
    EXPECT_EQ(postId, rowIds(feed)[0]);

    feed->SetGrowthLabel(kSports);
    feed->reloadFeed();
    ASSERT_TRUE(harness.stepUntil([&] { return !feed->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(rowIds(feed).empty());
    EXPECT_EQ(postId, rowIds(feed)[0]);
}

}  // namespace
