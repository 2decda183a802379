/*
 * Drives the publish screen from picked pictures, text and links to the form that reaches the
 * service. The fixture runs a loopback service and object store and starts a background thread
 * whose upload cache sends to that store, so it must be ready before a screen opens. Publishing
 * first uploads the pictures and then posts the form; a post that went out sets the refresh flag
 * and closes the screen. The tests read the recorded requests, the message boxes and the state of
 * the grid to tell success from refusal.
 */
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/screens/vqMomentsPublish.h"

#include "app/public/CResourceRef.h"
#include "engine/core/CCDirector.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqUploadCache.h"
#include "testing/DeletingImageViewer.h"
#include "testing/FakeObjectStore.h"
#include "testing/FakePickPeers.h"
#include "testing/ScopedStorageKeys.h"
#include "tests/features/moments/MomentsScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/views/CGridView.h"

#include <filesystem>
#include <fstream>

namespace moments_test {
namespace {

// The fake store and the client's storage keys are both given these values, so the two sides agree
// on who is uploading.
constexpr const char* kStoreId = "moments-key";
constexpr const char* kStoreSecret = "moments-secret";
constexpr const char* kStoreToken = "moments-token";
constexpr const char* kAddPath = "/rest/sns/add.ashx";

// The publish screen, opened over a screen of the test, against the loopback service and object store.
class MomentsPublishTest : public MomentsScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        // The reply is read when a request comes in and not when the handler is registered, so a
        // test can change publishReply and publishStatus between two posts.
        server.on("POST", kAddPath, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(publishReply, publishStatus);
        });
        server.on("POST", "/rest/upload_notify/onfileuploaded.ashx",
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
        // The keys name the loopback store's endpoint, which keeps the uploads on this machine.
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // The thread takes its upload cache when it is created, so a running one is ended first
        // and a new one is started with the cache prepared below.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        // Asks a resource of the upload area for its storage location, so that this location can
        // be resolved to the fake store. The key is only an output the call fills in, and any.jpg
        // need not exist.
        uploads->SetTransport("", store.resolveList({CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0)}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
    }
    void TearDown() override {
        // Gives back the reference open() took on each screen, while the background thread still
        // exists.
        for (vqMomentsPublish* screen : held)
            screen->release();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // A picked picture under its resource name in the upload area.
    std::string picture(const std::string& name) {
        // The resource reference decides the path, so the file lies where the uploader will look
        // for it. The caller gets the bare name back, which is what the screen's return calls are
        // given.
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 32;
        pixels.height = 24;
        // Four bytes per pixel: 32 * 24 * 4 = 3072. The size matches the 32 and 24 that add()
        // reports for the picture.
        pixels.rgba.assign(32 * 24 * 4, 0x80);
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, bytes));
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and complete when the name is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return name;
    }
    // Over a screen of its own, so a post that went out pops back to it.
    vqMomentsPublish* open() {
        runScene(cocos2d::CCScene::create());
        // The screen keeps the address of refresh and writes 1 there after a post went out, so the
        // flag has to outlive the screen's use of it.
        cocos2d::CCScene* scene = vqMomentsPublish::scene(&refresh);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        // The director changes scenes between frames, so the steps that follow are needed before
        // the screen is on the stage.
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2, 0);
        // The user data is a bare pointer, so it is first cast back to CCObject and only then
        // checked for the screen's type. A scene with other user data gives null, and nothing is
        // retained.
        auto* screen = dynamic_cast<vqMomentsPublish*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        // Held here: the screen leaves the stage once a post went out.
        if (screen) {
            screen->retain();
            held.push_back(screen);
        }
        return screen;
    }
    void add(vqMomentsPublish* screen, const std::string& name) {
        screen->OnReturnFile(picture(name).c_str(), 32, 24);
    }
    // Finds the grid's record for a node and asks whether it is shown. A node without a cell
    // counts as not shown.
    bool shown(vqMomentsPublish* screen, cocos2d::CCNode* node) {
        cocos2d::CCArray* cells = screen->GetGrid()->GetCells();
        for (unsigned int i = 0; i < cells->count(); ++i) {
            auto* info = static_cast<CGridViewCellInfo*>(cells->objectAtIndex(i));
            if (info->m_pNode == node)
                return info->IsShown();
        }
        return false;
    }
    // Publish, then frames until its uploads and its request have ended.
    bool publish(vqMomentsPublish* screen) {
        // True means that uploading and sending have both ended, whatever the outcome; a refused
        // post or a failed upload also gives true. Tests therefore check the requests and boxes
        // afterwards.
        screen->Publish();
        const bool ended = waitFor([&] { return !screen->IsUploading() && !screen->IsSending(); });
        settle();
        return ended;
    }
    std::vector<vqtest::RecordedRequest> posts() const { return server.requestsTo(kAddPath); }
    // The running scene is the screen's parent, so the two are compared by pointer.
    bool onTop(vqMomentsPublish* screen) const {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() == screen->getParent();
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    std::string publishReply = R"({"result":0,"sns_id":77})";
    int publishStatus = 200;
    // Stays 0 as long as no post was taken, which lets a test tell a refusal from a success.
    char refresh = 0;
    std::vector<vqMomentsPublish*> held;
};

TEST(MomentsDeviceCode, EachClientKindHasTheServicesNumberAndOthersGoAsTheyAre) {
    // Kinds 2 to 7 are mapped to a number in the thousands. Values outside the known kinds, such
    // as 0, 8 and -1, come back unchanged.
    const std::pair<int, int> cases[] = {{1, 1},    {2, 5000}, {3, 6000}, {4, 1000}, {5, 2000},
                                         {6, 3000}, {7, 4000}, {0, 0},    {8, 8},    {-1, -1}};
    for (const auto& [kind, code] : cases)
        EXPECT_EQ(vqMomentsRequests::DeviceCode(kind), code) << kind;
}

// What the service reads of each kind of post: the text only when there is one, the pictures as one
// list, a link by its fields alone.
TEST_F(MomentsPublishTest, TheFormCarriesTheTextThePicturesOrTheLink) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> pictures;
        bool link;
        std::map<std::string, std::string> sent;
        std::vector<std::string> absent;
    } cases[] = {
        {"text only", "Snow today", {}, false, {{"cont", "Snow today"}, {"from", "1"}}, {"mume", "key"}},
        {"three pictures",
         "",
         {"a.jpg", "b.jpg", "c.jpg"},
         false,
         {{"mume", "a.jpg,32,24|b.jpg,32,24|c.jpg,32,24"}, {"from", "1"}},
         {"cont", "key"}},
        {"a link",
         "",
         {},
         true,
         {{"name", "page.jpg"}, {"title", "School news"}, {"key", "https://example.org/news"}},
         {"cont", "mume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqMomentsPublish* screen = open();
        ASSERT_NE(screen, nullptr);
        // The server keeps its requests across the cases of this loop, so each case counts from
        // what was there before it.
        const size_t before = posts().size();
        for (const std::string& name : c.pictures)
            add(screen, name);
        screen->GetTextField()->SetPlainText(c.text);
        if (c.link) {
            // A returned link is posted at once, without a call to Publish, so this branch waits
            // for the new request itself.
            screen->OnReturnLink(picture("page.jpg").c_str(), 32, 24, "https://example.org/news", "School news");
            ASSERT_TRUE(waitFor([&] { return posts().size() > before; }));
            settle();
        } else {
            ASSERT_TRUE(publish(screen));
        }
        ASSERT_EQ(posts().size(), before + 1);
        // Copied, because posts() returns a fresh vector that is gone at the end of the statement.
        const vqtest::RecordedRequest form = posts().back();
        for (const auto& [name, value] : c.sent)
            EXPECT_EQ(form.formValue(name), value) << name;
        EXPECT_EQ(form.formValue("device"), "5000") << "this client is the desktop one";
        // The raw body is searched for the field's name, so a field that was sent without a value
        // is caught as well.
        for (const std::string& name : c.absent)
            EXPECT_EQ(form.body.find(name + "="), std::string::npos) << name;
        EXPECT_EQ(refresh, 1);
        EXPECT_FALSE(onTop(screen)) << "a post that went out closes the screen";
        // Cleared so that the next case has to set it again by its own post.
        refresh = 0;
    }
}

// Nine pictures at most and each once, each told once per pick; the viewer's deletions leave the grid on
// return and bring the add cell back.
TEST_F(MomentsPublishTest, NinePicturesEachOnceAndTheViewersDeletionsLeaveTheGrid) {
    vqtest::DeletingImageViewer deleting;
    // Stands in for the image viewer until the end of the test, so it has to be in place before a
    // picture is tapped.
    vqtest::ScopedService<vqImageViewerServices> viewerShown{deleting};
    vqMomentsPublish* screen = open();
    ASSERT_NE(screen, nullptr);
    // Picks 0 to 8 fill the nine places; the three after them are refused with a single box, and
    // the add cell is hidden.
    for (int i = 0; i < 12; ++i)
        add(screen, "p" + std::to_string(i) + ".jpg");
    EXPECT_EQ(screen->GetPictures().size(), 9u);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"At most 9"});
    EXPECT_FALSE(shown(screen, screen->GetAddCell()));

    // Named before the tap, so that the viewer has the deletion ready when the screen opens it. It
    // is started at the index of the tapped picture.
    deleting.deleted = "p3.jpg";
    tap(screen->GetPictures()[3]);
    EXPECT_EQ(deleting.mode, 1);
    EXPECT_EQ(deleting.start, 3u);
    // Leaving and entering again stands for the return from the viewer; on entry the screen takes
    // the deleted picture out, 9 - 1 = 8.
    screen->onExit();
    screen->onEnter();
    ASSERT_EQ(screen->GetPictures().size(), 8u);
    for (CUploadImageNode* node : screen->GetPictures())
        EXPECT_NE(node->GetLocalPath(), "p3.jpg");
    EXPECT_TRUE(shown(screen, screen->GetAddCell()));

    // Cancelling closes the pop-up but is no new choice: the repeated p1.jpg that follows is
    // refused without another box.
    tap(screen->GetAddCell());
    ASSERT_NE(screen->GetAddPopup(), nullptr);
    click(screen->GetAddPopup()->FindByName("Button_cancel"));
    EXPECT_EQ(screen->GetAddPopup(), nullptr);
    add(screen, "p1.jpg");
    EXPECT_EQ(dialogs.boxTexts().size(), 1u) << "told once until the next choice";
    tap(screen->GetAddCell());
    ASSERT_NE(screen->GetAddPopup(), nullptr);
    // Choosing a source starts a new pick, so the next refusal is told again. Both pictures are
    // repeats, yet they bring one box between them.
    click(screen->GetAddPopup()->FindByName("Button_Select"));
    EXPECT_EQ(screen->GetAddPopup(), nullptr);
    dialogs.boxes.clear();
    add(screen, "p1.jpg");
    add(screen, "p2.jpg");
    EXPECT_EQ(screen->GetPictures().size(), 8u);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Already there"});
}

// A failed upload posts nothing and keeps the pictures; the next publish uploads only that one.
TEST_F(MomentsPublishTest, AfterAFailedUploadOnlyThatPictureGoesAgain) {
    vqMomentsPublish* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        add(screen, name);
    // The file is removed after the screen took the picture, so b.jpg is still in the grid and
    // only its upload can fail.
    const std::string missing = CResourceRef("imfile", "b.jpg").GetLocalPath();
    std::filesystem::remove(missing);
    ASSERT_TRUE(publish(screen));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Upload failed");
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(screen->GetPictures().size(), 3u);
    EXPECT_TRUE(onTop(screen));
    // Taken after the failed round, so the difference further down covers the second publish
    // alone.
    const auto before = store.counts();

    // Writes the file again at the same path; the screen still holds the picture and needs no new
    // pick.
    picture("b.jpg");
    ASSERT_TRUE(publish(screen));
    ASSERT_EQ(posts().size(), 1u);
    // The list follows the order in the grid and not the order of the uploads, so b.jpg stays
    // second although it went up last.
    EXPECT_EQ(posts()[0].formValue("mume"), "a.jpg,32,24|b.jpg,32,24|c.jpg,32,24");
    EXPECT_GT(store.counts().puts, before.puts);
    EXPECT_LE(store.counts().puts - before.puts, 4) << "only the missing picture and its reduced copies";
    EXPECT_EQ(refresh, 1);
}

// A post the server did not take keeps the screen and what was written: a refusal shows the server's
// word, a body that is no object (a proxy's page) and a failed request the network's.
TEST_F(MomentsPublishTest, APostNotTakenKeepsTheScreenAndItsContent) {
    // The box depends on how the post failed: a JSON refusal brings its own msg, while a page in
    // place of JSON gives the network message even with status 200.
    struct Case {
        const char* reply;
        int status;
        const char* box;
    } cases[] = {
        {R"({"result":5,"msg":"Too long"})", 200, "Too long"},
        {"<html>gateway</html>", 200, "Network"},
        {"", 471, "Timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        publishReply = c.reply;
        publishStatus = c.status;
        vqMomentsPublish* screen = open();
        ASSERT_NE(screen, nullptr);
        screen->GetTextField()->SetPlainText("Keep me");
        ASSERT_TRUE(publish(screen));
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), c.box);
        EXPECT_TRUE(onTop(screen));
        EXPECT_STREQ(screen->GetTextField()->GetText(), "Keep me");
        EXPECT_EQ(refresh, 0);
        // The screen is still on top after a refusal, so it is popped by hand before the next case
        // opens its own.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2, 0);
    }
}

TEST_F(MomentsPublishTest, AnEmptyPostIsRefusedAndAPastedLinkIsAskedAbout) {
    vqMomentsPublish* screen = open();
    ASSERT_NE(screen, nullptr);
    // Calls Publish directly, because no upload or request is expected that could be waited for.
    // The frames after it give a wrongly sent request the chance to show.
    screen->Publish();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Write something"});
    harness.steps(2, 0);
    EXPECT_TRUE(posts().empty());

    CLCEdit* text = screen->GetTextField();
    char plain[] = "just words";
    // The event's result tells the editor whether the screen took the paste over. False leaves
    // plain words to the editor, while true for a link means the screen asks first.
    EXPECT_FALSE(text->event.Fire(CLCEdit::kEventPasteAddress, text, plain)) << "pasted as it is";
    char link[] = "https://example.org/a";
    EXPECT_TRUE(text->event.Fire(CLCEdit::kEventPasteAddress, text, link));
    ASSERT_EQ(dialogs.boxTexts().back(), "Share link?");
    EXPECT_FALSE(text->event.Fire(CLCEdit::kEventFetchAddress, text, link)) << "the control fetches nothing";
    // The text changes while the question is open, which shows that a cancelled link is put after
    // the text present at the time of the answer.
    text->SetPlainText("See ");
    dialogs.press(vqAnswers::kCancel);
    EXPECT_STREQ(text->GetText(), "See https://example.org/a") << "cancelled: the text goes into the editor";
}

// Each choice of the add-picture pop-up reaches its picker: the album for what is left of nine, the camera
// after its permission, one picture, or the hint how to share a link.
TEST_F(MomentsPublishTest, EachAddPictureChoiceOpensItsPicker) {
    struct Case {
        const char* button;
        int present;
        std::vector<std::string> calls;
        std::vector<std::string> permissions;
    } cases[] = {
        {"Button_Select", 2, {"pictures 7"}, {"write_external_storage"}},
        {"Button_photograph", 0, {"camera"}, {"camera"}},
        {"Button_screenshot", 0, {"pictures 1"}, {"write_external_storage"}},
        {"Button_connect", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // One object serves as both the platform and the permission service, so it records the
        // picker calls and the permissions of a case together. Each case has its own, which starts
        // with empty lists.
        vqtest::FakePickPlatform picker;
        vqtest::ScopedService<CPlatformInterface> platformShown{picker};
        vqtest::ScopedService<vqWebViewServices> permissionsAsked{picker};
        vqMomentsPublish* screen = open();
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.present; ++i)
            add(screen, "have" + std::to_string(i) + ".jpg");
        // Drops boxes from adding pictures or from earlier cases, so that the hint checked below
        // belongs to this choice.
        dialogs.boxes.clear();
        tap(screen->GetAddCell());
        ASSERT_NE(screen->GetAddPopup(), nullptr);
        click(screen->GetAddPopup()->FindByName(c.button));
        harness.steps(2, 0);
        EXPECT_EQ(picker.calls, c.calls);
        EXPECT_EQ(picker.permissions, c.permissions);
        if (c.calls.empty()) {
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes.back().text, "@msg_char_sharelinkprompt");
        }
    }
}

}  // namespace
}  // namespace moments_test
