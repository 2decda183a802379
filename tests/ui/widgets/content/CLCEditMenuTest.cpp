/*
 * Tests the menus of the text edit and the picture control, and what their entries lead to:
 * pickers on the surrounding screen, control events, style changes, inserted objects, copying and
 * upload batches. The fixture places a recording screen in the scene and builds controls beneath
 * it, while popups are looked up among the scene's own children. Picker calls land in the screen's
 * actions and owners, control events in Events, and batch contents in UploadBatch, which is
 * registered as a service for the tests that need it. A usual test opens a menu, taps an entry by
 * its title and compares these records, clearing them between cases.
 */
#include "ui/widgets/content/CLCEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/ui/Button.h"
#include "runtime/CPlatformInterface.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingInsertScreen.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCFlatButton.h"
#include "ui/widgets/controls/CLCSelectColor.h"
#include "ui/widgets/popups/CButtonSelectView.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using Action = vqInsertTargetScene::Action;

namespace {

class Events : public cocos2d::CCObject {
public:
    // Unlike the recorders of simpler controls, this one keeps the built event too, so tests that
    // compare ids either filter it out or use a control that was never built. The answer to 108
    // can be switched, because it decides whether a pasted address is fetched.
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return id == 108 ? handle108 : true;
    }
    std::vector<int> ids;
    bool handle108 = true;
};

// Records what an edit adds to an upload batch; answers false for the pattern it is told to refuse.
class UploadBatch : public vqUploadBatchServices {
public:
    // Each call is recorded before the answer is given, so a refused pattern still appears in the
    // list and the test can see where the edit stopped.
    bool AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup, const std::string& pattern) override {
        batches.push_back(batch);
        patterns.push_back(pattern);
        markups.push_back(markup);
        return pattern != refused;
    }
    bool AddFile(cocos2d::CCObject* batch, const std::string& path, int valueA, int valueB, int width,
                 int height) override {
        batches.push_back(batch);
        // Packs one file into a single comparable text, such as "pics/a.png 1041 3 40x30": path,
        // the two upload values, then width and height.
        files.push_back(path + " " + std::to_string(valueA) + " " + std::to_string(valueB) + " " +
                        std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    std::vector<std::string> files;
    std::vector<cocos2d::CCObject*> batches;
    std::vector<std::string> patterns;
    std::vector<std::string> markups;
    std::string refused;
};

class EditMenuTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"takephoto":"Photo","pickphoto":"Pictures","copyfromscreen":"Screen",
            "voicerecord":"Voice","lc_voice_mp3":"MP3","docfile":"File","sharelink":"Link",
            "lc_topbutton_colorfontsize":"Style","lc_topbutton_color":"Colour","lc_topbutton_fontsize":"Size",
            "lc_insertbefore":"Before","lc_moveup":"Up","lc_movedown":"Down","lc_delete_self":"Delete",
            "lc_upload":"Upload","cancel":"Cancel","btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_copy":"Copy",
            "common_fontsize_huge":"Huge","common_fontsize_large":"Large","common_fontsize_medium":"Medium",
            "common_fontsize_small":"Small","common_fontsize_tiny":"Tiny"}})");
        // The popups need these pictures to exist as files. Their contents do not matter here, so
        // one existing picture is copied under each name. The plain form of copy_file throws if
        // the target is already there, so the resource folder must start without them.
        const std::filesystem::path res = harness.home().root() / "res";
        for (const char* picture : {"images/selectbutton1.png", "images/selectbutton2.png", "images/button1.png",
                                    "images/button2.png", "ui/teachtool/select1.png", "ui/teachtool/select2.png"}) {
            std::filesystem::create_directories((res / picture).parent_path());
            std::filesystem::copy_file(res / "images/waiting.png", res / picture);
        }
        screen = vqtest::RecordingInsertScreen::create();
        // Arbitrary but distinct from 0, so the picture upload test can tell values taken from the
        // screen from those used without one.
        screen->uploadValueA = 1041;
        screen->uploadValueB = 3;
        screen->setContentSize(scene->getContentSize());
        scene->addChild(screen);
    }
    void TearDown() override {
        // Removes the controls and popups while the base fixture is still set up, and only then
        // lets it tear down.
        scene->removeAllChildren();
        UiSceneTest::TearDown();
    }
    // Creates an edit from JSON and builds it under the given parent, or under the recording
    // screen by default. It is made editable before Build, and the handler is attached before
    // Build as well, so the events of building are recorded.
    CLCEdit* Edit(const char* json = R"({"type":10,"text":"hello"})", cocos2d::CCNode* parent = nullptr) {
        vqJson item;
        EXPECT_TRUE(item.parse(json));
        auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(&item, 800));
        // Only an EXPECT is possible in a function that returns a value, so a failed creation is
        // reported but does not end the function.
        EXPECT_NE(edit, nullptr);
        edit->editable = true;
        edit->event.SetHandler(&events, event_selector(Events::OnEvent), nullptr);
        (parent ? parent : screen)->addChild(edit);
        edit->Build();
        harness.step();
        return edit;
    }
    // Finds the first direct child of the scene that has the wanted type, or null. Popups are
    // added to the scene, not to the recording screen. Since the first match wins, a popup from an
    // earlier step must be closed before the next one is looked up.
    template <class T>
    T* Shown() const {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* found = dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i))))
                return found;
        return nullptr;
    }
    // A null menu gives an empty list, so a menu that failed to open shows up as a difference in
    // titles rather than a crash.
    static std::vector<std::string> Titles(CButtonSelectView* menu) {
        std::vector<std::string> titles;
        for (int i = 0; menu && i < menu->GetButtonCount(); ++i)
            titles.push_back(menu->GetButton(i)->getTitleText());
        return titles;
    }
    static CCPoint Centre(cocos2d::CCNode* node) {
        const CCSize size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
    // The two short steps after the tap let the touched control react and a popup open or close
    // before the test goes on.
    void TapAt(CCPoint point) {
        harness.tap(point);
        advanceMs(20);
        advanceMs(20);
    }
    // Looks the button up by its title, so tests do not depend on its position. An unknown title
    // or a missing menu fails the test, but control returns to the caller, which runs on.
    void TapEntry(const std::string& title) {
        CButtonSelectView* menu = Shown<CButtonSelectView>();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->GetButtonCount(); ++i)
            if (menu->GetButton(i)->getTitleText() == title)
                return TapAt(Centre(menu->GetButton(i)));
        FAIL() << "no entry " << title;
    }
    // The attachment nodes of the edit's text, in order.
    static std::vector<CTaskNode*> Attachments(CLCEdit* edit) {
        // Walks the lines of the editor in order. The kind is tested first because the cast to
        // CRECITaskChar is unchecked and holds just for attachments. An edit without an editor
        // gives an empty list.
        std::vector<CTaskNode*> found;
        CRichEdit* editor = edit->GetEditor();
        for (int l = 0; editor && l < editor->GetLineCount(); ++l)
            for (cocos2d::CCObject* object : *editor->GetLine(l))
                if (auto* item = static_cast<CRECIBase*>(object); item->kind == CRECIBase::kKindAttachment)
                    found.push_back(static_cast<CRECITaskChar*>(item)->GetNode());
        return found;
    }

    vqtest::FakeScreenApp app;
    Events events;
    vqtest::RecordingInsertScreen* screen = nullptr;
};

TEST_F(EditMenuTest, TheInsertMenuOffersTheFlaggedEntriesAndPermissionsThenCancel) {
    // Bits 0x80 and 0x100 share one entry: both give "Style", 0x80 alone "Colour" and 0x100 alone
    // "Size". The value 0x7FFFFE7F leaves out just these two of the lower 31 bits, so it gives the
    // insert entries without a style entry. The permission flags add their own entries, with
    // canMove standing for both "Up" and "Down".
    struct Case {
        int menuFlags;
        bool permitted;
        std::vector<std::string> titles;
    } cases[] = {
        {0, false, {"Cancel"}},
        {0x7FFFFE7F, false, {"Photo", "Pictures", "Screen", "Voice", "MP3", "File", "Link", "Cancel"}},
        {0x180, true, {"Style", "Before", "Up", "Down", "Delete", "Upload", "Cancel"}},
        {0x80 | 0x4, false, {"Screen", "Colour", "Cancel"}},
        {0x100 | 0x40, false, {"Link", "Size", "Cancel"}},
    };
    for (const Case& c : cases) {
        CLCEdit* edit = Edit();
        edit->menuFlags = c.menuFlags;
        edit->canInsertBefore = edit->canMove = edit->canDelete = edit->canUpload = c.permitted;
        // The flag must start as true, or the check after the click would prove nothing.
        ASSERT_TRUE(edit->autoClearOnExit);
        edit->OnDefaultClick();
        EXPECT_EQ(Titles(Shown<CButtonSelectView>()), c.titles) << std::hex << c.menuFlags;
        EXPECT_EQ(screen->delegate, edit);
        EXPECT_EQ(screen->pickMode, CLCEdit::kInsertPickMode);
        EXPECT_FALSE(edit->autoClearOnExit) << "the edit keeps its text while a picker is in front";
        // The menu has to be gone before the next case, or Shown would find it in place of the new
        // one.
        TapEntry("Cancel");
        EXPECT_EQ(Shown<CButtonSelectView>(), nullptr);
        edit->removeFromParent();
    }
}

TEST_F(EditMenuTest, NoScreenNoMenu) {
    // The edit hangs directly in the scene. The recording screen is its sibling, not its ancestor,
    // so the edit finds no screen to run the pickers and opens nothing.
    CLCEdit* edit = Edit(R"({"type":10,"text":"x"})", scene);
    edit->OnDefaultClick();
    EXPECT_EQ(Shown<CButtonSelectView>(), nullptr);
}

TEST_F(EditMenuTest, EntriesRunTheScreensPickersOrFireTheControlsEvents) {
    // Entries of the first kind call the screen, and some of these hand over the edit as owner.
    // Entries of the second kind call nothing on the screen and fire an event of the control
    // instead. Cancel is reported to the screen as well, as a delegate action.
    struct Case {
        const char* title;
        std::vector<Action> actions;
        bool ownerGiven;
        std::vector<int> fired;
    } cases[] = {
        {"Photo", {Action::TakePhoto}, false, {}},
        {"Screen", {Action::PickImage}, true, {}},
        {"MP3", {Action::PickMp3}, true, {}},
        {"Cancel", {Action::DelegateAction}, false, {}},
        {"Before", {}, false, {1007}},
        {"Down", {}, false, {1009}},
        {"Delete", {}, false, {1001}},
    };
    for (const Case& c : cases) {
        CLCEdit* edit = Edit();
        edit->canInsertBefore = edit->canMove = edit->canDelete = true;
        // Cleared after Edit has built the control, so the comparison covers the menu alone.
        screen->actions.clear();
        screen->owners.clear();
        events.ids.clear();
        edit->OnDefaultClick();
        TapEntry(c.title);
        EXPECT_EQ(screen->actions, c.actions) << c.title;
        // For entries that only fire events, owners is empty and has no element 0 to read.
        if (!c.actions.empty()) {
            EXPECT_EQ(screen->owners[0], c.ownerGiven ? edit : nullptr) << c.title;
        }
        std::vector<int> fired;
        // Narrows the record to control events from 1000 to 1099 without the built one, because
        // the edit also fires events that do not concern the entry.
        for (int id : events.ids)
            if (id >= 1000 && id < 1100 && id != CLCBase::kEventBuilt)
                fired.push_back(id);
        EXPECT_EQ(fired, c.fired) << c.title;
        edit->removeFromParent();
    }
}

TEST_F(EditMenuTest, TheStyleBoxGivesTheChosenColourAndSizeOnOkOnly) {
    // With a scale of 2, design size 45 is a font size of 90, which the chooser must recognise as
    // its item 2. Item 0 then yields 160, that is 80 design units times 2.
    app.designScale = 2;
    CLCEdit* edit = Edit();
    edit->menuFlags = 0x180;
    edit->fontSize = 45 * 2;
    edit->OnStyleMenu(nullptr, kTouchNodeTapped);
    auto* box = Shown<CSelectColorAndFontSizeBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sizeChooser->GetSelectedIndex(), 2) << "the current size at this scale";
    // The same swatch and size are chosen in both rounds. The first ends on cell 1, Cancel, and
    // must leave size and colour untouched; the second ends on cell 0, OK, and applies them.
    TapAt(Centre(box->colorPicker->GetSwatches()[1]));
    TapAt(Centre(box->sizeChooser->GetItem(0)->node));
    TapAt(Centre(box->buttonRow->GetCells().at(1)));
    EXPECT_TRUE(box->IsClosed()) << "Cancel closes the box";
    EXPECT_FLOAT_EQ(edit->fontSize, 90);
    EXPECT_EQ(edit->textColor, (cocos2d::ccColor3B{33, 33, 33}));

    edit->OnStyleMenu(nullptr, kTouchNodeTapped);
    // Looked up anew, as opening the menu again creates another box after the first was closed.
    box = Shown<CSelectColorAndFontSizeBox>();
    ASSERT_NE(box, nullptr);
    TapAt(Centre(box->colorPicker->GetSwatches()[1]));
    TapAt(Centre(box->sizeChooser->GetItem(0)->node));
    TapAt(Centre(box->buttonRow->GetCells().at(0)));
    EXPECT_TRUE(box->IsClosed());
    EXPECT_FLOAT_EQ(edit->fontSize, 160);
    // The choice has to reach the editor's input style too, not just the edit's own fields, or
    // newly typed text would keep the old look.
    EXPECT_FLOAT_EQ(edit->GetEditor()->inputFontSize, 160);
    EXPECT_EQ(edit->textColor, (cocos2d::ccColor3B{255, 0, 0}));
    EXPECT_EQ(edit->GetEditor()->inputColor, (cocos2d::ccColor3B{255, 0, 0}));
    EXPECT_EQ(FirstTextColor(edit->GetEditor()), (cocos2d::ccColor3B{33, 33, 33}))
        << "the text there is keeps its style; what is typed next takes the choice";
}

TEST_F(EditMenuTest, AStyleMenuWithOnlyColoursLeavesTheSizeAlone) {
    CLCEdit* edit = Edit();
    edit->menuFlags = 0x80;
    const float size = edit->fontSize;
    edit->OnStyleMenu(nullptr, kTouchNodeTapped);
    auto* box = Shown<CSelectColorAndFontSizeBox>();
    ASSERT_NE(box, nullptr);
    // Without bit 0x100 the box has no size chooser at all, so OK must work with this pointer
    // being null and leave the font size as it was.
    EXPECT_EQ(box->sizeChooser, nullptr);
    TapAt(Centre(box->colorPicker->GetSwatches()[3]));
    TapAt(Centre(box->buttonRow->GetCells().at(0)));
    EXPECT_EQ(edit->textColor, (cocos2d::ccColor3B{0, 0, 255}));
    EXPECT_FLOAT_EQ(edit->fontSize, size);
}

TEST_F(EditMenuTest, InsertedObjectsTakeTheirSizesAndAreSavedInTheMarkup) {
    // Pictures are shrunk in proportion until the longer side fits 320 design units, and never
    // enlarged: 4000 x 1000 becomes 320 x 80, 100 x 300 stays, and at scale 2 the limit is 640, so
    // 1000 x 4000 becomes 160 x 640. Voice bars grow from 200 by 94 over the first minute: 30
    // seconds give 200 + 47 = 247, while 60 and 600 both give 294. Durations are written in
    // milliseconds.
    struct Case {
        float scale;
        const char* kind;
        float seconds;
        int width, height;
        CCSize shown;
        const char* segmentStart;
    } cases[] = {
        {1, "image", 0, 4000, 1000, CCSize(320, 80), R"(<type="dlimage")"},
        {1, "image", 0, 100, 300, CCSize(100, 300), R"(<type="dlimage")"},
        {2, "image", 0, 1000, 4000, CCSize(160, 640), R"(<type="dlimage")"},
        // Cards are as wide as the editor allows, up to 900 design units.
        {2, "link", 0, 120, 100, CCSize(656, 296),
         R"(<type="dlimage",width=120,height=100,name="pics/card.png",action=1)"},
        {2, "document", 0, 0, 0, CCSize(656, 296),
         R"(<type="dlimage",width=96,height=96,name="docs/plan.pdf",action=2)"},
        {1, "voice", 0, 0, 0, CCSize(200, 60), R"(<type="dlvoice",duration=0)"},
        {1, "voice", 30, 0, 0, CCSize(247, 60), R"(<type="dlvoice",duration=30000)"},
        {1, "voice", 60, 0, 0, CCSize(294, 60), R"(<type="dlvoice")"},
        {1, "voice", 600, 0, 0, CCSize(294, 60), R"(<type="dlvoice")"},
    };
    for (const Case& c : cases) {
        // Both scale settings change together and before the edit is created, because the expected
        // sizes of inserted objects depend on them.
        app.designScale = c.scale;
        app.designScales = {c.scale, c.scale};
        CLCEdit* edit = Edit();
        const std::string kind = c.kind;
        if (kind == "image")
            edit->InsertImage("pics/a.png", c.width, c.height);
        else if (kind == "link")
            edit->InsertWebLink("pics/card.png", c.width, c.height, "Title", "http://example.test/");
        else if (kind == "document")
            edit->InsertDocument("docs/plan.pdf", "plan.pdf");
        else
            edit->InsertVoice(c.seconds, "voice/v1.mp3");
        const std::vector<CTaskNode*> nodes = Attachments(edit);
        // Fatal, because nodes[0] is read next.
        ASSERT_EQ(nodes.size(), 1u) << c.kind;
        EXPECT_FLOAT_EQ(nodes[0]->getContentSize().width, c.shown.width) << c.kind << " " << c.seconds;
        EXPECT_FLOAT_EQ(nodes[0]->getContentSize().height, c.shown.height) << c.kind << " " << c.seconds;
        const std::string content = edit->GetContent();
        EXPECT_NE(content.find(c.segmentStart), std::string::npos) << content;
        // GetText returns the plain text without the attachment, whereas GetContent above returns
        // the markup that includes it.
        EXPECT_STREQ(edit->GetText(), "hello") << "the text stays";
        EXPECT_NE(std::find(events.ids.begin(), events.ids.end(), CLCEdit::kEventChanged), events.ids.end());
        // Keeps a change event from this case from satisfying the check in the next.
        events.ids.clear();
        edit->removeFromParent();
    }
}

TEST_F(EditMenuTest, AnInsertWithoutAWritablePathOrEditorInsertsNothing) {
    CLCEdit* edit = Edit();
    // A null or empty path is ignored for pictures, voices and documents alike. The later calls
    // use a quote, a line break, a backslash and angle brackets, the last of these in the display
    // name rather than the path.
    edit->InsertImage(nullptr, 10, 10);
    edit->InsertImage("", 10, 10);
    edit->InsertVoice(3, nullptr);
    edit->InsertDocument(nullptr, "x");
    // Names the markup cannot carry whole would break it or name another file.
    edit->InsertImage("pics/a\".png", 10, 10);
    edit->InsertImage("pics/a\nb.png", 10, 10);
    edit->InsertDocument("docs/a\\b.pdf", "b.pdf");
    edit->InsertDocument("docs/c.pdf", "c<b>.pdf");
    EXPECT_TRUE(Attachments(edit).empty());
    // Clear takes the editor away. The insert that follows must be dropped, not stored for later,
    // which is why the edit is built again before its content is searched.
    edit->Clear();
    edit->InsertImage("a.png", 10, 10);
    edit->Build();
    EXPECT_EQ(std::string(edit->GetContent()).find("dlimage"), std::string::npos)
        << "an unbuilt edit has no editor to insert into";
}

TEST_F(EditMenuTest, InsertedObjectsSurviveARebuildAndGrowTheEdit) {
    CLCEdit* edit = Edit();
    const float before = edit->GetEditor()->getViewSize().height;
    edit->InsertImage("pics/a.png", 300, 200);
    EXPECT_GT(edit->GetEditor()->getViewSize().height, before);
    // Clear destroys the built nodes, so the rebuild has to restore the picture from the edit's
    // own data. Equal markup before and after shows that nothing is lost or added on the way.
    const std::string markup = edit->GetContent();
    edit->Clear();
    edit->Build();
    EXPECT_EQ(edit->GetContent(), markup);
}

TEST_F(EditMenuTest, UploadFilesAddsPicturesThenVoicesThenDocumentsAndStopsAtAFailure) {
    UploadBatch batch;
    // Declared after the batch, so it is destroyed first and the service is never registered
    // without its object.
    vqtest::ScopedService<vqUploadBatchServices> registration(&batch);
    cocos2d::CCObject* token = cocos2d::CCNode::create();

    CLCEdit* empty = Edit();
    empty->SetText("");
    EXPECT_TRUE(empty->AddUploadFiles(token));
    EXPECT_TRUE(batch.patterns.empty()) << "an empty edit adds nothing";

    CLCEdit* edit = Edit();
    // The document goes in before the picture on purpose: the batch is asked by kind, pictures,
    // voices, then documents, whatever the order in the text. The voice pattern is asked for
    // although this edit has no voice.
    edit->InsertDocument("docs/d.pdf", "d.pdf");
    edit->InsertImage("pics/a.png", 10, 10);
    EXPECT_TRUE(edit->AddUploadFiles(token));
    EXPECT_EQ(batch.patterns, (std::vector<std::string>{R"(type="dlimage")", R"(type="dlvoice")", R"(type="dldoc")"}));
    // The edit without text added nothing, so element 0 comes from this edit.
    EXPECT_EQ(batch.batches[0], token);
    EXPECT_EQ(batch.markups[0], edit->GetContent());

    batch.patterns.clear();
    // Refusing the first kind shows most clearly that the edit stops: one pattern is recorded
    // instead of three.
    batch.refused = R"(type="dlimage")";
    EXPECT_FALSE(edit->AddUploadFiles(token));
    EXPECT_EQ(batch.patterns.size(), 1u) << "no later kind is added after a failure";
}

TEST_F(EditMenuTest, APastedAddressIsFetchedOnlyWhenTheScreenTakesBothEvents) {
    // An array rather than a literal, because the event argument is a pointer to non-const data.
    char address[] = "http://example.test/page";
    CLCEdit* edit = Edit();
    EXPECT_TRUE(edit->OnEditorEvent(CLCEdit::kEventPasteAddress, address, nullptr));
    EXPECT_EQ(screen->fetched, std::vector<std::string>{address});

    // The event is still answered with true when the screen declines, so the return value does not
    // tell whether a fetch took place.
    events.handle108 = false;
    EXPECT_TRUE(edit->OnEditorEvent(CLCEdit::kEventPasteAddress, address, nullptr));
    EXPECT_EQ(screen->fetched.size(), 1u) << "a screen that does not take 108 fetches nothing";

    events.handle108 = true;
    std::string huge(1 << 20, 'a');
    // Two more calls raise the count from 1 to 2: the megabyte of text is fetched and the null
    // pointer is not.
    EXPECT_TRUE(edit->OnEditorEvent(CLCEdit::kEventPasteAddress, huge.data(), nullptr));
    EXPECT_TRUE(edit->OnEditorEvent(CLCEdit::kEventPasteAddress, nullptr, nullptr));
    EXPECT_EQ(screen->fetched.size(), 2u) << "an empty paste is not fetched";
}

TEST_F(EditMenuTest, ALongPressOnReadOnlyTextCopiesItWithItsLineBreaks) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registration(&platform);
    vqJson item;
    // In the raw string, \n stays two characters and is turned into a line break by the JSON
    // parser. The clipboard text below contains the real line break.
    ASSERT_TRUE(item.parse(R"({"type":10,"text":"line one\nline two"})"));
    auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(&item, 800));
    ASSERT_NE(edit, nullptr);
    // Edit() is not used here because it would make the control editable, and an editable edit
    // offers no copy menu.
    edit->inputEnabled = false;
    screen->addChild(edit);
    edit->Build();
    harness.step();

    const CCPoint at = Centre(edit->GetFrame());
    harness.touchBegin(at);
    // Holds the touch for 30 * 20 = 600 ms, long enough to count as a long press, before it is
    // released.
    for (int i = 0; i < 30; ++i)
        advanceMs(20);
    harness.touchEnd(at);
    advanceMs(20);
    auto* menu = Shown<CNodeSelect>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetNodeCount(), 1);
    EXPECT_STREQ(static_cast<cocos2d::ui::Button*>(menu->GetNode(0))->getTitleText(), "Copy");
    TapAt(Centre(menu->GetNode(0)));
    EXPECT_EQ(platform.clipboard, std::vector<std::string>{"line one\nline two"});

    // The same control and point are used, so the refusal depends on the editable flag alone.
    edit->editable = true;
    EXPECT_FALSE(edit->ShowCopyMenu(at)) << "an editable edit has no copy menu";
}

}  // namespace

namespace {

TEST_F(EditMenuTest, APictureOffersToTakePickOrCopyAnotherAndTheCommonEntries) {
    // The picture is attached without being built, so no built event gets into the record and the
    // final comparison can name a single id.
    CLCImage* image = CLCImage::create();
    image->editable = true;
    image->canDelete = true;
    image->canMove = true;
    image->event.SetHandler(&events, event_selector(Events::OnEvent), nullptr);
    screen->addChild(image);
    image->OnDefaultClick();
    EXPECT_EQ(Titles(Shown<CButtonSelectView>()),
              (std::vector<std::string>{"Photo", "Pictures", "Screen", "Up", "Down", "Delete", "Cancel"}));
    // The cast selects the delegate base of the picture, the type under which the screen stores
    // whoever opened the menu.
    EXPECT_EQ(screen->delegate, static_cast<CInsertObjectDelegate*>(image));
    EXPECT_EQ(screen->pickMode, CLCImage::kPicturePickMode);
    TapEntry("Screen");
    EXPECT_EQ(screen->actions, (std::vector<Action>{Action::PickImage}));
    EXPECT_EQ(screen->owners, (std::vector<CLCBase*>{image}));

    // Choosing an entry closed the first menu, so it is opened again for the next one. "Screen"
    // fired no event, which leaves the delete event alone in the list.
    image->OnDefaultClick();
    TapEntry("Delete");
    EXPECT_EQ(events.ids, (std::vector<int>{CLCBase::kEvent1001}));
}

TEST_F(EditMenuTest, APictureWithAlternativePickersCallsTheScreensAlternativeOperations) {
    // The menu shows the same three entries in both cases. The flag changes which operation of the
    // screen each one calls: "Pictures", for example, leads to InsertImage without it and to
    // PickFileStorage with it.
    struct Case {
        bool altPickers;
        std::vector<Action> actions;  // of the entries Photo, Pictures, Screen
    };
    const Case cases[] = {
        {false, {Action::TakePhoto, Action::InsertImage, Action::PickImage}},
        {true, {Action::TakePhotoAlt, Action::PickFileStorage, Action::PickImageForwarder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altPickers);
        CLCImage* image = CLCImage::create();
        image->editable = true;
        image->altPickers = c.altPickers;
        screen->addChild(image);
        screen->actions.clear();
        screen->owners.clear();
        // The menu is opened anew for each entry, as a choice closes it. Actions and owners pile
        // up over the three taps and are compared together afterwards.
        for (const char* entry : {"Photo", "Pictures", "Screen"}) {
            image->OnDefaultClick();
            TapEntry(entry);
        }
        EXPECT_EQ(screen->actions, c.actions);
        EXPECT_EQ(screen->owners, (std::vector<CLCBase*>{nullptr, nullptr, image}))
            << "only the single-picture copy names the control";
        image->removeFromParent();
    }
}

TEST_F(EditMenuTest, APictureAddsItsFileToTheBatchWithItsScreensUploadValues) {
    UploadBatch batch;
    vqtest::ScopedService<vqUploadBatchServices> registration(&batch);
    cocos2d::CCObject* token = cocos2d::CCNode::create();
    // Three situations are compared: a picture without a file, one under the recording screen and
    // one directly in the scene. The first adds nothing and still succeeds, the second takes the
    // values 1041 and 3 from its screen, and the last has no such screen and passes 0 and 0.
    CLCImage* empty = CLCImage::create();
    screen->addChild(empty);
    CLCImage* inScreen = CLCImage::create();
    inScreen->InsertImage("pics/a.png", 40, 30);
    screen->addChild(inScreen);
    CLCImage* alone = CLCImage::create();
    alone->InsertImage("pics/b.png", 8, 6);
    scene->addChild(alone);

    for (CLCImage* image : {empty, inScreen, alone})
        EXPECT_TRUE(image->AddUploadFiles(token));
    EXPECT_EQ(batch.files, (std::vector<std::string>{"pics/a.png 1041 3 40x30", "pics/b.png 0 0 8x6"}));
    // The empty picture made no call, so element 0 belongs to the picture in the screen.
    EXPECT_EQ(batch.batches[0], token);
}

}  // namespace
