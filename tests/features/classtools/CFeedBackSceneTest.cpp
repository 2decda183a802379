/*
 * Tests the feedback form from its switches and editor to the request it posts. A submit with only
 * text goes straight to the platform server; one with a picture first uploads the file to the
 * loopback object store and posts only once that worked. The server's reply then decides whether
 * the form stays or closes behind a message. Replies, storage keys and the picture can be changed
 * between submits, so one form is often taken through several outcomes. A last group checks the
 * size rules for pictures and voices without a screen.
 */
#include "features/classtools/CFeedBackScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadWaitingBox.h"
#include "app/start/CDirMng.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/ui/Button.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedSourceResources.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kStoreId = "fb-key";
constexpr const char* kStoreSecret = "fb-secret";
constexpr const char* kStoreToken = "fb-token";
// One reference serves for the cache path, the storage key and the name in the posted markup.
constexpr const char* kPicture = "image:feedback.jpg";

// Each message names its key, so that a test reads which one showed.
constexpr const char* kTexts =
    R"({"RscStrings":{},"MsgStrings":{"error_emptybugcontent":"error_emptybugcontent",)"
    R"("msg_uploadingrscfail":"msg_uploadingrscfail","msg_feedbacksendsuccessed":"msg_feedbacksendsuccessed"}})";

// Opens the form above an existing scene and replaces the background thread with one whose uploads
// go to the fake store.
class FeedBackForm : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The reply is read when a request arrives, so a test can change it between two submits.
        server.on("POST", CFeedBackScene::kPath, [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(reply);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001).inClass(601), kTexts));
        ASSERT_TRUE(CDirMng::Get()->SetUserId(2001));
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // The running thread already owns an upload cache, so it is destroyed before one with the
        // redirected transport takes its place.
        CBackgroundThread::DestroyBackgroundThread();
        auto cache = std::make_unique<vqUploadCache>();
        std::string key;
        // Only the storage location is used here; the key is an unused by-product of the call.
        cache->SetTransport("", store.resolveList({CResourceRef(kPicture).GetStorageLocation(&key, 0)}));
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(cache)));
        cocos2d::CCScene* made = CFeedBackScene::scene();
        ASSERT_NE(made, nullptr);
        // Taken before the push, as it is the scene that must be on top again once the form has
        // closed.
        below = harness.director().getRunningScene();
        harness.director().pushScene(made);
        harness.steps(2);
        // The scene carries its form as user data; comparing that pointer later tells whether the
        // form is still open.
        screen = static_cast<CFeedBackScene*>(made->getUserData());
    }
    // The server stops first because its route reads a member of this fixture; after that the
    // thread and its uploads can go.
    void TearDown() override {
        server.stop();
        CBackgroundThread::DestroyBackgroundThread();
    }

    // Filters by path, so other requests of the signed-in session do not disturb the counts.
    std::vector<vqtest::RecordedRequest> posts() const {
        std::vector<vqtest::RecordedRequest> out;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == CFeedBackScene::kPath)
                out.push_back(request);
        }
        return out;
    }
    // Waits for the post of that number and its reply to be handled.
    bool posted(size_t count) {
        // A request is recorded when it arrives, before the form has seen the reply; the waiting
        // box going away shows that the reply was handled. The count covers the whole test, not
        // just the last submit.
        return harness.stepUntil([&] { return posts().size() >= count && !dialogs.waitingShown; });
    }
    // Searches only the direct children of the running scene and returns null if no message is
    // showing.
    CTouchClearMsg* message() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    // Empty means either no message or one without text; tests use it to check that nothing was
    // shown.
    std::string messageText() {
        CTouchClearMsg* box = message();
        return box && box->GetText() ? box->GetText() : "";
    }
    void closeMessage() {
        CTouchClearMsg* box = message();
        ASSERT_NE(box, nullptr);
        // A box with a button closes by it; one without by any touch.
        cocos2d::CCNode* target = box->GetButton(CTouchClearMsg::kOk);
        target = target ? target : box;
        const cocos2d::CCSize size = target->getContentSize();
        // The middle of the target is converted to world coordinates, because a tap is given for
        // the window and not for the node.
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // A grey JPEG picture in the picture cache under its reference, as the camera leaves one.
    void takePicture() {
        const std::string path = CResourceRef(kPicture).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 80;
        pixels.height = 60;
        // Four bytes per pixel, 80 * 60 * 4 = 19200, all 0x60, so red, green and blue are equal.
        pixels.rgba.assign(80 * 60 * 4, 0x60);
        std::vector<std::uint8_t> encoded;
        ASSERT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, encoded));
        // Kept so that the stored object can be compared byte for byte with the file.
        picture.assign(encoded.begin(), encoded.end());
        std::ofstream(path, std::ios::binary) << picture;
    }
    // Holds no value as long as nothing has been stored under the picture's key.
    std::optional<std::string> stored() {
        std::string key;
        const std::string bucket = CResourceRef(kPicture).GetStorageLocation(&key, 0);
        return store.object(bucket, key);
    }

    // The reply stands before the server and so is destroyed after it, since the route reads it.
    vqtest::ScopedSourceResources resources;
    std::string reply = R"({"result":0,"msg":""})";
    std::string picture;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    cocos2d::CCScene* below = nullptr;
    CFeedBackScene* screen = nullptr;
};

// The kind sent is always one of three: the bug report while untouched, the last one checked, and the
// chosen one again when the user unchecks it.
TEST_F(FeedBackForm, TheKindSentIsTheOneCheckedAndNeverNone) {
    // The third case taps the complaint twice: the second tap would clear it, but the switch has
    // to stay on. The last one checks that a later choice replaces the earlier one.
    struct Case {
        std::vector<int> taps;  // the kinds whose switches are tapped, in order
        int sent;
    } cases[] = {
        {{}, CFeedBackScene::kBug},
        {{CFeedBackScene::kSuggestion}, CFeedBackScene::kSuggestion},
        {{CFeedBackScene::kComplaint, CFeedBackScene::kComplaint}, CFeedBackScene::kComplaint},
        {{CFeedBackScene::kBug}, CFeedBackScene::kBug},
        {{CFeedBackScene::kSuggestion, CFeedBackScene::kComplaint}, CFeedBackScene::kComplaint},
    };
    screen->GetEditor()->InsertText("The clock is late");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        for (int kind : cases[i].taps) {
            tap(screen->GetTypeSwitch(kind));
            harness.steps(1);
        }
        // Counts over all kinds, so a second switch left on is noticed as well as none being on.
        int checked = 0;
        for (int kind = CFeedBackScene::kSuggestion; kind <= CFeedBackScene::kComplaint; ++kind)
            checked += screen->GetTypeSwitch(kind)->IsChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(screen->GetTypeSwitch(cases[i].sent)->IsChecked());
        ASSERT_TRUE(screen->Submit());
        // Requests add up over the cases, so case i waits for request number i + 1.
        ASSERT_TRUE(posted(i + 1));
        EXPECT_EQ(posts().back().formValue("type"), std::to_string(cases[i].sent));
        closeMessage();
        // The form closed on the success: open a new one for the next case.
        cocos2d::CCScene* made = CFeedBackScene::scene();
        harness.director().pushScene(made);
        harness.steps(2);
        // The old pointer belongs to a form that has closed; the following case must work on the
        // new one.
        screen = static_cast<CFeedBackScene*>(made->getUserData());
        screen->GetEditor()->InsertText("The clock is late");
    }
}

TEST_F(FeedBackForm, AnEmptyBodyIsRefusedAndNothingIsSent) {
    // Goes through the button, so the check for empty content is tested on the same path a user
    // takes.
    tap("submit");
    harness.steps(2);
    EXPECT_EQ(messageText(), "error_emptybugcontent");
    closeMessage();
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), screen) << "the form stays";
}

// The body goes as the editor's markup; success closes the form once its message is touched, a refusal keeps
// the form and what the user wrote.
TEST_F(FeedBackForm, TheBodyIsPostedAndOnlySuccessClosesTheForm) {
    // Result 1 is a refusal. The form must stay open with its text, so that the same text can be
    // submitted again below.
    reply = R"({"result":1,"msg":"The service is closed today."})";
    screen->GetEditor()->InsertText("Please add a dark mode");
    tap("submit");
    ASSERT_TRUE(posted(1));
    // Searched for and not compared, because the editor wraps the text in markup.
    EXPECT_NE(posts()[0].formValue("content").find("Please add a dark mode"), std::string::npos)
        << posts()[0].formValue("content");
    harness.steps(2);
    // The refusal puts up no message of the touch-to-clear kind.
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), screen);
    EXPECT_EQ(screen->GetEditor()->GetPlainText(), "Please add a dark mode") << "a failure keeps the content";

    // The second submit sends the text that survived the refusal; nothing is typed again.
    reply = R"({"result":0,"msg":""})";
    tap("submit");
    ASSERT_TRUE(posted(2));
    harness.steps(2);
    EXPECT_EQ(messageText(), "msg_feedbacksendsuccessed");
    // Two things must hold in turn: the form is still there while the success message shows, and
    // the scene below is back once it was touched.
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), screen) << "open until the message is touched";
    closeMessage();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// A body of a picture only is not empty: the picture is stored first and the body then names the stored
// picture, never a file of this computer. A cancelled or failed upload sends nothing; a new submit makes a
// new batch.
TEST_F(FeedBackForm, APictureIsUploadedBeforeTheBodyIsSent) {
    takePicture();
    // The picture must lie in the cache already, since the form gets only its reference and size.
    screen->OnReturnFile(kPicture, 80, 60);
    ASSERT_FALSE(screen->GetEditor()->IsEmpty());
    // All cases submit the same form. The two that send nothing come first and must leave the
    // picture in the editor; the success comes last because it is the one that posts.
    struct Case {
        const char* name;
        const char* secret;
        bool cancel;
        const char* message;
        size_t posts;
    } cases[] = {
        {"cancelled", kStoreSecret, true, "", 0},
        {"refused by the store", "spoiled", false, "msg_uploadingrscfail", 0},
        {"stored", kStoreSecret, false, "msg_feedbacksendsuccessed", 1},
    };
    CUploadFiles* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A secret unlike the store's own makes the store refuse the upload; the next case sets
        // the right one again.
        keys.setSecret(c.secret);
        ASSERT_TRUE(screen->Submit());
        // A batch that was cancelled or failed must not be reused, so the pointer has to differ
        // from that of the submit before.
        EXPECT_NE(screen->GetUploads(), previous) << "each submit uploads in a batch of its own";
        previous = screen->GetUploads();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().text, "@msg_uploadingrsc");
        // Pressed without stepping the harness after the submit, so the upload is still under way
        // for the form.
        if (c.cancel)
            dialogs.press(vqUploadWaitingBox::kCancelButton);
        if (c.posts) {
            ASSERT_TRUE(posted(c.posts));
        }
        // A cancelled upload shows no message, so that case waits only for the waiting box to
        // close; the others also wait for their text.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && (c.cancel || messageText() != ""); }));
        harness.steps(2);
        EXPECT_EQ(messageText(), c.message);
        EXPECT_EQ(posts().size(), c.posts);
        // The failure message has to go before the next submit, or its text would be taken for the
        // next result.
        if (message() && c.posts == 0)
            closeMessage();
    }
    // Compared only after all cases: the object must hold exactly the bytes of the cached picture.
    EXPECT_EQ(stored(), std::optional<std::string>(picture));
    const std::string content = posts().back().formValue("content");
    // The body names the picture by its reference, and the check after it makes sure that no local
    // folder slipped into the markup.
    EXPECT_NE(content.find(std::string("name=\"") + kPicture + "\""), std::string::npos) << content;
    EXPECT_EQ(content.find(harness.home().root().string()), std::string::npos) << "no path of this computer";
}

// A recorded voice and a picked document stand in the body as the attachments they are.
TEST_F(FeedBackForm, AVoiceAndADocumentStandInTheBody) {
    const std::string folder = harness.home().root().string();
    std::ofstream(folder + "/note.amr") << "voice";
    std::ofstream(folder + "/plan.pdf") << "%PDF-1.4";
    // Voice and document come with full local paths, unlike the picture, so both files are written
    // to the home folder first.
    screen->OnReturnVoiceFile(12, (folder + "/note.amr").c_str());
    screen->OnReturnDocument((folder + "/plan.pdf").c_str(), "plan.pdf");
    // Checks the editor's markup directly; nothing is submitted here.
    const std::string markup = screen->GetEditor()->GetRichTextString(false);
    EXPECT_NE(markup.find("type=\"dlvoice\""), std::string::npos) << markup;
    EXPECT_NE(markup.find("type=\"dldoc\""), std::string::npos) << markup;
}

// Pictures fit 320 units (times the window's horizontal scale) on their longer side and are never enlarged;
// voices longer than five minutes are drawn as wide as five minutes.
TEST(FeedBackNodeSizes, PicturesFitTheirLimitAndLongVoicesStopGrowing) {
    // The limit is 320 times the scale, and both sides shrink by the same factor. At scale 0.5 the
    // limit is 160, so 1000x500 is multiplied by 0.16 and gives 160x80. A picture of 500x1000 is
    // limited by its height: factor 0.32, giving 160x320. One of 200x100 is below the limit and
    // keeps its size.
    struct Case {
        int width, height;
        float scaleX;
        float shownWidth, shownHeight;
    } pictures[] = {
        {1000, 500, 1, 320, 160},
        {200, 100, 1, 200, 100},
        {500, 1000, 1, 160, 320},
        {1000, 500, 0.5f, 160, 80},
        {320, 320, 1, 320, 320},
    };
    for (const Case& c : pictures) {
        const cocos2d::CCSize size = CFeedBackScene::PictureNodeSize(c.width, c.height, c.scaleX);
        EXPECT_FLOAT_EQ(size.width, c.shownWidth) << c.width << "x" << c.height << " at " << c.scaleX;
        EXPECT_FLOAT_EQ(size.height, c.shownHeight) << c.width << "x" << c.height << " at " << c.scaleX;
    }
    // The rules must hold at small and large window scales alike.
    for (float scale : {0.5f, 1.0f, 3.0f}) {
        // 400 seconds is past the limit of 300, so both must give the same width.
        EXPECT_FLOAT_EQ(CFeedBackScene::VoiceNodeWidth(400, scale, scale),
                        CFeedBackScene::VoiceNodeWidth(300, scale, scale));
        EXPECT_NE(CFeedBackScene::VoiceNodeWidth(10, scale, scale), CFeedBackScene::VoiceNodeWidth(100, scale, scale))
            << "shorter voices differ";
        // The lower bound grows with the scale: 30 units at 0.5, 60 at 1 and 180 at 3.
        EXPECT_GE(CFeedBackScene::VoiceNodeWidth(300, scale, scale), 60 * scale) << "never narrower than tall";
    }
}

}  // namespace
