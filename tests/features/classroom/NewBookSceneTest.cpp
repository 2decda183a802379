/*
 * Drives the classroom's new-book screen through its own edits and bar, against a fake HTTP server
 * and with a folder of test files as input. The fixture signs a teacher in, makes the current book
 * and counts change events; a test then opens the screen, presses OK and reads the result from the
 * saving book, the upload box, the message box and the server's request log. The screen gets its
 * list and book through global parameters, which must be set before its scene is created.
 */
#include "features/classroom/newbook/CNewBookScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CResourceRef.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/CPopNode.h"

#include "tests/features/classroom/BarTaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cocos2d::CCDirector;

constexpr const char* kTexts = R"({"RscStrings":{"ctb_editbook":"Edit book"}})";

// Counts the book lists' change events.
class ChangeCounter : public cocos2d::CCObject {
public:
    // The arguments are ignored because the tests compare just the number of events.
    void OnChanged(int, void*, void*, void*) { ++changes; }
    int changes = 0;
};

struct Colour {
    uint8_t r, g, b;
};

class NewBookSceneTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
        // A fatal failure inside a helper returns from that helper alone; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
        current = CBookInfo::create();
        // cocos2d's create() hands back an autoreleased object, so the fixture takes its own
        // reference here and TearDown gives it back.
        current->retain();
        // The id and the page description come back in the checks: 77 must reach the server, and
        // "1-10" must be carried over to a book made from a folder.
        current->index_id = 77;
        current->SetPageDescription("1-10");
        folder = harness.home().dataRoot() / "scans";
        fs::create_directories(folder);
        CGlobalEvent::AddListener(CNewBookScene::kBooksChanged, 0, &changes,
                                  globalevent_selector(ChangeCounter::OnChanged), nullptr);
    }
    void TearDown() override {
        // The listener holds a plain pointer to a member of this fixture, so it has to go before
        // the fixture does. Removing it first also keeps the closing of the screens out of the
        // count.
        CGlobalEvent::RemoveListenersOf(&changes);
        // The director switches scenes on its next frame, so the step must run before the book is
        // released.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        current->release();
    }
    // Returns the screen, or nullptr when scene() refuses. The parameters exist just while scene()
    // runs, so the screen has to take what it needs during its creation; the fixture's own pointer
    // serves as the list.
    CNewBookScene* Open() {
        SetGlobalParam("BookListScene", this);
        SetGlobalParam("CurBook", current);
        cocos2d::CCScene* scene = CNewBookScene::scene();
        RemoveGlobalParam("BookListScene");
        RemoveGlobalParam("CurBook");
        if (!scene)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The scene carries its screen as user data, and the same link shows later whether the
        // screen is still on top.
        return static_cast<CNewBookScene*>(scene->getUserData());
    }
    // A JPEG of one colour.
    void Picture(const std::string& name, int width, int height, Colour colour) {
        cocos2d::image::Pixels pixels;
        pixels.width = width;
        pixels.height = height;
        // Four bytes a pixel; the cast comes first so that the whole product is computed as
        // size_t.
        pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
            pixels.rgba[i] = colour.r;
            pixels.rgba[i + 1] = colour.g;
            pixels.rgba[i + 2] = colour.b;
            pixels.rgba[i + 3] = 255;
        }
        std::vector<uint8_t> encoded;
        // JPEG is lossy, so a test that decodes such a picture has to compare colours with a
        // tolerance.
        ASSERT_TRUE(cocos2d::image::encodeJpeg(pixels, 90, encoded));
        File(name, std::string(encoded.begin(), encoded.end()));
    }
    void File(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the caller goes on. Binary mode keeps them unchanged.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, which Decode then hands on with size 0.
    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Decode(const fs::path& path, cocos2d::image::Pixels* pixels) {
        const std::string bytes = ReadFile(path);
        return cocos2d::image::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *pixels);
    }
    // Types the folder and taps OK through the bar's own handler; an empty text means that no
    // folder was chosen.
    void Ok(CNewBookScene* screen, const std::string& folderText) {
        screen->GetFolderEdit()->SetPlainText(folderText);
        TapBarItem(screen, screen->GetBar(), &CNewBookScene::OnBarTap, CNewBookScene::kOk);
        harness.step();
    }
    // Empty when no pop-up shows or the pop-up is not a message box, so comparing with "" checks
    // that the screen raised no message.
    static std::string Notice() {
        auto* box = dynamic_cast<CMsgBox*>(GetCurrentPopNode());
        return box && box->label ? box->label->getString() : "";
    }
    // Null when nothing is being saved, and also when the object being saved is not a book.
    static CBookInfo* Saving(CNewBookScene* screen) {
        return dynamic_cast<CBookInfo*>(screen->GetSavingBook());
    }

    // Members are destroyed in reverse order, so the app goes down while the server it talks to
    // still exists.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CBookInfo* current = nullptr;
    fs::path folder;
    ChangeCounter changes;
};

TEST_F(NewBookSceneTest, TheScreenNeedsTheListAndABook) {
    SetGlobalParam("CurBook", current);
    EXPECT_EQ(CNewBookScene::scene(), nullptr) << "no list";
    RemoveGlobalParam("CurBook");
    SetGlobalParam("BookListScene", this);
    // An object of another type, not a missing one: the refusal shows that the screen checks what
    // the parameter is, not just that it is set.
    SetGlobalParam("CurBook", &changes);
    EXPECT_EQ(CNewBookScene::scene(), nullptr) << "no book";
    // The parameters are global and would otherwise still be there for the next test.
    RemoveGlobalParam("BookListScene");
    RemoveGlobalParam("CurBook");
}

TEST_F(NewBookSceneTest, WithoutAFolderTheBookIsRenamedAndSavedWithoutUploads) {
    CNewBookScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->GetDescriptionEdit()->GetText(), "1-10");
    screen->GetDescriptionEdit()->SetPlainText("i-iv,1-20");
    Ok(screen, "");

    // Without a folder the current book itself is saved, so its identity is compared and not just
    // its fields.
    EXPECT_EQ(screen->GetSavingBook(), current);
    EXPECT_EQ(screen->GetUploads(), nullptr);
    // The lists hear of the change as soon as OK is handled; the wait for the server's request
    // comes after this.
    EXPECT_EQ(changes.changes, 1);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/ebook/add_book").empty(); }));
    vqJson body, title;
    ASSERT_TRUE(body.parse(server.requestsTo("/ebook/add_book")[0].body.c_str()));
    EXPECT_EQ(body.getInt64("index_id", 0), 77);
    // The title is JSON text inside the JSON body, so it takes a second parse to reach the page
    // description.
    ASSERT_TRUE(title.parse(body.getString("title", "")));
    EXPECT_STREQ(title.getString("pagedesc", ""), "i-iv,1-20");
}

TEST_F(NewBookSceneTest, AFolderOfPagesMakesABookWithAPosterFromTheFirstPage) {
    // Written before a.jpg on purpose: the pages must come out in name order, not in order of
    // creation.
    Picture("b.jpg", 300, 200, {20, 200, 20});
    Picture("a.jpg", 640, 912, {20, 20, 200});
    // Red, while a.jpg is blue, so that a poster left unreplaced would show in the colour checks
    // below.
    Picture("poster.jpg", 40, 40, {220, 20, 20});
    File("notes.txt", "not a page");
    // A folder whose name ends like a page. With notes.txt and poster.jpg it must be passed over,
    // which leaves two pages.
    fs::create_directories(folder / "more.jpg");
    CNewBookScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    Ok(screen, folder.string());

    EXPECT_EQ(Notice(), "");
    CBookInfo* book = Saving(screen);
    ASSERT_NE(book, nullptr);
    EXPECT_NE(book, current) << "a new book like the current one";
    EXPECT_EQ(book->index_id, 77u);
    EXPECT_EQ(book->pagedesc, "1-10");
    ASSERT_EQ(book->GetPages().size(), 2u);
    struct Expected {
        int no, w, h;
        const char* source;
    };
    const Expected pages[] = {{1, 640, 912, "a.jpg"}, {2, 300, 200, "b.jpg"}};
    for (size_t i = 0; i < 2; ++i) {
        const CBookPageInfo* page = book->GetPages()[i];
        EXPECT_EQ(page->no, pages[i].no);
        EXPECT_EQ(page->w, pages[i].w);
        EXPECT_EQ(page->h, pages[i].h);
        // A page holds a resource reference, not a path; it resolves to a local copy that must
        // match its source byte for byte.
        const fs::path copy = CResourceRef(page->img.c_str()).GetLocalPath();
        EXPECT_EQ(ReadFile(copy), ReadFile(folder / pages[i].source)) << "copied into the download folder";
    }

    cocos2d::image::Pixels poster;
    ASSERT_TRUE(Decode(folder / "poster.jpg", &poster)) << "the old poster is replaced";
    EXPECT_EQ(poster.width, 320);
    // 640 x 912 is halved to 320 x 456, which keeps the proportions of the first page.
    EXPECT_EQ(poster.height, 456);
    // Byte 2 of an RGBA pixel is blue: a.jpg has 200 there and 20 in red, while the old poster had
    // 20 and 220.
    EXPECT_NEAR(poster.rgba[2], 200, 12) << "made from a.jpg";
    EXPECT_NEAR(poster.rgba[0], 20, 12);
    EXPECT_EQ((std::pair{book->pw, book->ph}), (std::pair{320, 456}));
    EXPECT_EQ(ReadFile(CResourceRef(book->poster.c_str()).GetLocalPath()), ReadFile(folder / "poster.jpg"));

    ASSERT_NE(screen->GetUploads(), nullptr);
    EXPECT_EQ(screen->GetUploads()->Tasks().size(), 3u) << "the poster and both pages";
    EXPECT_TRUE(server.requestsTo("/ebook/add_book").empty()) << "saved only once the files are stored";

    screen->OnUploadBox(vqUploadWaitingBox::kCancelled, nullptr);  // the box's Cancel
    // Gives a request time to go out before the test checks that there is none.
    harness.steps(2);
    EXPECT_TRUE(server.requestsTo("/ebook/add_book").empty()) << "a cancelled upload saves nothing";
    EXPECT_EQ(changes.changes, 0);
}

TEST_F(NewBookSceneTest, AFolderThatCannotMakeABookSaysWhyAndSavesNothing) {
    struct Case {
        const char* name;
        // Name and side; 0 for bytes that are no picture, 1 for none, 2 for a JPEG cut off in its header.
        std::vector<std::pair<std::string, int>> files;
        const char* notice;
    } cases[] = {
        {"no pages", {{"poster.jpg", 40}, {"a.png", 40}}, "no page images found"},
        {"a page too wide",
         {{"a.jpg", 40}, {"b.JPG", -4001}},
         "Page size should not be large than 4000, both width and height!"},
        {"a first page that is no picture", {{"a.jpg", 0}, {"b.jpg", 40}}, "can not open poster file"},
        {"a later page that is no picture", {{"a.jpg", 40}, {"b.jpg", 0}}, "can not open image file"},
        {"an empty page", {{"a.jpg", 40}, {"b.jpg", 1}}, "can not open image file"},
        {"a page cut off in its header", {{"a.jpg", 40}, {"b.jpg", 2}}, "can not open image file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the case before would count as pages, so each case starts with an empty folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, side] : c.files) {
            // A negative side makes a page of -side by 3000: -4001 gives 4001 x 3000, one pixel
            // over the limit in width alone.
            if (side == 0)
                File(name, "GIF89a");
            else if (side == 1)
                File(name, "");
            else if (side == 2)
                File(name, "\xFF\xD8\xFF\xE0");
            else if (side < 0)
                Picture(name, -side, 3000, {9, 9, 9});
            else
                Picture(name, side, side, {9, 9, 9});
        }
        CNewBookScene* screen = Open();
        ASSERT_NE(screen, nullptr);
        Ok(screen, folder.string());
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(screen->GetSavingBook(), nullptr);
        EXPECT_EQ(screen->GetUploads(), nullptr);
        // Closes the screen so that the next case opens a new one with nothing typed in.
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    harness.steps(2);
    EXPECT_TRUE(server.requestsTo("/ebook/add_book").empty());
    EXPECT_EQ(changes.changes, 0);
}

TEST_F(NewBookSceneTest, TheParentProgramTakesPagesOfAnySize) {
    // Must be in place before OK is tapped, and it ends with the test's scope. The 4001 x 3000
    // page is the size refused in the test above.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    Picture("a.jpg", 40, 40, {9, 9, 9});
    Picture("b.jpg", 4001, 3000, {9, 9, 9});
    CNewBookScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    Ok(screen, folder.string());
    EXPECT_EQ(Notice(), "");
    CBookInfo* book = Saving(screen);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPages().size(), 2u);
    EXPECT_EQ(book->GetPages()[1]->w, 4001);
    screen->OnUploadBox(vqUploadWaitingBox::kCancelled, nullptr);
    harness.steps(2);
}

TEST_F(NewBookSceneTest, TheFolderComesFromThePickerAndBackCloses) {
    vqtest::RecordingPlatform platform;
    // Declared after the platform, so it is destroyed first and the service never points to a dead
    // object.
    vqtest::ScopedService<CPlatformInterface> registered{&platform};
    platform.chosenFolder = folder.string();
    CNewBookScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnFolderEvent(CLCEdit::kEventNotify, nullptr, nullptr, nullptr);
    EXPECT_EQ(screen->GetFolderEdit()->GetText(), folder.string());
    ASSERT_EQ(platform.folderChoices.size(), 1u);
    // The bar is followed by the folder already in the edit: nothing the first time, the earlier
    // choice the second time.
    EXPECT_EQ(platform.folderChoices[0], "select page images path:|");

    // An empty answer is what the screen gets when the user cancels the picker.
    platform.chosenFolder.clear();
    screen->OnFolderEvent(CLCEdit::kEventNotify, nullptr, nullptr, nullptr);
    EXPECT_EQ(screen->GetFolderEdit()->GetText(), folder.string()) << "a cancelled picker keeps the folder";
    EXPECT_EQ(platform.folderChoices.back(), "select page images path:|" + folder.string()) << "remembered";

    TapBarItem(screen, screen->GetBar(), &CNewBookScene::OnBarTap, CNewBookScene::kBack);
    // The screen may be gone by now, so its pointer is compared with the running scene's user data
    // and never followed.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return CCDirector::sharedDirector()->getRunningScene()->getUserData() != screen; }));
}

}  // namespace
