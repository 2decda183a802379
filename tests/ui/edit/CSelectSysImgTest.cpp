/*
 * Drives the system picture picker from opening to hand-over or publishing, with the key-value
 * store, the download cache and the upload batch all played by the test. A picker is pushed over a
 * Caller scene and asks the store for its list; nothing arrives until the test calls store.Answer,
 * which builds the pages. Taps and editor actions are then called directly on the picker or its
 * first page, and the outcome is read from the caller, the store's writes and the open boxes. The
 * store remembers one pending request and retains its target, so each read or write has to be
 * answered before the next one starts.
 */
#include "ui/scene/edit/CSelectSysImg.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "testing/ScopedAppServices.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "tests/ui/edit/StoredListApp.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/edit/CSelectSysImgView.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// The screen that opened the picker: what it was handed.
class Caller : public CEasyScene {
public:
    CREATE_FUNC(Caller);
    void OnReturnFile(const char* path, int width, int height) override {
        returned.push_back(std::string(path) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::vector<std::string> returned;
};

// Mixes entries that show with ones that do not. "Animals" has five entries but only cat and dog
// appear, as items 0 and 1; the blank and the missing name give no page, so four categories make
// two pages.
const char* const kList = R"({"list":[
    {"name":"Animals","list":[{"type":23,"image":"https://cdn.test/cat.png","w":400,"h":300},
                              {"type":23,"image":"https://cdn.test/dog.png","w":400,"h":400},
                              {"type":23,"image":"/home/someone/secret.png","w":400,"h":400},
                              "junk", {"type":23,"image":"https://cdn.test/bad.png","w":0,"h":10}]},
    {"name":"","list":[{"type":23,"image":"https://cdn.test/hidden.png","w":10,"h":10}]},
    {"list":[]},
    {"name":"Plants","list":[{"type":23,"image":"https://cdn.test/tree.png","w":200,"h":300}]}]})";

class SystemImages : public EditSceneTest {
protected:
    void SetUp() override {
        EditSceneTest::SetUp();
        // The caller needs a scene of its own below the picker, because the tests check that
        // leaving the picker makes it current again.
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        caller = Caller::create();
        own->addChild(caller);
        harness.director().pushScene(own);
        harness.step();
    }
    // Returns as soon as the picker has entered, with its read still pending and no pages. The
    // picker travels in the holder scene's user data; the holder is not the picker itself.
    CSelectSysImg* OpenPicker() {
        cocos2d::CCScene* holder = CSelectSysImg::scene();
        if (!holder)
            return nullptr;
        harness.director().pushScene(holder);
        harness.step();
        return static_cast<CSelectSysImg*>(holder->getUserData());
    }
    // Type 0 is the first page built, "Animals" for kList. The result is null while no page
    // exists, so callers answer the read first.
    CSelectSysImgView* Page(CSelectSysImg* picker) {
        return dynamic_cast<CSelectSysImgView*>(picker->GetPageByType(0));
    }
    static void TapOk(CSelectSysImg* picker) {
        // The row holds a single item, so its index is 0 and the null data argument serves as that
        // index.
        picker->OnHeaderButton(CLCMultiNodeButton::kEventTapped, TappedRow(CSelectSysImg::kOk), nullptr, nullptr);
    }
    // The index counts the pictures shown, not the entries in the JSON.
    static cocos2d::CCNode* Frame(CSelectSysImgView* page, unsigned i) {
        return static_cast<cocos2d::CCNode*>(page->GetItems()->objectAtIndex(i));
    }

    StoreApp store;
    // Declared after store so that it is destroyed first, and the registration never outlives the
    // object it points to.
    vqtest::ScopedAppServices storeRegistration{&store};
    // Not owned here: the scene pushed in SetUp keeps it alive.
    Caller* caller = nullptr;
};

TEST_F(SystemImages, EachNamedCategoryBecomesAPageOfItsPlatformPictures) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(store.asked, std::vector<std::string>{"SysImg_List"});
    EXPECT_EQ(picker->GetPageCount(), 0);
    store.Answer(0, kList);
    harness.step();
    ASSERT_EQ(picker->GetPageCount(), 2);
    CSelectSysImgView* page = Page(picker);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Animals");
    // The local path of the stored list and the picture without a size are left out.
    ASSERT_EQ(page->GetItems()->count(), 2u);
    EXPECT_EQ(CSelectSysImgView::ImageOf(Frame(page, 1))->imagePath, "https://cdn.test/dog.png");
    // Two pictures fill one cell, since a cell is a row and not a picture.
    EXPECT_EQ(page->GetCellCount(), 1);
    harness.step();
    // Both sit side by side in the row, also once the list has built its rows and laid them out again.
    for (unsigned i = 0; i < 2; ++i) {
        ASSERT_NE(Frame(page, i)->getParent(), nullptr) << i;
        EXPECT_EQ(Frame(page, i)->getParent(), Frame(page, 0)->getParent());
    }
    EXPECT_LT(Frame(page, 0)->getPositionX(), Frame(page, 1)->getPositionX());
}

TEST_F(SystemImages, AFailedReadLeavesNoPages) {
    // The first case pairs an error with a good list, so the result code must win over the text.
    // The others report success with no text, with cut-off JSON, and with valid JSON whose root is
    // an array.
    for (const auto& [result, text] : std::vector<std::pair<int, const char*>>{
             {-1, kList}, {0, ""}, {0, "{\"list\":"}, {0, "[1,2]"}}) {
        SCOPED_TRACE(text);
        CSelectSysImg* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        store.Answer(result, text);
        harness.step();
        EXPECT_EQ(picker->GetPageCount(), 0);
        // Each case has to leave the picker, or the next one would open above it and the check for
        // the caller would fail.
        picker->OnBackButton(nullptr, 2);
        harness.steps(2);
        EXPECT_EQ(CEasyScene::GetCurrentScene(), caller);
    }
}

TEST_F(SystemImages, OnlyEditorsGetTheSendButton) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->IsEditor());
    EXPECT_EQ(std::count(picker->buttonOrder.begin(), picker->buttonOrder.end(), CCommonScene::kSend), 0);
    // Answering releases the first picker and frees the store's one pending slot before the second
    // picker asks.
    store.Answer(0, kList);
    picker->OnBackButton(nullptr, 2);
    harness.steps(2);
    // The right is looked up through the registered service, so it must be in place before the
    // second picker opens.
    StoreEditor editor;
    vqtest::ScopedService<vqSessionUserServices> editorRegistration{&editor};
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsEditor());
    EXPECT_EQ(std::count(picker->buttonOrder.begin(), picker->buttonOrder.end(), CCommonScene::kSend), 1);
    store.Answer(0, kList);
}

// A tap frames a picture and a second unframes it; OK hands on only a picture whose copy is here.
TEST_F(SystemImages, OkHandsTheChosenDownloadedPictureToTheCaller) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    store.Answer(0, kList);
    harness.step();
    CSelectSysImgView* page = Page(picker);
    ASSERT_NE(page, nullptr);
    // A frame's opacity is the selection mark: 255 when chosen, 0 when not. Touches are reported
    // with the picture inside the frame, hence ImageOf below.
    auto* cat = static_cast<cocos2d::CCLayerColor*>(Frame(page, 0));
    auto* dog = static_cast<cocos2d::CCLayerColor*>(Frame(page, 1));
    TapOk(picker);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker);
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(cat), nullptr, nullptr);
    EXPECT_EQ(cat->getOpacity(), 255);
    // Choosing dog also clears cat, as the picker keeps one selection at a time.
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(dog), nullptr, nullptr);
    EXPECT_EQ(cat->getOpacity(), 0);
    EXPECT_EQ(dog->getOpacity(), 255);
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(dog), nullptr, nullptr);
    EXPECT_EQ(dog->getOpacity(), 0);
    EXPECT_EQ(picker->GetSelectedFrame(), nullptr);

    picker->ToggleImage(dog);
    TapOk(picker);  // not downloaded yet
    harness.step();
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker);
    EXPECT_TRUE(caller->returned.empty());
    // Until now the store placed the copy at "/nonexistent/cdn.test/dog.png". The file written
    // here is 40x40, yet the caller must get the web address and the list's 400x400.
    store.cached["https://cdn.test/dog.png"] = WritePicture("dog.png", 40, 40);
    TapOk(picker);
    harness.steps(2);
    EXPECT_EQ(caller->returned, std::vector<std::string>{"https://cdn.test/dog.png 400x400"});
    EXPECT_EQ(CEasyScene::GetCurrentScene(), caller);
}

using Action = vqStoredListPage::Action;

// A picture of the page's own making, as the image editor hands it back.
void InsertPicture(CSelectSysImgView* page, cocos2d::CCNode* before, const char* image) {
    // Insert adds nothing yet; it leaves a pending edit record, and the picture reaches the page
    // once that record has its result and is finished.
    page->RunAction(Action::Insert, before);
    CCommonEditParamInfo* record = page->GetPendingEdit();
    // A failed assertion leaves only this helper, so the calling test checks the item count
    // itself.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->image.maxCount, 1);
    vqJson* result = new vqJson();
    result->setInt("type", 23);
    result->setString("image", image);
    result->setInt("w", 64);
    result->setInt("h", 48);
    result->setString("note", "not kept");
    record->SetResult(result);
    record->Finish();
}

// Adds an editor and an upload batch, both registered as members and so in place before a test
// opens a picker.
class EditedSystemImages : public SystemImages {
protected:
    CSelectSysImgView* OpenRead() {
        CSelectSysImg* picker = OpenPicker();
        if (!picker)
            return nullptr;
        // Send and the tests work on this member, so OpenRead has to run before them.
        this->picker = picker;
        store.Answer(0, kList);
        harness.step();
        return Page(picker);
    }
    void Send() { picker->OnSendButton(nullptr, StoreEditing::kEnded); }
    // The question box's text, or "".
    static std::string Question() {
        CTouchClearMsg* box = StoreEditing::Shown<CTouchClearMsg>();
        return box ? box->GetText() : "";
    }

    StoreEditor editor;
    vqtest::ScopedService<vqSessionUserServices> editorRegistration{&editor};
    StoreUploads uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistration{&uploads};
    CSelectSysImg* picker = nullptr;
};

// What a page shows goes out in its new order; what it could not show, the pages never opened and the
// categories without a name go back as they were read. Nothing new: no upload. The list is read again.
TEST_F(EditedSystemImages, SendPublishesTheListAsThePagesHoldIt) {
    CSelectSysImg* unread = OpenPicker();
    ASSERT_NE(unread, nullptr);
    unread->OnSendButton(nullptr, StoreEditing::kEnded);
    EXPECT_TRUE(store.written.empty()) << "nothing is sent before the list is read";
    store.Answer(0, "{\"list\":");
    unread->OnSendButton(nullptr, StoreEditing::kEnded);
    EXPECT_TRUE(store.written.empty()) << "nor over a list that could not be read";
    unread->OnBackButton(nullptr, 2);
    harness.steps(2);

    CSelectSysImgView* page = OpenRead();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->OnItemEvent(CLCBase::kEventItemLongPress, CSelectSysImgView::ImageOf(Frame(page, 0)),
                                  nullptr, nullptr));
    // Paste is missing because nothing has been cut yet.
    EXPECT_EQ(page->GetMenuActions(),
              (std::vector<Action>{Action::Edit, Action::Delete, Action::Insert, Action::Cut}));
    StoreEditing::CloseMenu();
    // Held by pointer because indexes shift with the cut: [cat, dog] becomes [cat], and pasting
    // before cat gives [dog, cat].
    cocos2d::CCNode* cat = Frame(page, 0);
    page->RunAction(Action::Cut, Frame(page, 1));
    EXPECT_EQ(Question(), "Cut the picture?");
    StoreEditing::Answer(true);
    page->RunAction(Action::Paste, cat);
    Send();
    EXPECT_EQ(uploads.started, nullptr);
    ASSERT_EQ(store.written.size(), 1u);
    EXPECT_EQ(store.written[0].first, "SysImg_List");
    // Both sides are parsed and printed again, so spacing does not matter. The two pictures that
    // could not be shown follow the shown ones, while the "junk" string is no longer there.
    EXPECT_EQ(Text(Parse(store.written[0].second.c_str()).get()), Text(Parse(R"({"list":[
        {"name":"Animals","list":[{"type":23,"image":"https://cdn.test/dog.png","w":400,"h":400},
                                  {"type":23,"image":"https://cdn.test/cat.png","w":400,"h":300},
                                  {"type":23,"image":"/home/someone/secret.png","w":400,"h":400},
                                  {"type":23,"image":"https://cdn.test/bad.png","w":0,"h":10}]},
        {"name":"","list":[{"type":23,"image":"https://cdn.test/hidden.png","w":10,"h":10}]},
        {"list":[]},
        {"name":"Plants","list":[{"type":23,"image":"https://cdn.test/tree.png","w":200,"h":300}]}]})").get()));
    // The unread picker has asked as well, so the count is taken now instead of assumed.
    const size_t reads = store.asked.size();
    // This answers the write. The store clears its pending target before calling back, so the
    // picker can ask for the list again inside this call, and the next Answer serves that read.
    store.Answer(0, "");
    EXPECT_EQ(store.asked.size(), reads + 1) << "read again";
    store.Answer(0, kList);
}

TEST_F(EditedSystemImages, AFailedWriteKeepsTheEditsForAnotherTry) {
    CSelectSysImgView* page = OpenRead();
    ASSERT_NE(page, nullptr);
    StoreEditing::Run(page, Action::Delete, Frame(page, 0));
    Send();
    // Ignored, because the first write has not been answered.
    Send();
    ASSERT_EQ(store.written.size(), 1u) << "one write at a time";
    store.Answer(-1, "Not allowed");
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "Not allowed");
    // Still only the opening read: reading again after a failure would replace the edited page
    // with the stored list.
    EXPECT_EQ(store.asked.size(), 1u);
    EXPECT_EQ(page->GetItems()->count(), 1u);
    Send();
    EXPECT_EQ(store.written.size(), 2u);
    EXPECT_EQ(store.written[1].second, store.written[0].second);
    store.Answer(0, "");
    store.Answer(0, kList);
}

// A picture the editor added goes to the object store first; the list is published only when every file
// is there, and never while it names a file of this computer.
TEST_F(EditedSystemImages, NewPicturesAreUploadedBeforeTheListIsPublished) {
    struct Case {
        const char* name;
        const char* image;
        int step;            // what the batch reports; -1: it never starts
        bool refused;        // the batch cannot take the file
        bool published;
        bool failureShown;
    };
    // An "imfile:" picture goes through the batch, and only the "stored" case publishes. A
    // cancelled batch stays silent, whereas a failed or refused one opens the message. The plain
    // local path never reaches the batch and is not published either.
    for (const Case& c : {Case{"stored", "imfile:new.png", 3, false, true, false},
                          Case{"failed", "imfile:new.png", 2, false, false, true},
                          Case{"cancelled", "imfile:new.png", 0, false, false, false},
                          Case{"not queued", "imfile:new.png", -1, true, false, true},
                          Case{"local path", "/home/me/new.png", -1, false, false, true}}) {
        SCOPED_TRACE(c.name);
        // The store and the uploads live through all the cases, so what one case wrote must not
        // count in the next.
        store.written.clear();
        uploads.refused = c.refused ? c.image : "";
        CSelectSysImgView* page = OpenRead();
        ASSERT_NE(page, nullptr);
        // Inserting before dog turns [cat, dog] into [cat, new, dog], which puts the new picture
        // at index 1.
        InsertPicture(page, Frame(page, 1), c.image);
        harness.step();
        ASSERT_EQ(page->GetItems()->count(), 3u);
        EXPECT_EQ(CSelectSysImgView::ImageOf(Frame(page, 1))->imagePath, c.image);
        Send();
        if (c.step >= 0) {
            ASSERT_NE(uploads.started, nullptr);
            // Only the new picture is queued, with the size from its record; cat and dog already
            // have web addresses.
            EXPECT_EQ(uploads.started->files, std::vector<std::string>{std::string(c.image) + " 64x48"});
            EXPECT_TRUE(store.written.empty());
            uploads.Report(c.step);
        } else {
            EXPECT_EQ(uploads.started, nullptr);
        }
        // No frame is stepped in between, so the write has to come straight from the batch's
        // callback.
        EXPECT_EQ(store.written.size(), c.published ? 1u : 0u);
        if (c.published) {
            // The closing brace right after the height makes this an exact match for the whole
            // entry, so a kept "note" behind it would fail the search.
            EXPECT_NE(store.written[0].second.find(R"({"type":23,"image":"imfile:new.png","w":64,"h":48})"),
                      std::string::npos);
        }
        EXPECT_EQ(Question(), c.failureShown ? "Not uploaded" : "");
        if (c.failureShown)
            StoreEditing::Answer(true);
        if (c.published) {
            // A published list leaves two requests to answer in order, first the write and then
            // the read that follows it.
            store.Answer(0, "");
            store.Answer(0, kList);
        }
        picker->OnBackButton(nullptr, 2);
        harness.steps(2);
    }
}

}  // namespace
