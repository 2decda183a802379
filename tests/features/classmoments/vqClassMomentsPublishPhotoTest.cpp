#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CResourceRef.h"
#include "engine/core/image/ImageCodec.h"
#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"
#include "runtime/CBackgroundThread.h"
#include "ui/common/CImageCellInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqUploadCache.h"
#include "testing/DeletingImageViewer.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/views/CGridView.h"

#include <filesystem>
#include <fstream>

namespace classmoments_test {
namespace {

constexpr const char* kPublishTexts =
    R"({"RscStrings":{"classspace_publish_photo_tips":"%d pictures",
  "classspace_pub_label_empty":"@msg_classspace_pub_label_empty","classspace_label_pub_def":"Choose",
  "classspace_label_pub_title":"Label: %s","classspace_label_waichu":"Outings","btntxt_ok":"OK"},
  "MsgStrings":{"msg_classmoments_outofMax":"At most 50","msg_share_repeatimage":"Already there",
  "msg_classspace_pub_label_empty":"Choose a label","msg_classmoments_nophoto":"No picture",
  "error_uploadattachmentfail":"Upload failed","error_timeout":"Timed out","error_unknown":"Network",
  "msg_classmoments_publish_again":"Again?"}})";
constexpr const char* kStoreId = "moments-key";
constexpr const char* kStoreSecret = "moments-secret";
constexpr const char* kStoreToken = "moments-token";

// The photo publisher of class 601 against the loopback class-space service and object store.
class PublishPhoto : public ClassMomentsFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001, "Mum").inClass(601), kPublishTexts));
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        server.on("POST", "/rest/upload_notify/onfileuploaded.ashx",
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        uploads->SetTransport("", store.resolveList({bucket()}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
    }
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        CBackgroundThread::DestroyBackgroundThread();
    }
    static std::string bucket() {
        std::string key;
        return CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0);
    }
    // A picked picture under its resource name in the upload area.
    std::string picture(const std::string& name) {
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 32;
        pixels.height = 24;
        pixels.rgba.assign(32 * 24 * 4, 0x80);
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, bytes));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return name;
    }
    vqClassMomentsPublishPhoto* open(int category) {
        SetGlobalParam("ForceUpdate", &refresh);
        vqClassMomentsPublishPhoto* screen = vqClassMomentsPublishPhoto::create();
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->SetClassId(601);
        screen->SetCategory(category);
        runScene(CEasyScene::SceneHolding(screen));
        return screen;
    }
    void add(vqClassMomentsPublishPhoto* screen, const std::string& name) {
        screen->OnReturnFile(picture(name).c_str(), 32, 24);
    }
    bool gridShows(vqClassMomentsPublishPhoto* screen, cocos2d::CCNode* node) {
        cocos2d::CCArray* cells = screen->GetGrid()->GetCells();
        for (unsigned int i = 0; i < cells->count(); ++i) {
            auto* info = static_cast<CGridViewCellInfo*>(cells->objectAtIndex(i));
            if (info->m_pNode == node)
                return info->IsShown();
        }
        return false;
    }
    // OK, then frames until the screen's uploads and request have ended.
    bool confirm(vqClassMomentsPublishPhoto* screen) {
        screen->OnConfirm();
        return harness.stepUntil([&] { return !screen->IsBusy(); });
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    char refresh = 0;
};

TEST(PublishPhotoGrid, ColumnsLeaveAtLeastTheMarginBetweenCells) {
    struct Case {
        float width, cell, margin;
        int columns;
        float gap;
    } cases[] = {
        {1080, 240, 20, 4, 24},  // four fit with 24 between
        {1080, 240, 30, 3, 90},  // 24 is too narrow: one column fewer
        {1080, 250, 0, 4, 16},   // no margin asked
        {200, 240, 10, 1, -20},  // wider cells than the grid keep one column
    };
    for (const Case& c : cases) {
        float gap = 0;
        EXPECT_EQ(vqClassMomentsPublishPhoto::ColumnsFor(c.width, c.cell, c.margin, &gap), c.columns)
            << c.width;
        EXPECT_FLOAT_EQ(gap, c.gap) << c.width;
    }
}

// Fifty pictures at most, each once: one toast however many a pick delivers past the limit, the add
// cell back after a delete with the picker allowing what is left.
TEST_F(PublishPhoto, FiftyPicturesEachOnceAndTheAddCellComesBack) {
    vqClassMomentsPublishPhoto* screen = open(201);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(screen->GetPickLimit(), 50);
    for (int i = 1; i < 50; ++i)
        add(screen, "p" + std::to_string(i) + ".jpg");
    // A multi-pick of three past the 49th: one taken, one toast.
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"})
        add(screen, name);
    EXPECT_EQ(screen->GetPictures().size(), 50u);
    EXPECT_EQ(dialogs.toastTexts(), std::vector<std::string>{"@msg_classmoments_outofMax"});
    EXPECT_FALSE(gridShows(screen, screen->GetAddCell()));
    EXPECT_EQ(screen->GetTipsText(), "50 pictures");

    screen->RemovePicture(screen->GetPictures()[3]);
    EXPECT_EQ(screen->GetPictures().size(), 49u);
    EXPECT_TRUE(gridShows(screen, screen->GetAddCell()));
    EXPECT_EQ(screen->GetPickLimit(), 1);
    EXPECT_EQ(screen->GetTipsText(), "49 pictures");

    // The same picture again, after the pop-up was used, is refused with its own toast.
    dialogs.toasts.clear();
    screen->OpenAddMenu();
    click(screen->GetAddMenu()->FindByName("Button_screenshot_0"));
    add(screen, "p1.jpg");
    add(screen, "p1.jpg");
    EXPECT_EQ(screen->GetPictures().size(), 49u);
    EXPECT_EQ(dialogs.toastTexts(), std::vector<std::string>{"@msg_share_repeatimage"});
}

// What OK refuses before anything is sent.
TEST_F(PublishPhoto, OkRefusesAGrowthRecordWithoutLabelAndAPostWithoutPictures) {
    struct Case {
        int category;
        bool withPicture;
        const char* box;
    } cases[] = {
        {100, true, "Choose a label"},
        {201, false, "No picture"},
        {3, false, "No picture"},
    };
    for (const Case& c : cases) {
        vqClassMomentsPublishPhoto* screen = open(c.category);
        ASSERT_NE(nullptr, screen);
        if (c.withPicture)
            add(screen, "one.jpg");
        screen->GetTextField()->SetPlainText("Only text");
        screen->OnConfirm();
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), c.box) << c.category;
        EXPECT_FALSE(screen->IsBusy());
    }
    harness.steps(2);
    EXPECT_TRUE(calls(vqClassMomentsPost::kMethod).empty());
}

// The request as the server reads it, after the pictures reached the store.
TEST_F(PublishPhoto, ThePostCarriesCategoryContentAndMember) {
    CFriendUserInfo* child = session.addFriend(2005, 201);
    child->m_strUserName = "Lily";
    child->m_nClassId = 601;
    struct Case {
        int category;
        int label;
        const char* text;
        int sentCategory;
        const char* content;
        int userId;
    } cases[] = {
        {201, 0, "Our trip", 201, R"({"content":"Our trip","img":"a.jpg,32,24"})", 0},
        {100, 20, "", 120, R"({"img":"a.jpg,32,24"})", 2005},
        {3, 0, "Prize", 3, R"({"content":"Prize","img":"a.jpg,32,24"})", 0},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        vqClassMomentsPublishPhoto* screen = open(c.category);
        ASSERT_NE(nullptr, screen);
        add(screen, "a.jpg");
        if (c.label)
            screen->ChooseLabel(c.label);
        screen->GetTextField()->SetPlainText(c.text);
        ASSERT_TRUE(confirm(screen));
        const std::vector<SpaceCall> posts = calls(vqClassMomentsPost::kMethod);
        ASSERT_EQ(posts.size(), ++sent)
            << c.category << " " << (dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().back());
        vqJson& v = *posts.back().v;
        EXPECT_EQ(v.getInt("class_id", 0), 601);
        EXPECT_EQ(v.getInt("category", 0), c.sentCategory);
        EXPECT_STREQ(v.getString("content_value", ""), c.content);
        // The user's own post names no member at all: no "user_id", no "user_name".
        EXPECT_EQ(v.getInt("user_id", -1), c.userId ? c.userId : -1);
        EXPECT_STREQ(v.getString("user_name", "<none>"), c.userId ? "Lily" : "<none>");
        EXPECT_EQ(refresh, 1);
        refresh = 0;
    }
}

// A failed upload sends nothing; the next OK uploads only what did not arrive and then publishes.
TEST_F(PublishPhoto, AfterAFailedUploadOnlyTheMissingPictureGoesAgain) {
    vqClassMomentsPublishPhoto* screen = open(201);
    ASSERT_NE(nullptr, screen);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        add(screen, name);
    const std::string missing = CResourceRef("imfile", "b.jpg").GetLocalPath();
    std::filesystem::remove(missing);
    ASSERT_TRUE(confirm(screen));
    EXPECT_EQ(dialogs.boxTexts().back(), "Upload failed");
    EXPECT_TRUE(calls(vqClassMomentsPost::kMethod).empty());
    EXPECT_EQ(refresh, 0);
    int done = 0;
    for (CUploadImageNode* node : screen->GetPictures())
        done += node->GetLastState() == 2;
    EXPECT_EQ(done, 2);
    const auto before = store.counts();

    picture("b.jpg");
    ASSERT_TRUE(confirm(screen));
    ASSERT_EQ(calls(vqClassMomentsPost::kMethod).size(), 1u);
    EXPECT_STREQ(calls(vqClassMomentsPost::kMethod)[0].v->getString("content_value", ""),
                 R"({"img":"a.jpg,32,24|b.jpg,32,24|c.jpg,32,24"})");
    // Only the missing picture (with its reduced copies) went to the store again.
    EXPECT_GT(store.counts().puts, before.puts);
    EXPECT_LE(store.counts().puts - before.puts, 4);
    EXPECT_EQ(refresh, 1);
}

// A shared picture card is uploaded and published at once as a post of its picture alone, under the text
// written so far or else its title.
TEST_F(PublishPhoto, ASharedPictureCardIsPublishedAsAPostOfItsPicture) {
    struct Case {
        const char* text;
        const char* content;
    } cases[] = {
        {"", R"({"content":"Our school fair","img":"card.jpg,32,24"})"},
        {"Come along!", R"({"content":"Come along!","img":"card.jpg,32,24"})"},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vqClassMomentsPublishPhoto* screen = open(201);
        ASSERT_NE(nullptr, screen);
        add(screen, "a.jpg");
        screen->GetTextField()->SetPlainText(c.text);
        screen->OnReturnImageCard(picture("card.jpg").c_str(), 32, 24, "fair-2027", "Our school fair");
        ASSERT_NE(screen->GetCard(), nullptr);
        EXPECT_EQ(screen->GetCard()->GetAction(), CTaskNode::kActionLink);
        EXPECT_EQ(screen->GetCard()->GetKey(), "fair-2027");
        // One card at a time: another while this one is on its way is not taken.
        screen->OnReturnImageCard(picture("other.jpg").c_str(), 32, 24, "other", "Another card");
        EXPECT_EQ(screen->GetCard()->GetKey(), "fair-2027");
        ASSERT_TRUE(harness.stepUntil([&] { return calls(vqClassMomentsPost::kMethod).size() > sent; }));
        ASSERT_TRUE(harness.stepUntil([&] { return refresh == 1; }));
        const std::vector<SpaceCall> posts = calls(vqClassMomentsPost::kMethod);
        ASSERT_EQ(posts.size(), ++sent);
        EXPECT_EQ(posts.back().v->getInt("class_id", 0), 601);
        EXPECT_STREQ(posts.back().v->getString("content_value", ""), c.content);
        refresh = 0;
    }
}

// A card whose upload fails publishes nothing and leaves card mode: the next OK posts the pictures.
TEST_F(PublishPhoto, ACardThatFailsToUploadLeavesThePicturesToPost) {
    vqClassMomentsPublishPhoto* screen = open(201);
    ASSERT_NE(nullptr, screen);
    add(screen, "a.jpg");
    // Storage keys the store does not know: the card's upload is refused.
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    screen->OnReturnImageCard(picture("card.jpg").c_str(), 32, 24, "fair-2027", "Our school fair");
    ASSERT_NE(screen->GetCard(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsBusy(); }));
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
    EXPECT_EQ(dialogs.boxTexts().back(), "Upload failed");
    EXPECT_EQ(screen->GetCard(), nullptr);
    EXPECT_TRUE(calls(vqClassMomentsPost::kMethod).empty());
    ASSERT_TRUE(confirm(screen));
    ASSERT_EQ(calls(vqClassMomentsPost::kMethod).size(), 1u);
    EXPECT_STREQ(calls(vqClassMomentsPost::kMethod)[0].v->getString("content_value", ""),
                 R"({"img":"a.jpg,32,24"})");
}

// A publish reply that never came may have created the post: the feed reloads all the same and the
// next OK asks before sending it again.
TEST_F(PublishPhoto, ALostReplyReloadsTheFeedAndTheNextOkAsksFirst) {
    setMethod(vqClassMomentsPost::kMethod, [](vqJson&) { return std::string("not json"); });
    vqClassMomentsPublishPhoto* screen = open(201);
    ASSERT_NE(nullptr, screen);
    add(screen, "a.jpg");
    ASSERT_TRUE(confirm(screen));
    ASSERT_EQ(calls(vqClassMomentsPost::kMethod).size(), 1u);
    EXPECT_EQ(refresh, 0);
    server.stop();
    ASSERT_TRUE(confirm(screen));
    EXPECT_EQ(refresh, 1);
    screen->OnConfirm();
    EXPECT_EQ(dialogs.boxTexts().back(), "Again?");
    EXPECT_FALSE(screen->IsBusy());
}

TEST_F(PublishPhoto, PicturesDeletedInTheViewerLeaveTheGridOnReturn) {
    vqtest::DeletingImageViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerShown{viewer};
    vqClassMomentsPublishPhoto* screen = open(201);
    ASSERT_NE(nullptr, screen);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        add(screen, name);
    viewer.deleted = "b.jpg";
    screen->OpenViewer(screen->GetPictures()[2]);
    EXPECT_EQ(viewer.mode, 1);
    EXPECT_EQ(viewer.start, 2u);
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step(2);
    EXPECT_EQ(screen->GetPictures().size(), 3u);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step(2);
    ASSERT_EQ(screen->GetPictures().size(), 2u);
    EXPECT_EQ(screen->GetPictures()[0]->GetLocalPath(), "a.jpg");
    EXPECT_EQ(screen->GetPictures()[1]->GetLocalPath(), "c.jpg");
    EXPECT_EQ(screen->GetTipsText(), "2 pictures");
}

// The label pop-up names the chosen label on its button; its "return" closes it, then back pops.
TEST_F(PublishPhoto, TheLabelPopupSetsTheCaptionAndBackClosesItFirst) {
    vqClassMomentsPublishPhoto* screen = open(100);
    ASSERT_NE(nullptr, screen);
    click(CLCBase::AsControl(named("Button_choose_biaoqian", screen)));
    ASSERT_TRUE(screen->GetLabelPopup() && screen->GetLabelPopup()->IsOpen());
    CLCBase* outings = screen->GetLabelPopup()->GetPopup()->FindByName("Panel_zh")->FindByName("Button_133");
    click(outings);
    EXPECT_EQ(screen->GetPost().label, 20);
    auto* caption = dynamic_cast<CLCText*>(named("Label_20", screen));
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(caption->GetDisplayText(), "Label: Outings");
    click(CLCBase::AsControl(named("Button_choose_biaoqian", screen)));
    ASSERT_TRUE(screen->GetLabelPopup()->IsOpen());
    screen->keyBackClicked();
    EXPECT_FALSE(screen->GetLabelPopup()->IsOpen());
    EXPECT_EQ(screen->getParent(), cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

}  // namespace
}  // namespace classmoments_test
