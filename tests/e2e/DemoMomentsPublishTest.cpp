/*
 * Publishes a picture post through the real screens and follows it into the platform's database,
 * its object store, the feed and the notification list. Screens are reached through the user data
 * of the running scene, and posts through the cells of a list. Work goes on only while the harness
 * steps frames, and uploads need the object store ticked as well, so the waits around the upload
 * do both. The new post's id, read from the database after publishing, ties the later checks
 * together: the feed entry, the teacher's comment and the detail page have to carry that same id.
 */
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsMessage.h"
#include "features/moments/screens/vqMomentsPublish.h"
#include "features/moments/screens/vqMomentsScene.h"
#include "features/moments/vqMomentsRegistration.h"

#include "app/public/CResourceRef.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatformUser.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPupil02 = 2002;

// pupil02's moments in the student client against the demo platform, with uploads to its object store.
class DemoMomentsPublish : public vqtest::DemoNoticesShell {
protected:
    // The user data is a void pointer, which dynamic_cast does not accept, so it is first taken as
    // a CCObject and then checked for the wanted screen. A null scene, empty user data or another
    // kind of screen gives null.
    template <class Screen>
    static Screen* screenOf(cocos2d::CCScene* scene) {
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    template <class Screen>
    Screen* running() {
        return screenOf<Screen>(harness.director().getRunningScene());
    }
    // Two frames run first so that a request just started can show the waiting display; otherwise
    // the wait could end before it began. The store is ticked on each poll to move transfers on.
    // False means the waiting display never went away.
    bool settle() {
        harness.steps(2);
        const bool settled = harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            return !dialogs.waitingShown;
        });
        harness.steps(2);
        return settled;
    }
    // A picked picture stored as the scene framework stores one: named by its content's digest.
    std::string pick() {
        // The picture is generated, so its name follows from its bytes: 40 hex digits of SHA-1
        // plus ".jpg". The digest buffer has 41 chars to hold the closing zero.
        const std::string bytes = vqtest::DemoJpeg(64, 48);
        char digest[41] = {0};
        vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), digest);
        const std::string name = std::string(digest) + ".jpg";
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the name is handed to the publish screen.
        std::ofstream(path, std::ios::binary) << bytes;
        // The bytes are kept to be compared with what arrives in the object store.
        picture = bytes;
        return name;
    }
    // Rows that are no moments cell are skipped, and null means that the post is not in the list
    // now. Waits call this again on every poll because rows can appear later.
    static vqMomentsCell* cellOf(CLCListView* list, int postId) {
        for (int i = 0; i < list->listView->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<vqMomentsCell*>(list->listView->GetNodeAt(i));
            if (cell && cell->GetPostId() == postId)
                return cell;
        }
        return nullptr;
    }
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    // Hides the recorder of the same name in the base class, so the checks here read this one. It
    // is declared before its registration and therefore outlives it.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::DemoObjectStore objects{platform};
    vqMomentsRegistration moments;
    std::string picture;
};

// pupil02 writes a post with a picture from his feed; it goes up to the object store, the feed shows it
// first, and when his teacher comments on it the comment is in his notification list, which opens the post.
TEST_F(DemoMomentsPublish, APupilPublishesAPictureSeesItInTheFeedAndFindsHisTeachersComment) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // Transfers have to be running before the post is sent, since the screen leaves only after the
    // picture went up.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqMomentsScene* feed = screenOf<vqMomentsScene>(openApp(vqMomentsScene::kAppId));
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cellOf(feed->GetList(), 5) != nullptr; }));
    ASSERT_TRUE(settle());

    tapNode(feed->FindControl("Button_send_circle_of_friends"));
    auto* publish = running<vqMomentsPublish>();
    ASSERT_NE(publish, nullptr);
    // Held here: the screen leaves the stage once the post went out.
    publish->retain();
    tapNode(publish->GetAddCell());
    ASSERT_NE(publish->GetAddPopup(), nullptr);
    EXPECT_NE(publish->GetAddPopup()->FindByName("Button_Select"), nullptr);
    // The picker itself is not run: the choice is made by call, and the stored file is then handed
    // over with its size through OnReturnFile.
    publish->Choose(vqMomentsPublish::kSelect);
    const std::string name = pick();
    publish->OnReturnFile(name.c_str(), 64, 48);
    ASSERT_EQ(publish->GetPictures().size(), 1u);
    publish->GetTextField()->SetPlainText("Our snow castle");
    tapNode(publish->FindControl("cancel_0"));
    // The pointer is compared with the feed opened earlier, so the test passes on returning to
    // that same screen and not on a new feed.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return running<vqMomentsScene>() == feed;
    })) << testing::PrintToString(dialogs.boxTexts());
    // Balances the retain above, after the last use of the publish screen.
    publish->release();

    const std::string posted = db("SELECT MAX(id) FROM moments_posts");
    ASSERT_EQ(db("SELECT user_id FROM moments_posts WHERE id = (SELECT MAX(id) FROM moments_posts)"), "2002");
    vqJson content;
    ASSERT_TRUE(content.parse(db("SELECT content FROM moments_posts WHERE id = (SELECT MAX(id) FROM moments_posts)").c_str()));
    EXPECT_STREQ(content.getString("cont", ""), "Our snow castle");
    // The picture entry is name, width and height joined by commas, so it ends in ".jpg,64,48".
    EXPECT_EQ(std::string(content.getString("mume", "")), name + ",64,48");
    // A missing object compares unequal to the string, so this covers both presence and content.
    EXPECT_TRUE(objects.object("imfile:" + name) == picture) << "the picture is in the store";
    // The conversion would throw on "(none)"; the assertion on the post's user has already shown
    // that a row exists.
    const int postId = std::stoi(posted);
    ASSERT_TRUE(harness.stepUntil([&] { return cellOf(feed->GetList(), postId) != nullptr; }))
        << "the feed reloads after the post";
    ASSERT_TRUE(settle());
    // Taking the front of an empty container is undefined, so emptiness has to stop the test
    // first.
    ASSERT_FALSE(feed->GetCache()->Items().empty());
    EXPECT_EQ(feed->GetCache()->Items().front()->getInt("mid", 0), postId) << "first in the feed";

    // The teacher acts through a session of her own over HTTP, which leaves the pupil's signed-in
    // client untouched.
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));
    vqJson reply;
    ASSERT_EQ(teacher.post("/rest/sns/addcomment.ashx",
                           {{"sns_id", posted}, {"to_user_id", "2002"}, {"cont", "What a castle!"}}, &reply),
              0);

    // Called directly to open the notification list; the comment must already be stored, because
    // the list is read from the platform.
    feed->onNewInformation();
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMomentsMessage>() != nullptr; }));
    auto* list = running<vqMomentsMessage>();
    // Rows can be present while a load is still running, so both conditions are needed before row
    // 0 is trusted as the newest.
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetList()->listView->GetCellCount() > 0 && !list->IsLoading(); }));
    ASSERT_TRUE(settle());
    auto* first = CLCBase::AsControl(list->GetList()->listView->GetNodeAt(0));
    ASSERT_NE(first, nullptr);
    auto* said = dynamic_cast<CLCText*>(first->FindByName("Label_49"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text, "What a castle!") << "the teacher's comment comes first";
    EXPECT_EQ(first->FindByName("Label_62"), nullptr) << "a post with a picture shows the picture";
    EXPECT_NE(first->FindByName("Image_picture"), nullptr);

    tapNode(first);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqMomentsDetail>() != nullptr; }));
    vqMomentsDetail* detail = running<vqMomentsDetail>();
    // The detail screen runs before its post has been read, so the cell is null at first.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetCell() != nullptr; }));
    EXPECT_EQ(detail->GetCell()->GetPostId(), postId);
    EXPECT_TRUE(dialogs.boxTexts().empty()) << testing::PrintToString(dialogs.boxTexts());
}

}  // namespace
