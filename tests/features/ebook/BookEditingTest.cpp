#include "app/public/CResourceRef.h"
#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/image/ImageCodec.h"
#include "features/ebook/edit/CBookEditUpload.h"
#include "features/ebook/edit/CChantRscEdit.h"
#include "features/ebook/edit/vqChantEditRules.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CClipFromView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "tests/features/ebook/EbookFixture.h"
#include "tests/ui/UiTestClock.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ebooktest::Chant;
using ebooktest::Page;
using ebooktest::Pages;
using ebooktest::ShownMessage;

constexpr const char* kStoreId = "book-key";
constexpr const char* kStoreSecret = "book-secret";
constexpr const char* kStoreToken = "book-token";
constexpr const char* kSaved = R"({"result":0,"data":0})";

// A textbook administrator editing a book whose new files go through the real upload batch into a
// loopback object store, which refuses them when its keys are spoilt.
class BookEditing : public ebooktest::EbookScreen {
protected:
    explicit BookEditing(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920)) : EbookScreen(frame) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EbookScreen::SetUp());
        session.powers[1175].zones = {0};
        // Page pictures are edited on the platform's own computers.
        vqApp::GetShareSettings()->setChildInt("setting", "internal", 1);
        server.on("POST", "/ebook/add_book", vqtest::jsonReply(kSaved));
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        uploads->SetTransport("", store.resolveList({Bucket("imfile", "a.mp3"), Bucket("image", "a.jpg")}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
        vqChantEditRules::SetPickedAudio("");
        vqChantEditRules::ConfirmEnd(0);
        player.fileDurationMs = 8000;
        fs::create_directories(folder);
    }
    void TearDown() override { CBackgroundThread::DestroyBackgroundThread(); }

    static std::string Bucket(const char* type, const char* id) {
        std::string key;
        return CResourceRef(type, id).GetStorageLocation(&key, 0);
    }
    std::string stored(const char* type, const std::string& name) const {
        std::string key;
        const std::string bucket = CResourceRef(type, name.c_str()).GetStorageLocation(&key, 0);
        return store.object(bucket, key).value_or("<missing>");
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string jpeg(const std::string& name, int width, int height) {
        cocos2d::image::Pixels pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x60);
        std::vector<std::uint8_t> encoded;
        EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, encoded));
        return file(name, std::string(encoded.begin(), encoded.end()));
    }
    // A tap on the tool bar's button, the bar brought up first.
    void command(CClassBookScene* scene, int id) {
        if (!scene->GetToolLayer()) {
            ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
        }
        CClassBookToolButton* button = scene->GetToolLayer()->FindButton(id);
        ASSERT_NE(nullptr, button) << id;
        tap(button);
        harness.step();
    }
    // A long press on the chant at that height of the page, and a tap on the menu's item.
    void choose(CBookView* view, float y, int item) {
        CLCBookPage* page = view->PageControlAt(0);
        ASSERT_NE(nullptr, page);
        view->OnPageClick(page, true, OnPage(page, 0.5f, y));
        CLabelSelect* menu = view->GetChantMenu();
        ASSERT_NE(nullptr, menu);
        for (int i = 0; i < menu->GetNodeCount(); ++i) {
            if (static_cast<int>(reinterpret_cast<intptr_t>(menu->GetNode(i)->getUserData())) == item) {
                tap(menu->GetNode(i));
                harness.step();
                return;
            }
        }
        ADD_FAILURE() << "no item " << item;
    }
    // The view's chant editor, once its sheet has slid in.
    CChantRscEdit* shownEditor(CBookView* view) {
        harness.advance(CBottomListView::kSlideSeconds + 0.1f);
        return view->GetChantEditor();
    }
    void tapButton(CChantRscEdit* editor, int id) {
        cocos2d::CCArray* footer = editor->GetListView()->bottomItems;
        for (unsigned i = 0; i < footer->count(); ++i) {
            auto* bar = dynamic_cast<CLCMultiNodeButton*>(footer->objectAtIndex(i));
            for (int j = 0; bar && j < bar->GetItemCount(); ++j) {
                if (bar->GetItemValue(j) == id) {
                    tap(bar->GetItem(j));
                    return;
                }
            }
        }
        ADD_FAILURE() << "no button " << id;
    }
    // The player of the editor playing at that position.
    void playAt(CChantRscEdit* editor, int ms) {
        player.owner = editor->GetPlayer();
        player.url = editor->GetPlayer()->voicePath;
        player.position = ms;
    }
    // The uploads of the last edit ended, and the book's saves with them.
    bool settled(CBookView* view, CBookInfo* shown) {
        return harness.stepUntil([&] { return !view->GetUpload() && !shown->IsSaving(); });
    }
    static std::string PagesText(CBookInfo* of) {
        vqJson pages;
        std::string text;
        EXPECT_TRUE(of->PageListToJson(&pages, false) && pages.toString(&text));
        return text;
    }
    static CPageFixRscChant* OnlyChant(CBookPageInfo* page) {
        CPageFixRscChant* found = nullptr;
        int count = 0;
        for (CPageFixRscBase* rsc : page->GetFixRsc()) {
            if (auto* chant = dynamic_cast<CPageFixRscChant*>(rsc)) {
                found = chant;
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    fs::path folder = harness.home().root() / "picked";
};

// The menu's Edit opens the chant editor on the chant's cached audio: positions come from the player,
// and OK changes the chant only through the editor's results; the book is saved once its audio is stored.
TEST_F(BookEditing, TheChantEditorTakesItsStretchFromThePlayerAndTheBookIsSavedOnceTheAudioIsStored) {
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000, "Hallo")));
    cache("a.mp3");
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    ASSERT_NO_FATAL_FAILURE(choose(view, 0.14f, CBookView::kChantEdit));
    CChantRscEdit* editor = shownEditor(view);
    ASSERT_NE(nullptr, editor);
    const std::string audio = CTaskNode::LocalFileOf("a.mp3", false);
    EXPECT_EQ(audio, editor->GetAudioEdit()->GetText());
    EXPECT_STREQ("", editor->GetStartEdit()->GetText()) << "a start below 0.01 shows empty";
    EXPECT_STREQ("1.00", editor->GetEndEdit()->GetText());
    EXPECT_STREQ("Hallo", editor->GetTranslationEdit()->GetText());

    tapButton(editor, CBottomPopBase::kOk);
    EXPECT_EQ(editor, view->GetChantEditor()) << "an empty start keeps the editor open";
    playAt(editor, 0);
    tap(editor->GetStartEdit()->backgroundSprite);
    EXPECT_STREQ("0.00", editor->GetStartEdit()->GetText());
    playAt(editor, 2750);
    tap(editor->GetEndEdit()->backgroundSprite);
    EXPECT_STREQ("2.75", editor->GetEndEdit()->GetText());
    editor->GetSourceEdit()->SetText("Hello");
    tapButton(editor, CBottomPopBase::kOk);
    EXPECT_EQ(nullptr, view->GetChantEditor());
    ASSERT_TRUE(settled(view, shown));

    CPageFixRscChant* chant = OnlyChant(shown->GetPages()[0]);
    ASSERT_NE(nullptr, chant);
    EXPECT_FLOAT_EQ(0, chant->start);
    EXPECT_FLOAT_EQ(2.75f, chant->end);
    EXPECT_EQ("Hello", chant->org);
    EXPECT_EQ("Hallo", chant->text);
    EXPECT_NE("a.mp3", chant->rsc) << "the audio goes by its copy's name";
    EXPECT_EQ("ID3", stored("imfile", chant->rsc));
    const auto saves = server.requestsTo("/ebook/add_book");
    ASSERT_EQ(1u, saves.size());
    EXPECT_NE(std::string::npos, saves[0].body.find(chant->rsc));
    EXPECT_FLOAT_EQ(2.75f, vqChantEditRules::LastConfirmedEnd());
}

// The editor's own refusals: a chant whose audio is not on this computer cannot be edited, a stretch must
// run forwards, and one with a sentence and its translation must be shorter than thirty seconds.
TEST_F(BookEditing, TheChantEditorRefusesWhatItCannotPlayOrKeep) {
    CBookInfo* shown = book(Pages(2, Chant(1000, "gone.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 0, 1000)));
    cache("a.mp3");
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    ASSERT_NO_FATAL_FAILURE(choose(view, 0.14f, CBookView::kChantEdit));
    EXPECT_EQ(nullptr, view->GetChantEditor());
    EXPECT_EQ("click object first", ShownMessage());

    const struct {
        const char* start;
        const char* end;
        const char* translation;
        const char* message;  // null: accepted
    } cases[] = {
        {"2.50", "2.50", "", ""},
        {"1", "31", "Hallo", "length of voice is more than 30s"},
        {"1", "31", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.translation);
        ASSERT_NO_FATAL_FAILURE(choose(view, 0.54f, CBookView::kChantEdit));
        CChantRscEdit* editor = shownEditor(view);
        ASSERT_NE(nullptr, editor);
        if (auto* box = dynamic_cast<CMsgBox*>(GetCurrentPopNode()))
            box->message.clear();
        editor->GetStartEdit()->SetText(c.start);
        editor->GetEndEdit()->SetText(c.end);
        editor->GetSourceEdit()->SetText("Good morning");
        editor->GetTranslationEdit()->SetText(c.translation);
        tapButton(editor, CBottomPopBase::kOk);
        if (c.message) {
            EXPECT_EQ(editor, view->GetChantEditor());
            EXPECT_EQ(c.message, ShownMessage());
            tapButton(editor, CBottomPopBase::kCancel);
        }
        EXPECT_EQ(nullptr, view->GetChantEditor());
        ASSERT_TRUE(settled(view, shown));
    }
    EXPECT_FLOAT_EQ(31, chants(shown)[1]->end);
    EXPECT_FLOAT_EQ(1, chants(shown)[0]->end) << "the chant without audio is as it was";
}

// Command 51 drags a new chant's area, refusing one too small, and opens the editor at the end confirmed
// last, so that the next sentence of a recording follows on; the picked file is its audio.
TEST_F(BookEditing, ANewChantIsDraggedAndStartsWhereTheLastConfirmedOneEnded) {
    CBookInfo* shown = book(Pages(2));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    vqChantEditRules::ConfirmEnd(4.5f);
    player.pickedFiles = {file("lesson.mp3", "ID3 lesson")};

    command(scene, 51);
    ASSERT_NE(nullptr, view->GetClipView());
    drag(OnPageInWorld(page, 0.2f, 0.2f), OnPageInWorld(page, 0.23f, 0.23f));
    EXPECT_EQ("invalid region", ShownMessage()) << "nine hundredths is too small for a new area";
    EXPECT_EQ(nullptr, view->GetChantEditor());

    command(scene, 51);
    drag(OnPageInWorld(page, 0.2f, 0.2f), OnPageInWorld(page, 0.6f, 0.3f));
    CChantRscEdit* editor = shownEditor(view);
    ASSERT_NE(nullptr, editor);
    EXPECT_STREQ("4.50", editor->GetStartEdit()->GetText());
    ASSERT_FALSE(player.durationAsked.empty());
    EXPECT_TRUE(fs::exists(player.durationAsked.front()))
        << "the default sound is found among the resources: " << player.durationAsked.front();
    tap(editor->GetAudioEdit()->backgroundSprite);
    EXPECT_EQ(folder / "lesson.mp3", fs::path(editor->GetAudioEdit()->GetText()));
    EXPECT_STREQ("0.0", editor->GetStartEdit()->GetText()) << "a picked file plays from its start";
    EXPECT_EQ(std::vector<std::string>{"EditChant .mp3"}, player.openDialogs);
    editor->GetEndEdit()->SetText("3.2");
    tapButton(editor, CBottomPopBase::kOk);
    ASSERT_TRUE(settled(view, shown));

    CPageFixRscChant* chant = OnlyChant(shown->GetPages()[0]);
    ASSERT_NE(nullptr, chant);
    EXPECT_NE(nullptr, scene->GetToolLayer()) << "the tool bar is back under the new area";
    EXPECT_TRUE(chant->ContainsPoint(cocos2d::CCPoint(0.4f, 0.25f)));
    EXPECT_FLOAT_EQ(3.2f, chant->end);
    EXPECT_EQ("ID3 lesson", stored("imfile", chant->rsc));
    ASSERT_EQ(1u, server.requestsTo("/ebook/add_book").size());
}

// A drag for a new area or the area rubber ends with a tap beside the book; one on the tools item also
// brings the tool bar back, and nothing is placed or rubbed out.
TEST_F(BookEditing, ATapOnTheToolsItemCancelsAnAreasDragAndBringsTheToolBarBack) {
    CBookInfo* shown = book(Pages(1));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CSideBarMenu* left = scene->GetSideBar(false);
    ASSERT_NE(nullptr, left);
    for (int id : {43, 50, 51, 52}) {
        SCOPED_TRACE(id);
        command(scene, id);
        ASSERT_NE(nullptr, view->GetClipView());
        EXPECT_EQ(nullptr, scene->GetToolLayer());
        tap(left->FindItem(CClassBookScene::kTools)->sprite);
        harness.step();
        EXPECT_EQ(nullptr, view->GetClipView());
        EXPECT_NE(nullptr, scene->GetToolLayer());
        EXPECT_EQ(nullptr, view->GetWordEditor());
        EXPECT_EQ(nullptr, view->GetChantEditor());
        EXPECT_TRUE(player.openDialogs.empty());
    }
    EXPECT_TRUE(shown->GetPages()[0]->GetFixRsc().empty());
    EXPECT_TRUE(server.requestsTo("/ebook/add_book").empty());
}

// A window as narrow as a desktop one stands OK above cancel; the chant editor's rows still show whole
// above them rather than scroll in a strip, and the white icon that opens the file picker is tinted.
class BookEditingInANarrowWindow : public BookEditing {
protected:
    BookEditingInANarrowWindow() : BookEditing(cocos2d::CCSize(560, 1000)) {}
    // The book's view once a new area was dragged on its first page with that tool bar command.
    CBookView* dragNewArea(int id) {
        CClassBookScene* scene = open(book(Pages(1)));
        CBookView* view = scene ? scene->GetBookView() : nullptr;
        CLCBookPage* page = view ? view->PageControlAt(0) : nullptr;
        if (!page)
            return nullptr;
        command(scene, id);
        drag(OnPageInWorld(page, 0.2f, 0.2f), OnPageInWorld(page, 0.6f, 0.3f));
        harness.advance(CBottomListView::kSlideSeconds + 0.1f);
        return view;
    }
    static bool ShowsAllRows(CBottomListView* sheet) {
        CListView* rows = sheet->GetListView();
        return rows->getViewSize().height + 0.5f >= rows->getContentSize().height;
    }
};

TEST_F(BookEditingInANarrowWindow, TheChantEditorShowsItsRowsAndItsFilePickerAboveTheButtons) {
    CBookView* view = dragNewArea(51);
    ASSERT_NE(nullptr, view);
    CChantRscEdit* editor = view->GetChantEditor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(ShowsAllRows(editor->GetListView()));
    CListView* rows = editor->GetListView()->GetListView();
    const cocos2d::CCRect field = editor->GetEndEdit()->boundingBox();
    const cocos2d::CCPoint corner = editor->GetEndEdit()->getParent()->convertToWorldSpace(field.origin);
    EXPECT_GE(corner.y, rows->convertToWorldSpace(cocos2d::CCPointZero).y) << "the end field is in view";
    auto* more = dynamic_cast<cocos2d::CCSprite*>(editor->GetAudioEdit()->backgroundSprite);
    ASSERT_NE(nullptr, more);
    const cocos2d::ccColor3B tint = more->getColor();
    EXPECT_LT(tint.r + tint.g + tint.b, 3 * 200) << "the file picker's dots show on the white sheet";
}

// The chant editor's rows keep to the window with the same margin on both sides: the text row's four
// fields (and the translation's icon inside the last) end as far from the right edge as the rows start
// from the left one.
TEST_F(BookEditingInANarrowWindow, TheChantEditorsRowsKeepEqualMarginsInsideTheWindow) {
    CBookView* view = dragNewArea(51);
    ASSERT_NE(nullptr, view);
    CChantRscEdit* editor = view->GetChantEditor();
    ASSERT_NE(nullptr, editor);
    const float window = cocos2d::CCDirector::sharedDirector()->getWinSize().width;
    const auto worldX = [](cocos2d::CCNode* field, float x) {
        return field->getParent()->convertToWorldSpace(cocos2d::CCPoint(x, 0)).x;
    };
    const float margin = worldX(editor->GetAudioEdit(), editor->GetAudioEdit()->boundingBox().getMinX());
    EXPECT_GT(margin, 0);
    const std::pair<const char*, cocos2d::CCNode*> fields[] = {
        {"audio", editor->GetAudioEdit()},   {"player", editor->GetPlayer()},
        {"start", editor->GetStartEdit()},   {"end", editor->GetEndEdit()},
        {"source", editor->GetSourceEdit()}, {"translation", editor->GetTranslationEdit()}};
    for (const auto& [name, field] : fields) {
        ASSERT_NE(nullptr, field) << name;
        EXPECT_GE(worldX(field, field->boundingBox().getMinX()), margin - 0.5f) << name;
        EXPECT_LE(worldX(field, field->boundingBox().getMaxX()), window - margin + 0.5f) << name;
    }
}

TEST_F(BookEditingInANarrowWindow, TheWordEditorsFieldShowsWholeAboveTheButtons) {
    CBookView* view = dragNewArea(50);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetWordEditor());
    EXPECT_TRUE(ShowsAllRows(view->GetWordEditor()->GetListView()));
}

// An edit whose files the store refuses is taken back whole, the user told, and the book is not saved:
// a changed chant gets its audio and stretch again, a new chant and a new page never stay, a replaced
// page keeps its picture.
TEST_F(BookEditing, AnEditWhoseUploadFailsIsTakenBackAndNothingIsSaved) {
    keys.setSecret("wrong");
    struct Case {
        const char* name;
        std::function<void(CClassBookScene*)> edit;
    };
    const Case cases[] = {
        {"edited chant",
         [this](CClassBookScene* scene) {
             CBookView* view = scene->GetBookView();
             player.pickedFiles = {file("other.mp3", "ID3 other")};
             ASSERT_NO_FATAL_FAILURE(choose(view, 0.14f, CBookView::kChantEdit));
             CChantRscEdit* editor = shownEditor(view);
             ASSERT_NE(nullptr, editor);
             tap(editor->GetAudioEdit()->backgroundSprite);
             editor->GetEndEdit()->SetText("6");
             tapButton(editor, CBottomPopBase::kOk);
         }},
        {"new chant",
         [this](CClassBookScene* scene) {
             CBookView* view = scene->GetBookView();
             CLCBookPage* page = view->PageControlAt(0);
             command(scene, 51);
             drag(OnPageInWorld(page, 0.2f, 0.5f), OnPageInWorld(page, 0.6f, 0.6f));
             CChantRscEdit* editor = shownEditor(view);
             ASSERT_NE(nullptr, editor);
             editor->GetStartEdit()->SetText("0");
             editor->GetEndEdit()->SetText("2");
             tapButton(editor, CBottomPopBase::kOk);
         }},
        {"added page",
         [this](CClassBookScene* scene) {
             player.pickedFiles = {jpeg("new.jpg", 60, 80)};
             command(scene, 63);
         }},
        {"replaced page",
         [this](CClassBookScene* scene) {
             player.pickedFiles = {jpeg("new.jpg", 60, 80)};
             command(scene, 62);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        CBookInfo* shown = book(Pages(3, Chant(1000, "a.mp3", 0, 1000)));
        cache("a.mp3");
        CClassBookScene* scene = open(shown);
        ASSERT_NE(nullptr, scene);
        const std::string before = PagesText(shown);
        ASSERT_NO_FATAL_FAILURE(c.edit(scene));
        ASSERT_NE(nullptr, scene->GetBookView()->GetUpload()) << "the files go up first";
        ASSERT_TRUE(settled(scene->GetBookView(), shown));
        EXPECT_EQ(before, PagesText(shown)) << "the book is as it was";
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ("@msg_uploadingrscfail", dialogs.boxes.back().text) << "after the upload's own box";
        EXPECT_TRUE(server.requestsTo("/ebook/add_book").empty());
    }
}

// Command 63 puts a picked picture before the shown page once it is stored: the shown page and every later
// one are numbered one more. Command 62 gives the shown page the picture instead.
TEST_F(BookEditing, APagePictureIsAddedBeforeTheShownPageOrReplacesItsPicture) {
    CBookInfo* shown = book(Pages(6));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    view->GoToPage(4);
    harness.step();
    // A picture past 64 MiB (a real one, padded: it would decode) is refused unread.
    const std::string huge = jpeg("huge.jpg", 60, 80);
    fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
    player.pickedFiles = {huge, file("broken.jpg", "not a picture"), jpeg("new.jpg", 60, 80)};
    command(scene, 63);
    EXPECT_EQ("can not open image file", ShownMessage());
    EXPECT_EQ(6u, shown->GetPages().size());
    command(scene, 63);
    EXPECT_EQ("can not open image file", ShownMessage());
    EXPECT_EQ(6u, shown->GetPages().size());
    command(scene, 63);
    EXPECT_EQ(6u, shown->GetPages().size()) << "the page waits for its picture";
    ASSERT_TRUE(settled(scene->GetBookView(), shown));
    ASSERT_EQ(7u, shown->GetPages().size());
    std::vector<int> numbers;
    for (CBookPageInfo* page : shown->GetPages())
        numbers.push_back(page->no);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), numbers);
    CBookPageInfo* added = shown->GetPages()[4];
    EXPECT_EQ((std::pair{60, 80}), (std::pair{added->w, added->h}));
    EXPECT_EQ("p.png", shown->GetPages()[5]->img) << "the old page 5 is page 6";
    EXPECT_NE("<missing>", stored("image", added->img));
    EXPECT_EQ(4, scene->GetBookView()->CurrentPageIndex()) << "the new page shows";

    player.pickedFiles = {jpeg("wide.jpg", 90, 60)};
    command(scene, 62);
    ASSERT_TRUE(settled(scene->GetBookView(), shown));
    CBookPageInfo* replaced = shown->GetPages()[4];
    EXPECT_EQ((std::pair{90, 60}), (std::pair{replaced->w, replaced->h}));
    EXPECT_NE(added->img, std::string()) << added->img;
    EXPECT_EQ(2u, server.requestsTo("/ebook/add_book").size());
    EXPECT_EQ((std::vector<std::string>{"AddPage .jpg", "AddPage .jpg", "AddPage .jpg", "ReplacePage .jpg"}),
              player.openDialogs);
}

// Command 52 places a dictation mark at the middle of the dragged rectangle and reads its word list:
// a byte-order mark, comment lines and CRLF endings give one word a line, a word without its ".mp3"
// takes its ".wma"; a word without either stops the import with the path it looked for.
TEST_F(BookEditing, ADictationMarkTakesTheWordsOfItsListWithTheirRecordings) {
    CBookInfo* shown = book(Pages(2));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    file("cat.mp3", "ID3 cat");
    file("dog.wma", "WMA dog");
    const std::string list = file("words.txt",
                                  "\xEF\xBB\xBF"
                                  "cat\r\n; animals\r\ndog\r\n");
    const std::string missing = file("more.txt", "cat\nbird\n");
    auto place = [&](const std::string& words) {
        player.pickedFiles = {words};
        command(scene, 52);
        drag(OnPageInWorld(page, 0.2f, 0.2f), OnPageInWorld(page, 0.4f, 0.4f));
    };

    place(missing);
    EXPECT_EQ("can not found voice file: " + (folder / "bird.mp3").string(), ShownMessage());
    EXPECT_TRUE(shown->GetPages()[0]->GetFixRsc().empty());

    place(list);
    ASSERT_TRUE(settled(view, shown));
    ASSERT_EQ(1u, shown->GetPages()[0]->GetFixRsc().size());
    auto* mark = dynamic_cast<CPageFixRscDictation*>(shown->GetPages()[0]->GetFixRsc()[0]);
    ASSERT_NE(nullptr, mark);
    ASSERT_EQ(2u, mark->list.size());
    EXPECT_EQ("cat", mark->list[0].words);
    EXPECT_EQ("dog", mark->list[1].words);
    EXPECT_EQ("WMA dog", stored("imfile", mark->list[1].voice));
    EXPECT_FLOAT_EQ(8, mark->list[0].d);
    const cocos2d::CCPoint at = mark->GetMarkPoint();
    EXPECT_NEAR(0.3f, at.x, 0.01f);
    EXPECT_NEAR(0.3f, at.y, 0.01f);
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_book").size());
    EXPECT_EQ("Dictation .txt", player.openDialogs.back());
}

// A dictation mark held long is placed again and takes a new list; a list without words asks whether the
// mark should go, and OK takes it off its page.
TEST_F(BookEditing, AHeldDictationMarkTakesANewListOrGoesWhenTheListHasNoWords) {
    UiTestClock clock;
    CBookInfo* shown =
        book(Pages(2, R"({"type":4,"ptlist":[8000,500],"list":[{"words":"old","voice":"old.mp3","d":1}]})"));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    file("cat.mp3", "ID3 cat");
    auto hold = [&] {
        ASSERT_EQ(1u, page->GetMarks().size());
        cocos2d::CCNode* icon = page->GetMarks()[0];
        const cocos2d::CCPoint at = icon->convertToWorldSpace(
            cocos2d::CCPoint(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
        harness.touchBegin(at);
        harness.step();
        clock.advance(CTouchLayer::kLongPressMs + 100);
        harness.step();
        harness.touchEnd(at);
        harness.step();
        ASSERT_NE(nullptr, view->GetClipView()) << "the mark is placed again";
    };

    ASSERT_NO_FATAL_FAILURE(hold());
    player.pickedFiles = {file("words.txt", "cat\n")};
    drag(OnPageInWorld(page, 0.1f, 0.6f), OnPageInWorld(page, 0.3f, 0.8f));
    ASSERT_TRUE(settled(view, shown));
    auto* mark = dynamic_cast<CPageFixRscDictation*>(shown->GetPages()[0]->GetFixRsc().at(0));
    ASSERT_NE(nullptr, mark);
    ASSERT_EQ(1u, mark->list.size());
    EXPECT_EQ("cat", mark->list[0].words);
    EXPECT_NEAR(0.2f, mark->GetMarkPoint().x, 0.01f);
    EXPECT_NEAR(0.7f, mark->GetMarkPoint().y, 0.01f);

    page = view->PageControlAt(0);
    ASSERT_NO_FATAL_FAILURE(hold());
    player.pickedFiles = {file("empty.txt", "; nothing yet\n")};
    drag(OnPageInWorld(page, 0.1f, 0.1f), OnPageInWorld(page, 0.3f, 0.3f));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("words not found, do you want to delete this rsc ?", dialogs.boxes.back().text);
    dialogs.press(CBookView::kDeleteChantsOk);
    ASSERT_TRUE(settled(view, shown));
    EXPECT_TRUE(shown->GetPages()[0]->GetFixRsc().empty());
    EXPECT_EQ(2u, server.requestsTo("/ebook/add_book").size());
}

}  // namespace
