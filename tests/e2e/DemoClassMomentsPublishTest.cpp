#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"
#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"
#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsRegistration.h"
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/names/vqDisplayNames.h"
#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/video/vqVideoJobs.h"
#include "app/zones/vqZoneList.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "features/media/vqMediaTools.h"
#include "runtime/vqNameServices.h"
#include "testing/FfmpegProgram.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/nodes/CUploadImageNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Publishing to class 601 from the student client's class moments against the demo platform.
class DemoClassMomentsPublish : public vqtest::DemoClassMomentsShell {
protected:
    bool settle() {
        return DemoClassMomentsShell::settle([&] { vqtest::DemoObjectStore::tick(*stores); });
    }
    // A picked picture stored as the scene framework stores one: named by its content's digest.
    std::string pick(int shade) {
        const std::string bytes = vqtest::DemoJpeg(64 + shade, 48);
        char digest[41] = {0};
        vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), digest);
        const std::string name = std::string(digest) + ".jpg";
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        pictures[name] = bytes;
        return name;
    }
    // Class 601's photos as its head teacher sees them, ready to publish; null when they did not come.
    vqClassMomentsScene* photosOfTheHeadTeacher() {
        if (!signIn("teacher.wang", "teach123") || !vqtest::DemoObjectStore::startTransfers())
            return nullptr;
        vqClassMomentsScene* feed = openMomentsSignedIn(601);
        if (!feed)
            return nullptr;
        feed->selectKind(vqClassFeed::kPhotos);
        if (!harness.stepUntil([&] { return rowIds(feed).size() == 5; }) || !settle())
            return nullptr;
        return feed;
    }
    std::string posts() { return platform.db().selectOne("SELECT COUNT(*) FROM classroom_content", {}); }
    // The one post published since `before` posts: the head teacher's activity post with that text, first in
    // the feed; its content text, or "" when it is not so.
    std::string publishedPost(const std::string& before, const std::string& text, vqClassMomentsScene* feed) {
        EXPECT_EQ(posts(), std::to_string(std::stoi(before) + 1));
        const demo::DbRows posted = platform.db().select(
            "SELECT id, publisher_uid, type, content_text, content FROM classroom_content ORDER BY id DESC "
            "LIMIT 1");
        if (posted.size() != 1u || rowIds(feed).empty()) {
            ADD_FAILURE() << "no post, or none in the feed";
            return "";
        }
        EXPECT_EQ(posted[0][1], "1001");
        EXPECT_EQ(posted[0][2], "203");
        EXPECT_EQ(posted[0][3], text);
        EXPECT_EQ(std::to_string(rowIds(feed)[0]), posted[0][0]) << "first in the feed";
        return posted[0][4];
    }
    bool confirm(vqClassMomentsPublishPhoto* screen) {
        screen->OnConfirm();
        return harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            return !screen->IsBusy();
        });
    }

    vqtest::DemoObjectStore objects{platform};
    std::map<std::string, std::string> pictures;
    // The media subsystem's transcoder runs the video jobs, as in the program; it outlives them.
    vqMediaTools media;
    vqtest::ScopedService<vqMediaToolsServices> mediaRegistered{media};
    // A picked video is compressed by the video job before it goes up, as the program registers them.
    vqVideoJobs videoJobs{[] { return CDirMng::Get() ? CDirMng::Get()->GetDownload() : std::string(); }};
    vqtest::ScopedService<vqVideoJobServices> videoJobsRegistered{videoJobs};
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// The head teacher picks three pictures of a class activity; one cannot be uploaded, so nothing is
// published; the second OK uploads only that one, the post is published and the feed shows it first.
TEST_F(DemoClassMomentsPublish, AHeadTeacherPublishesPhotosAfterAFailedUploadAndTheFeedShowsThePost) {
    vqClassMomentsScene* feed = photosOfTheHeadTeacher();
    ASSERT_NE(nullptr, feed);
    ASSERT_TRUE(feed->GetPublishButton()->isVisible());
    EXPECT_EQ(feed->GetPublishButton()->getTag(), 6);

    tapNode(feed->GetPublishButton());
    vqClassMomentsPublishEntry* entry = feed->GetPublishEntry();
    ASSERT_NE(nullptr, entry->GetMenu());
    entry->OnPhotoTypeChosen(203);
    ASSERT_NE(nullptr, entry->GetPanel());
    tapNode(entry->GetPanel()->FindByName("Button_and"));
    auto* screen = running<vqClassMomentsPublishPhoto>();
    ASSERT_NE(nullptr, screen);
    // Held here: the screen leaves the stage once the post is published.
    screen->retain();
    EXPECT_EQ(screen->GetPost().category, 203);

    std::vector<std::string> names;
    for (int shade = 0; shade < 3; ++shade) {
        names.push_back(pick(shade));
        screen->OnReturnFile(names.back().c_str(), 64 + shade, 48);
    }
    ASSERT_EQ(screen->GetPictures().size(), 3u);
    const std::string second = CResourceRef("imfile", names[1].c_str()).GetLocalPath();
    fs::remove(second);
    screen->GetTextField()->SetPlainText("Our class activity");
    const std::string before = posts();
    ASSERT_TRUE(confirm(screen));
    ASSERT_FALSE(recordedDialogs.boxTexts().empty());
    EXPECT_EQ(posts(), before) << recordedDialogs.boxTexts().back();

    std::ofstream(second, std::ios::binary) << pictures[names[1]];
    ASSERT_TRUE(confirm(screen));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMomentsScene>() == feed; }));
    screen->release();
    ASSERT_TRUE(settle());

    vqJson content;
    ASSERT_TRUE(content.parse(publishedPost(before, "Our class activity", feed).c_str()));
    EXPECT_EQ(std::string(content.getString("img", "")),
              names[0] + ",64,48|" + names[1] + ",65,48|" + names[2] + ",66,48");
    for (const std::string& name : names)
        EXPECT_TRUE(objects.object("imfile:" + name) == pictures[name]) << name;
}

// The head teacher picks a video of the class from this computer for an activity post: the video goes up,
// the post names it as the platform stores it, and the feed reloads with the post first.
TEST_F(DemoClassMomentsPublish, AHeadTeacherPublishesAPickedVideoAndTheFeedShowsThePost) {
    vqClassMomentsScene* feed = photosOfTheHeadTeacher();
    ASSERT_NE(nullptr, feed);

    tapNode(feed->GetPublishButton());
    vqClassMomentsPublishEntry* entry = feed->GetPublishEntry();
    entry->OnPhotoTypeChosen(203);
    ASSERT_NE(nullptr, entry->GetPanel());
    tapNode(entry->GetPanel()->FindByName("Button_video"));
    CCommonEditParamInfo* pick = entry->GetVideoPick();
    ASSERT_NE(nullptr, pick);
    const std::string clip = (harness.home().root() / "outing.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=6:size=320x240:rate=10", "-c:v",
                                   "libx264", "-pix_fmt", "yuv420p", clip}));
    auto* video = new vqJson();
    video->setInt("type", 30);
    video->setString("rsc", "outing.mp4");
    video->setInt("w", 320);
    video->setInt("h", 240);
    video->setInt("d", 6000);
    video->setStdString("local", clip);
    pick->SetResult(video);
    pick->Finish();
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMomentsPublishVideo>() != nullptr; }));
    auto* screen = running<vqClassMomentsPublishVideo>();
    // Held here: the screen leaves the stage once the post is published.
    screen->retain();
    EXPECT_EQ(203, screen->GetPost().category);
    screen->GetTextField()->SetPlainText("Our class outing");
    const std::string before = posts();
    screen->OnConfirm();
    ASSERT_TRUE(screen->IsUploading());
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return running<vqClassMomentsScene>() == feed;
    })) << testing::PrintToString(recordedDialogs.boxTexts());
    screen->release();
    ASSERT_TRUE(settle());

    const std::string text = publishedPost(before, "Our class outing", feed);
    vqJson content;
    ASSERT_TRUE(content.parse(text.c_str()));
    vqJson* sent = content.getObject("video", false);
    ASSERT_NE(nullptr, sent) << text;
    EXPECT_STREQ("outing.mp4", sent->getString("rsc", ""));
    EXPECT_EQ(std::string::npos, text.find(clip)) << "no path of this computer";
    EXPECT_TRUE(objects.object("video:outing.mp4").has_value()) << "the video is in the store";
}

}  // namespace
