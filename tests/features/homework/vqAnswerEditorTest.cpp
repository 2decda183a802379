/*
 * Runs a vqContentEditor inside a live scene and checks how it inserts, edits, saves and deletes
 * the parts of an answer. Stub edit screens note the parameter record they were opened with, and a
 * fake platform notes the calls for camera, pickers and capture. A test starts a flow, hands a
 * result to the newest record through answer(), and the host screen gives control back to the
 * editor when it is entered again. Outcomes are read from the controls, the list's cells, the
 * saved JSON and a count of change events. The recorded screens sit in a global that teardown
 * empties.
 */
#include "features/homework/answer/vqContentEditor.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/FakePickPeers.h"
#include "testing/ScopedSourceResources.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CHorImageMenu.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

// A screen hosting an answer editor: it applies what an edit screen returned whenever it shows again.
class HostScreen : public CEasyScene {
public:
    CREATE_FUNC(HostScreen);
    // The first show enters here too, before an edit screen was opened, so the editor then gets
    // this call with no result to apply. Later entries come from popping an edit screen.
    void onEnter() override {
        CEasyScene::onEnter();
        if (editor)
            editor->OnContentEdited();
    }
    // Borrowed from the fixture, which sets it before the scene runs and clears it before dropping
    // its own reference, so that a late onEnter cannot reach a released editor.
    vqContentEditor* editor = nullptr;
};

// The edit screens: each records the record it was made with and shows an empty scene, which the test
// answers for.
struct OpenedEditScreen {
    vqEditScreen screen;
    // Not retained here, so it can be used only while its owner keeps the record alive.
    CCommonEditParamInfo* record;
};
std::vector<OpenedEditScreen> g_opened;

// The registered functions take no arguments, so the kind of screen is baked in as a template
// parameter: one instance per kind, all writing to the same global vector.
template <vqEditScreen kScreen>
cocos2d::CCScene* RecordingEditScreen() {
    // The global parameter has to be read here, during creation. Once the editor has made the
    // screen the parameter is null again, as the text case below checks.
    g_opened.push_back({kScreen, static_cast<CCommonEditParamInfo*>(GetGlobalParam(CCommonEditParamInfo::kParamName))});
    return cocos2d::CCScene::create();
}

// The in-place menu shown on a control's tag, however deep the animation holds it.
CHorImageMenu* FindMenu(CCNode* node) {
    // A null node passes through: the cast gives null, the child list stays null and the search
    // ends with nullptr. The search is depth first, so the first menu found along the child order
    // wins.
    if (auto* menu = dynamic_cast<CHorImageMenu*>(node))
        return menu;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (CHorImageMenu* menu = FindMenu(static_cast<CCNode*>(children->objectAtIndex(i))))
            return menu;
    }
    return nullptr;
}

class ChangeCounter : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        // The comparison adds 1 for a change event and 0 for other ids, so unrelated events leave
        // the count alone.
        changes += id == vqContentEditor::kEventChanged;
        return true;
    }
    int changes = 0;
};

std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    // A parse failure marks the test as failed but does not stop it, and the caller still gets a
    // vqJson object.
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A text item as the text edit screen writes it: inline markup, each run led by its length in bytes.
std::string TextItem(const std::string& text) {
    // For "Seven" the content becomes <type="text",size=5,bold=0>Seven, with the inner quotes
    // escaped for JSON. The text itself is not escaped, so a quote or backslash in it would break
    // the item.
    return R"({"type":10,"content":"<type=\"text\",size=)" + std::to_string(text.size()) + ",bold=0>" + text + "\"}";
}

std::string Text(vqJson* json) {
    std::string text;
    json->toString(&text);
    return text;
}

class AnswerEditor : public ::testing::Test {
protected:
    void SetUp() override {
        SetEditSceneFunction(vqEditScreen::Text, &RecordingEditScreen<vqEditScreen::Text>);
        SetEditSceneFunction(vqEditScreen::Image, &RecordingEditScreen<vqEditScreen::Image>);
        SetEditSceneFunction(vqEditScreen::ImageList, &RecordingEditScreen<vqEditScreen::ImageList>);
        SetEditSceneFunction(vqEditScreen::Audio, &RecordingEditScreen<vqEditScreen::Audio>);
        SetEditSceneFunction(vqEditScreen::Record, &RecordingEditScreen<vqEditScreen::Record>);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        host = HostScreen::create();
        scene->addChild(host);
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, -1);
        host->addChild(list);
        editor = vqContentEditor::create(list, 7, 20);
        // The fixture's own reference keeps the editor alive across the harness steps until
        // TearDown releases it.
        editor->retain();
        editor->SetHandler(&counter, event_selector(ChangeCounter::OnEvent), nullptr);
        host->editor = editor;
        harness.director().runWithScene(scene);
        harness.step();
    }
    void TearDown() override {
        // Some tests end with an edit screen still open. Popping down to the last scene brings the
        // host back, and entering it calls the editor, so this has to come before the pointer is
        // cleared and the editor released.
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.step();
        host->editor = nullptr;
        editor->release();
        for (vqEditScreen screen : {vqEditScreen::Text, vqEditScreen::Image, vqEditScreen::ImageList,
                                    vqEditScreen::Audio, vqEditScreen::Record})
            SetEditSceneFunction(screen, nullptr);
        g_opened.clear();
        // Pictures load on the texture cache's worker, which reads through the file layer: it stops first.
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }

    // The last edit screen gives back its result and closes; the host shows again.
    void answer(const std::string& result) {
        ASSERT_FALSE(g_opened.empty());
        // The step lets the newly opened screen become the running one. Without it the host could
        // still be current and the check below would fail.
        harness.step();
        ASSERT_FALSE(hostRunning()) << "the edit screen shows";
        // Ownership of the parsed result passes to the record. It must be set before the pop,
        // because the host's onEnter is what makes the editor pick it up.
        g_opened.back().record->SetResult(Parse(result).release());
        harness.director().popScene();
        harness.steps(2);
    }
    // Content the pupil made on this computer, as a saved answer brings it back.
    void add(const std::string& item) {
        CLCContentOriginScope own(vqContentOrigin::Own);
        // The parsed JSON is a temporary that dies at the end of this statement, while the origin
        // scope lasts until the method returns and so covers the whole call.
        editor->AddContent(Parse(item).get());
    }
    std::vector<int> controlTypes() const {
        std::vector<int> types;
        // The codes match the "type" of the items: 10 for text, 23 for a picture. The order is
        // that of the editor's controls.
        for (CLCBase* control : editor->GetControls())
            types.push_back(control->typeCode);
        return types;
    }
    std::string saved() {
        vqJson json;
        editor->saveContent(&json);
        return Text(&json);
    }
    // The rows of buttons of the insert menu, in their order.
    std::vector<CLCMultiNodeButton*> menuRows() const {
        std::vector<CLCMultiNodeButton*> rows;
        // Without an open menu there is no layout, and the result is an empty vector rather than a
        // failure.
        cocos2d::CCArray* children = editor->GetMenuLayout() ? editor->GetMenuLayout()->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* row = dynamic_cast<CLCMultiNodeButton*>(children->objectAtIndex(i)))
                rows.push_back(row);
        }
        return rows;
    }
    void tapNode(CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        // Taps the middle of the node: half its size in its own coordinates, converted to world
        // coordinates for the harness.
        harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The insert menu's icon of that kind, as the user taps it once the menu slid in.
    void tapMenuKind(int kind) {
        // Icons move while the menu slides, so a tap position taken earlier would miss. The extra
        // tenth of a second puts the clock past the end of the slide.
        harness.advance(vqSideMenu::kSlideSeconds + 0.1f);
        for (CLCMultiNodeButton* row : menuRows()) {
            for (int i = 0; i < row->GetItemCount(); ++i) {
                if (row->GetItemValue(i) == kind)
                    return tapNode(row->GetItem(i));
            }
        }
        // A fatal failure leaves only this helper, not the test, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        FAIL() << "no icon for kind " << kind;
    }
    bool hostRunning() const { return CEasyScene::GetCurrentScene() == host; }

    // Members are destroyed in reverse order, so the harness, declared first, outlives the fakes
    // and the counter below it.
    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    vqtest::FakePickApp app;
    vqtest::FakePickPlatform platform;
    ChangeCounter counter;
    HostScreen* host = nullptr;
    CListView* list = nullptr;
    vqContentEditor* editor = nullptr;
};

TEST_F(AnswerEditor, PicturesOnlyMenuShowsItsThreeIconsAndTheCloseIconWhichStartsNothing) {
    editor->kinds = vqContentEditor::kTakePhoto | vqContentEditor::kPickPhoto | vqContentEditor::kCapture;
    editor->ShowInsertMenu();
    const std::vector<CLCMultiNodeButton*> rows = menuRows();
    ASSERT_EQ(rows.size(), 2u);
    std::vector<int> icons;
    for (int i = 0; i < rows[0]->GetItemCount(); ++i)
        icons.push_back(rows[0]->GetItemValue(i));
    // The row has an order of its own, with picking before taking a photo, whatever the order in
    // which the bits were combined above.
    EXPECT_EQ(icons, (std::vector<int>{vqContentEditor::kPickPhoto, vqContentEditor::kTakePhoto,
                                       vqContentEditor::kCapture}));
    ASSERT_EQ(rows[1]->GetItemCount(), 1);
    EXPECT_EQ(rows[1]->GetItemValue(0), vqContentEditor::kCloseMenu);

    ASSERT_NO_FATAL_FAILURE(tapMenuKind(vqContentEditor::kCloseMenu));
    harness.advance(vqSideMenu::kSlideSeconds + 0.1f);
    EXPECT_TRUE(hostRunning());
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(editor->GetEditParams(), nullptr);
    // Here -1 stands for no chosen kind waiting to start; closing the menu must not leave one
    // behind.
    EXPECT_EQ(editor->pendingKind, -1);
}

TEST_F(AnswerEditor, KindChosenInTheMenuStartsWhenTheHostShowsAgain) {
    // Two kinds are needed for a menu to appear, since a single one starts its flow directly.
    editor->kinds = vqContentEditor::kTakePhoto | vqContentEditor::kText;
    editor->ShowInsertMenu();
    ASSERT_NO_FATAL_FAILURE(tapMenuKind(vqContentEditor::kTakePhoto));
    harness.steps(2);
    EXPECT_TRUE(hostRunning());
    EXPECT_EQ(platform.calls, std::vector<std::string>{"camera"});
    ASSERT_NE(editor->GetEditParams(), nullptr);
    EXPECT_EQ(editor->GetEditParams()->contentType, CCommonEditParamInfo::kImage);
    EXPECT_EQ(host->GetInsertDelegate(), editor);
}

TEST_F(AnswerEditor, EachKindStartsItsFlowWithItsEditParameters) {
    editor->notesEnabled = true;
    editor->kinds = vqContentEditor::kText;
    editor->ShowInsertMenu();
    ASSERT_EQ(g_opened.size(), 1u) << "a single kind starts at once, without a menu";
    EXPECT_EQ(editor->GetSideMenu(), nullptr);
    const CCommonEditParamInfo* text = g_opened[0].record;
    EXPECT_EQ(g_opened[0].screen, vqEditScreen::Text);
    EXPECT_EQ(text->contentType, CCommonEditParamInfo::kText);
    EXPECT_EQ(text->limitValue, vqContentEditor::kTextLimit);
    EXPECT_TRUE(text->flags & 0x8);
    EXPECT_TRUE(text->withNote);
    EXPECT_EQ(GetGlobalParam(CCommonEditParamInfo::kParamName), nullptr) << "set only while the screen is made";
    // This is the one flow in the test that gets an answer, so it accounts for the single text
    // control expected at the end.
    ASSERT_NO_FATAL_FAILURE(answer(TextItem("Seven")));

    struct Case {
        int kind;
        std::string call;
        int contentType;
        // Whether bit 0x8 is expected in the flags: set for audio and video, as for text above,
        // and clear for pictures, capture and documents.
        bool newItemFlag;
    };
    const Case cases[] = {
        {vqContentEditor::kPickPhoto, "pictures 9", CCommonEditParamInfo::kImage, false},
        {vqContentEditor::kCapture, "screen 0.0000 owned", CCommonEditParamInfo::kImage, false},
        {vqContentEditor::kPickAudio, "mp3 1", CCommonEditParamInfo::kAudio, true},
        {vqContentEditor::kPickVideo, "video", CCommonEditParamInfo::kVideo, true},
        {vqContentEditor::kDocuments, "documents 16 ", CCommonEditParamInfo::kDocuments, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Dropping the earlier calls lets the comparison below demand exactly one call for this
        // kind.
        platform.calls.clear();
        editor->StartInsert(c.kind);
        EXPECT_EQ(platform.calls, std::vector<std::string>{c.call});
        ASSERT_NE(editor->GetEditParams(), nullptr);
        EXPECT_EQ(editor->GetEditParams()->contentType, c.contentType);
        EXPECT_EQ((editor->GetEditParams()->flags & 0x8) != 0, c.newItemFlag);
    }
    // Recording goes through an edit screen instead of the platform, so the proof is a second
    // entry in g_opened after the text screen.
    editor->StartInsert(vqContentEditor::kRecordAudio);
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[1].screen, vqEditScreen::Record);
    EXPECT_EQ(controlTypes(), std::vector<int>{10});
}

TEST_F(AnswerEditor, SeveralPicturesBecomeOnePictureControlEach) {
    editor->kinds = vqContentEditor::kPickPhoto;
    editor->ShowInsertMenu();
    host->DeliverReturnFile("/pics/a.png", 100, 80);
    host->DeliverReturnFile("/pics/b.png", 120, 90);
    // Delivered files are gathered first; finishing the pick is followed by one list screen
    // holding both.
    host->OnPickFinished();
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].screen, vqEditScreen::ImageList) << "more than one picture was allowed";
    EXPECT_EQ(g_opened[0].record->image.images->count(), 2u);
    ASSERT_NO_FATAL_FAILURE(answer(R"({"type":21,"imagelist":[{"rsc":"/pics/a.png","w":100,"h":80},)"
                                   R"({"rsc":"/pics/b.png","w":120,"h":90}]})"));
    // The single type 21 result is split: its two entries become two type 23 controls, with one
    // change event apiece. On saving, each entry's "rsc" appears as "image".
    EXPECT_EQ(controlTypes(), (std::vector<int>{23, 23}));
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(saved(), R"({"list":[{"type":23,"image":"/pics/a.png","w":100,"h":80},)"
                       R"({"type":23,"image":"/pics/b.png","w":120,"h":90}]})");
    EXPECT_EQ(editor->GetEditParams(), nullptr);
}

TEST_F(AnswerEditor, PickedAudioIsEditedWithItsDurationInSeconds) {
    // In milliseconds: 12500 reaches the edit record as 12.5 seconds.
    platform.mediaDuration = 12500;
    editor->kinds = vqContentEditor::kPickAudio;
    editor->ShowInsertMenu();
    ASSERT_TRUE(host->SetReturnFileName("/music/song.mp3"));
    harness.advance(0.2f);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].screen, vqEditScreen::Audio);
    EXPECT_EQ(g_opened[0].record->audio.path, "up/song.mp3");
    EXPECT_FLOAT_EQ(g_opened[0].record->audio.duration, 12.5f);
    EXPECT_FALSE(editor->pickPending);
}

TEST_F(AnswerEditor, ReplaceSingleKeepsOnlyTheNewestContent) {
    editor->replaceSingle = true;
    editor->kinds = vqContentEditor::kText;
    // The second round must remove the control and the list cell of the first. Otherwise there
    // would be two controls and two cells.
    for (const char* text : {"first", "second"}) {
        editor->ShowInsertMenu();
        ASSERT_NO_FATAL_FAILURE(answer(TextItem(text)));
    }
    EXPECT_EQ(controlTypes(), std::vector<int>{10});
    EXPECT_EQ(std::string(dynamic_cast<CLCEdit*>(editor->GetControls()[0])->GetText()), "second");
    EXPECT_EQ(list->GetCellCount(), 1);
}

TEST_F(AnswerEditor, InPlaceMenuEditsAndDeletesAControlWithItsNote) {
    editor->notesEnabled = true;
    add(R"({"type":23,"image":"/pics/a.png","w":100,"h":80,"note":"my drawing"})");
    add(TextItem("Words"));
    harness.steps(2);
    ASSERT_EQ(list->GetCellCount(), 3) << "the picture, its note and the text";
    CLCBase* picture = editor->GetControls()[0];
    ASSERT_NE(picture->tagNode, nullptr);

    picture->event.Fire(CLCBase::kEventClick, nullptr, nullptr);
    harness.advance(0.4f);
    CHorImageMenu* menu = FindMenu(picture->tagNode);
    ASSERT_NE(menu, nullptr);

    // Fires the menu's event directly instead of touching an icon. The last argument is no
    // address: it carries the kind's number, widened to pointer size before the cast.
    menu->Fire(CHorImageMenu::kEventItemTapped, menu, reinterpret_cast<void*>(intptr_t{vqContentEditor::kEdit}));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].screen, vqEditScreen::Image);
    // The target ties the result to an existing control, so the answer refills the picture rather
    // than adding another one.
    EXPECT_EQ(g_opened[0].record->target, picture);
    EXPECT_EQ(Text(g_opened[0].record->inputJson),
              R"({"type":23,"image":"/pics/a.png","w":100,"h":80,"note":"my drawing"})");
    ASSERT_NO_FATAL_FAILURE(answer(R"({"type":23,"image":"/pics/c.png","w":50,"h":40,"note":"redrawn"})"));
    EXPECT_EQ(editor->GetControls()[0], picture) << "the same control, filled again";
    EXPECT_EQ(std::string(editor->GetNoteEdit(picture)->GetText()), "redrawn");

    const int before = counter.changes;
    picture->event.Fire(CLCBase::kEventClick, nullptr, nullptr);
    harness.advance(0.4f);
    // The menu is looked up afresh, because the pointer found before the edit belongs to the
    // earlier showing.
    menu = FindMenu(picture->tagNode);
    ASSERT_NE(menu, nullptr) << "the control rebuilt shows its menu again";
    menu->Fire(CHorImageMenu::kEventItemTapped, menu, reinterpret_cast<void*>(intptr_t{vqContentEditor::kDelete}));
    harness.step();
    EXPECT_EQ(controlTypes(), std::vector<int>{10});
    EXPECT_EQ(list->GetCellCount(), 1) << "the note went with its picture";
    EXPECT_EQ(counter.changes, before + 1);
}

TEST_F(AnswerEditor, SavesMeasuresAndReportsEmptiness) {
    EXPECT_TRUE(editor->isAllEmpty()) << "no control";
    editor->notesEnabled = true;
    add(TextItem("Twelve chars"));
    // An empty text still counts when measuring, making the shortest length 0, yet it is skipped
    // on saving.
    add(TextItem(""));
    add(TextItem("abc"));
    add(R"({"type":30,"rsc":"v1.mp4","w":640,"h":360,"d":9000})");
    add(R"({"type":30,"rsc":"v2.mp4","w":640,"h":360,"d":3000,"note":"short one"})");
    EXPECT_FALSE(editor->isAllEmpty());
    editor->measureContent();
    EXPECT_EQ(editor->shortestText, 0);
    EXPECT_EQ(editor->longestText, 12);
    EXPECT_TRUE(editor->shortVideo) << "the last video is shorter than 5 seconds";

    auto json = Parse(saved());
    // The elements belong to json, which therefore has to stay in scope for the checks below.
    std::vector<vqJsonNode*>* elements = json->getArray("list");
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->size(), 4u) << "the empty text is left out";
    EXPECT_STREQ((*elements)[3]->getObject()->getString("note", ""), "short one");
    // Of five items four are saved: index 2 is the 9000 ms video and index 3 the 3000 ms one. The
    // first has no note, so the key is missing and the default comes back.
    EXPECT_STREQ((*elements)[2]->getObject()->getString("note", "(none)"), "(none)");

    editor->RemoveAll();
    EXPECT_TRUE(editor->isAllEmpty());
    EXPECT_EQ(list->GetCellCount(), 0);
}

TEST_F(AnswerEditor, BadContentAddsNothingAndLimitsHold) {
    // In turn: no type, an unknown type, a number given as a string, and a picture without its
    // image. None may add a control or report a change.
    for (const char* item : {R"({"content":"no type"})", R"({"type":99,"content":"unknown"})",
                             R"({"type":"10","content":"type as text"})", R"({"type":23})"}) {
        SCOPED_TRACE(item);
        add(item);
    }
    editor->AddContent(nullptr);
    EXPECT_TRUE(editor->GetControls().empty());
    EXPECT_EQ(counter.changes, 0);

    editor->notesEnabled = true;
    // The note is 1 << 20, or 1048576, characters long, and the control keeps the first 128.
    add(R"({"type":23,"image":"/pics/a.png","w":10,"h":10,"note":")" + std::string(1 << 20, 'n') + "\"}");
    EXPECT_EQ(std::string(editor->GetNoteEdit(editor->GetControls()[0])->GetText()), std::string(128, 'n'));

    editor->kinds = vqContentEditor::kPickPhoto;
    editor->ShowInsertMenu();
    host->DeliverReturnFile("/pics/a.png", 10, 10);
    host->OnPickFinished();
    std::string pictures;
    for (int i = 0; i < 1000; ++i)
        pictures += std::string(i ? "," : "") + R"({"rsc":"/pics/)" + std::to_string(i) + R"(.png","w":10,"h":10})";
    ASSERT_NO_FATAL_FAILURE(answer(R"({"type":21,"imagelist":[)" + pictures + "]}"));
    // One picture was added with the long note before the pick. Of the 1000 returned entries nine
    // are taken, the same number the picture picker is asked for, giving 10 controls.
    EXPECT_EQ(editor->GetControls().size(), 1u + 9u) << "no more pictures than a pick allows";
}

}  // namespace
