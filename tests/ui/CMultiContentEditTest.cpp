/*
 * Drives a content editor inside a list on a running scene and checks the cells it lays out, the
 * JSON it saves and the events its owner gets. A test loads a document with Open, acts on the
 * editor or on a gap menu and ends the recorded edit flow with Finish, because the editor used
 * here opens no screen. Cells and SavedItems turn the list and the saved document into short
 * strings to compare. The second fixture puts a loopback server, recorded dialogs and app links
 * around the same editor to import whole pages through a gap menu.
 */
#include "ui/scene/CMultiContentEdit.h"

#include "base/vqJson.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CHorImageMenu.h"
#include "ui/widgets/content/CLCContentGapMenu.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedContentParsers.h"
#include "testing/WebImportApp.h"
#include "testing/WorldBox.h"
#include "ui/widgets/content/CFetchGumboThread.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "tests/ui/ContentJson.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// The editor with its edit screens replaced by flows the test finishes itself.
class ScriptedEditor : public CMultiContentEdit {
public:
    // The editor comes back autoreleased, so whoever needs it past the next pool drain must retain
    // it, as SetUp does.
    static ScriptedEditor* create() {
        auto* editor = new ScriptedEditor();
        editor->autorelease();
        return editor;
    }
    // Borrowed pointers in the order the flows were started. Nothing here retains them, so a test
    // that uses a run after its editor is gone takes its own reference.
    std::vector<CCommonEditParamInfo*> opened;

protected:
    // Returning true reports the flow as started; the run then stays open until a test finishes
    // it.
    bool OpenEditFlow(CCommonEditParamInfo* run) override {
        opened.push_back(run);
        return true;
    }
};

// Plays the editor's owner: it keeps events in firing order and can claim one event id as handled.
class OwnerLog : public cocos2d::CCObject {
public:
    // What p1 holds depends on the id: a number packed into the pointer for a new item, a C string
    // for a page title.
    bool OnEvent(int id, void* p1, void* p2, void*) {
        ids.push_back(id);
        // The pointer is the type number itself here and must not be dereferenced.
        if (id == CMultiContentEdit::kEventBeforeNewItem)
            newTypes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        // Copied into a std::string at once, so the log does not depend on how long the sender
        // keeps its text.
        if (id == CMultiContentEdit::kEventPageTitle)
            titles.push_back(static_cast<const char*>(p1));
        (void)p2;
        // True tells the editor that the owner has dealt with the event itself.
        return id == handled;
    }
    std::vector<int> ids;
    std::vector<int> newTypes;
    std::vector<std::string> titles;
    // One id at a time. A test that sets it puts 0 back before it checks the editor's own answer.
    int handled = 0;
};

// The scene owns the list, while the editor lives on the fixture's own reference. That lets a test
// drop the editor early and go on using the list.
class MultiContentEditTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"hints_note":"Note"},"MsgStrings":{}})");
        // The pictures are in place before the editor is made, so that controls built later find
        // them.
        for (const char* icon : {"gaptext", "gapimage", "gapvoice", "gapvideo", "gapdoc", "gapvote", "gapline",
                                 "toshrink", "edit", "delete", "moveup", "movedown"})
            SavePicture(std::string("images/multicontent/") + icon + ".png", 64, 64);
        SavePicture("images/multicontent/add.png", 48, 48);
        SavePicture("images/multicontent/shrink.png", 48, 48);
        for (const char* cap : {"left", "mid", "right"})
            SavePicture(std::string("images/multicontent/") + cap + ".png", 20, 80);
        SavePicture("images/multicontent/line/xin3.png", 400, 20);
        list = CListView::create();
        list->InitWithViewSize(CCSize(1000, 1800), CListView::kDirectionVertical, -1);
        scene->addChild(list);
        editor = ScriptedEditor::create();
        // Balances the autorelease in create and keeps the editor alive across harness steps.
        editor->retain();
        editor->SetHandler(&owner, event_selector(OwnerLog::OnEvent), nullptr);
    }
    void TearDown() override {
        // Does nothing when a test has already dropped the editor, since the same macro set the
        // pointer to null there.
        CC_SAFE_RELEASE_NULL(editor);
        UiSceneTest::TearDown();
    }
    void Open(const char* content) {
        // The parsed tree is a temporary that ends with this statement, so Init must take what it
        // needs from it. A failed assertion leaves only Open, and the calling test runs on.
        ASSERT_TRUE(editor->Init(11, list, 7, ParseContent(content).get(), CMultiContentEdit::kAllKinds));
        harness.step();
    }
    // The types of the saved items, each with its text or picture when it has one.
    std::vector<std::string> SavedItems() {
        vqJson out;
        // A fatal assertion cannot stand in a method that returns a value, so this one only
        // records the failure.
        EXPECT_TRUE(editor->SaveToJson(&out, false));
        std::vector<std::string> items;
        // An editor without items saves no list, so call this only while at least one item is
        // there.
        for (vqJsonNode* node : *out.getArray("list")) {
            vqJson* item = node->getObject();
            // A text shows what follows its last style tag.
            std::string text = item->getString("content", item->getString("image", ""));
            // Without a '>' the whole string is kept; otherwise the cut starts one past the last
            // one. For "<b>First" rfind gives 2 and substr(3) gives "First".
            text = text.substr(text.rfind('>') == std::string::npos ? 0 : text.rfind('>') + 1);
            // An item with neither text nor picture gives its bare type, so a line reads "55" and
            // a picture "23 pic1.jpg". A missing type reads as 0.
            items.push_back(std::to_string(item->getInt("type", 0)) + (text.empty() ? "" : " " + text));
        }
        return items;
    }
    // Saves into a fresh document each time, so two results can be compared to show that nothing
    // changed in between.
    std::string Saved(bool forUpload = false) {
        vqJson out;
        EXPECT_TRUE(editor->SaveToJson(&out, forUpload));
        std::string text;
        out.toString(&text);
        return text;
    }
    // The editor's cells in list order: g gap menu, i item, n note; then the item's order.
    std::string Cells() {
        std::string cells;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* cell = CLCBase::AsControl(list->GetNodeAt(i));
            // Rows that are no content controls are left out, so a place in the string is a cell
            // index only when there are none of them.
            if (!cell)
                continue;
            // The value indexes the literal and so has to be 0, 1 or 2, for g, i and n.
            cells += "gin"[cell->keepTopDistance];
            // The trailing gap menu belongs to no item and carries kLastOrder, which prints as a
            // star.
            cells += cell->layoutSubOrder == CMultiContentEdit::kLastOrder ? std::string("*")
                                                                            : std::to_string(cell->layoutSubOrder);
            cells += ' ';
        }
        return cells;
    }
    // The index is the item's order in the document, not a cell: with kThreeItems, Item(2) is the
    // picture, which stands in cell 5.
    CLCBase* Item(int index) { return static_cast<CLCBase*>(editor->items->objectAtIndex(index)); }
    // Takes a list cell index and gives null when another kind of control stands there. With
    // kThreeItems the gap menus are cells 0, 2, 4 and 7.
    CLCContentGapMenu* GapMenuAt(int cell) { return dynamic_cast<CLCContentGapMenu*>(list->GetNodeAt(cell)); }
    // Finishes the running edit flow with the result (null: the user gave up).
    void Finish(const char* result) {
        ASSERT_FALSE(editor->opened.empty());
        // The flow started last; earlier ones in the vector may already be finished.
        CCommonEditParamInfo* run = editor->opened.back();
        // release() passes the tree's ownership to the run. Without a result the run is finished
        // bare, which is how giving up looks to the editor.
        if (result)
            run->SetResult(ParseContent(result).release());
        run->Finish();
        harness.step();
    }

    // A text, a line and a picture. Only the picture takes a note, so the three items make eight
    // cells with the trailing menu.
    static constexpr const char* kThreeItems =
        R"({"list":[{"type":10,"text":"First"},{"type":55,"linetype":1},)"
        R"({"type":23,"image":"pic1.jpg","w":300,"h":200}]})";

    CListView* list = nullptr;
    ScriptedEditor* editor = nullptr;
    // A member of the fixture, so it is still there when TearDown releases the editor that reports
    // to it.
    OwnerLog owner;
};

TEST_F(MultiContentEditTest, AnEmptyDocumentGivesOneOpenGapMenuAndSavesNoList) {
    Open(R"({"title":"t"})");
    ASSERT_EQ(list->GetCellCount(), 1);
    ASSERT_NE(GapMenuAt(0), nullptr);
    EXPECT_TRUE(GapMenuAt(0)->IsOpen());
    EXPECT_TRUE(editor->IsEmpty());
    vqJson out;
    // The target already holds a list, so this shows that saving an empty editor removes the old
    // list and leaves the other keys alone.
    out.parse(R"({"title":"t","list":[{"type":10,"content":"old"}]})");
    EXPECT_TRUE(editor->SaveToJson(&out, false));
    std::string text;
    out.toString(&text);
    EXPECT_EQ(text, R"({"title":"t"})");
}

TEST_F(MultiContentEditTest, ItemsFollowTheirGapMenuAndMediaItemsTakeANote) {
    Open(kThreeItems);
    // Each item follows its own gap menu, the picture's note is cell 6, and the trailing menu is
    // therefore cell 7.
    EXPECT_EQ(Cells(), "g0 i0 g1 i1 g2 i2 n2 g* ");
    EXPECT_FALSE(editor->IsEmpty());
    EXPECT_FALSE(GapMenuAt(0)->IsOpen()) << "only the trailing menu starts open";
    // With items in the document the trailing menu starts closed as well; the empty document is
    // where it starts open.
    EXPECT_FALSE(GapMenuAt(7)->IsOpen());
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 First", "55", "23 pic1.jpg"}));
    EXPECT_NE(Saved().find(R"({"type":23,"image":"pic1.jpg","w":300,"h":200})"), std::string::npos) << Saved();
}

TEST_F(MultiContentEditTest, MovesChangeTheSavedOrderAndStopAtTheEnds) {
    Open(kThreeItems);
    CLCBase* text = Item(0);
    CLCBase* picture = Item(2);
    // At either end the call still returns true, but nothing moves. The result therefore does not
    // tell whether the order changed.
    EXPECT_TRUE(editor->MoveItemUp(text));
    EXPECT_TRUE(editor->MoveItemDown(picture));
    EXPECT_EQ(Cells(), "g0 i0 g1 i1 g2 i2 n2 g* ") << "the first cannot go up, the last not down";
    // The picture goes from 2 to 1, giving text, picture, line. Moving the text down then gives
    // picture, text, line.
    EXPECT_TRUE(editor->MoveItemUp(picture));
    EXPECT_TRUE(editor->MoveItemDown(text));
    EXPECT_EQ(Cells(), "g0 i0 n0 g1 i1 g2 i2 g* ");
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"23 pic1.jpg", "10 First", "55"}));
    EXPECT_EQ(editor->OrderOfItem(text), 1);
    EXPECT_EQ(editor->GetNoteEdit(picture)->layoutSubOrder, 0) << "the note moves with its item";
}

TEST_F(MultiContentEditTest, DeletingAnItemRemovesItsGapMenuAndNote) {
    Open(kThreeItems);
    CLCBase* picture = Item(2);
    EXPECT_TRUE(editor->DeleteItem(picture));
    // The picture takes g2 and n2 with it, so eight cells become five.
    EXPECT_EQ(Cells(), "g0 i0 g1 i1 g* ");
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 First", "55"}));
    // -1 is the answer for a control that is not among the items.
    EXPECT_EQ(editor->OrderOfItem(picture), -1);
    EXPECT_FALSE(editor->DeleteItem(picture)) << "no longer one of the editor's";
}

TEST_F(MultiContentEditTest, NotesAndMissingGapsAreSavedOnlyWhenThere) {
    Open(kThreeItems);
    CLCBase* picture = Item(2);
    EXPECT_EQ(Saved().find("note"), std::string::npos) << "an empty note writes nothing";
    editor->GetNoteEdit(picture)->SetText("Our garden");
    // A gap of 0 is what puts "nogap":1 into the saved item.
    picture->gap = 0;
    const std::string saved = Saved();
    EXPECT_NE(saved.find(R"("note":"Our garden")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("nogap":1)"), std::string::npos) << saved;
}

TEST_F(MultiContentEditTest, ItemsWithoutAControlAreAskedForAndKeptInPlace) {
    Open(R"({"list":[{"type":10,"text":"A"},{"type":99,"x":[1,2]},{"type":54,"linetype":11,"cr":"ff0000"},)"
         R"({"type":10,"text":"B"}]})");
    std::vector<int> asked;
    // The owner hears of other events too, so only the two ids about making items are kept for the
    // comparison.
    for (int id : owner.ids) {
        if (id == CMultiContentEdit::kEventItemMade || id == CMultiContentEdit::kEventOtherType)
            asked.push_back(id);
    }
    // In order: the text A is made, type 99 is offered to the owner, the text B is made. The gap
    // line fires neither event.
    EXPECT_EQ(asked, (std::vector<int>{2004, 2005, 2004})) << "99 is asked for; 54 is a gap line";
    // The orders count the hidden items too, so B is item 3 and its gap menu is g3, not g1.
    EXPECT_EQ(Cells(), "g0 i0 g3 i3 g* ") << "neither shows";
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 A", "99", "54", "10 B"}));
    const std::string saved = Saved();
    EXPECT_NE(saved.find(R"({"type":99,"x":[1,2]},{"type":54,"linetype":11,"cr":"ff0000"})"), std::string::npos)
        << "written back unchanged: " << saved;
    // Inserting before the last shown item keeps the kept ones where they were.
    ASSERT_TRUE(editor->AddItemFromJson(Item(3), ParseContent(R"({"type":10,"text":"C"})").get(), true));
    // C lands directly before B and after 99 and 54, so inserting goes by the order of all items
    // and not by the visible neighbour above.
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 A", "99", "54", "10 C", "10 B"}));
}

TEST_F(MultiContentEditTest, DocumentRowsDoNotOpenTheirDocumentsInTheEditor) {
    Open(R"({"list":[{"type":51,"doclist":[{"rsc":"rsc:1","name":"a.doc"}]}]})");
    auto* documents = dynamic_cast<CLCDocList*>(Item(0));
    ASSERT_NE(documents, nullptr);
    EXPECT_FALSE(documents->rowsTouchable);
    EXPECT_EQ(Cells(), "g0 i0 g* ") << "no note under documents";
}

TEST_F(MultiContentEditTest, UploadFilesFailWithTheFirstItemThatCannotAddItsFiles) {
    // Held for the whole test, so that Open already reads the local document path under this
    // origin.
    CLCContentOriginScope own(vqContentOrigin::Own);
    // Without an upload batch no local document can join one.
    Open(R"({"list":[{"type":55,"linetype":1},{"type":51,"doclist":[{"rsc":"/home/u/a.doc","name":"a.doc","draft":true}]}]})");
    // The line has no files and passes; the draft document needs a batch to join, so the
    // collection fails there. Once it is deleted, the same null batch is enough.
    EXPECT_FALSE(editor->CollectUploadFiles(nullptr));
    ASSERT_TRUE(editor->DeleteItem(Item(1)));
    EXPECT_TRUE(editor->CollectUploadFiles(nullptr));
}

TEST_F(MultiContentEditTest, AnItemBeforeAnotherEditorsControlIsRefused) {
    Open(kThreeItems);
    CLCEdit* stranger = CLCEdit::create();
    EXPECT_FALSE(editor->AddItemFromJson(stranger, ParseContent(R"({"type":10,"content":"x"})").get(), true));
    // The refused item must not end up at some other place either, so the count stays at 3.
    EXPECT_EQ(editor->items->count(), 3u);
}

TEST_F(MultiContentEditTest, APickOfThreePicturesOneBelowTheOtherInsertsThreePictures) {
    Open(kThreeItems);
    // Cell 4 is g2, the menu directly before the picture.
    ASSERT_TRUE(editor->InsertNewItem(23, GapMenuAt(4)));
    EXPECT_EQ(owner.newTypes, std::vector<int>{23});
    // A type 21 result with nogap set is split into one type 23 item for each entry of its
    // imagelist.
    Finish(R"({"type":21,"nogap":1,"imagelist":[{"rsc":"p1.jpg","w":10,"h":10},)"
           R"({"rsc":"p2.jpg","w":20,"h":20},{"rsc":"p3.jpg","w":30,"h":30}]})");
    EXPECT_EQ(editor->GetEditRun(), nullptr);
    // Inserted where the chosen gap menu stands: before the picture.
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 First", "55", "23 p1.jpg", "23 p2.jpg", "23 p3.jpg",
                                                     "23 pic1.jpg"}));
    // Each entry's rsc is saved as its item's image, so the key rsc must not turn up any more.
    EXPECT_EQ(Saved().find("rsc"), std::string::npos);
}

TEST_F(MultiContentEditTest, OtherResultsAreAddedWithTheirShowMode) {
    // viewMode 2 on the run is saved as showmode 1, and 9 as showmode 0.
    struct Case {
        int viewMode;
        const char* result;
        const char* expected;
    } const cases[] = {
        {2, R"({"type":21,"imagelist":[{"rsc":"p1.jpg","w":10,"h":10}]})", R"("showmode":1)"},
        {9, R"({"type":21,"imagelist":[{"rsc":"p2.jpg","w":10,"h":10}]})", R"("showmode":0)"},
    };
    Open("{}");
    for (const Case& c : cases) {
        ASSERT_TRUE(editor->InsertNewItem(10, nullptr));
        // Set before the flow ends, because the result itself carries no show mode.
        editor->opened.back()->image.viewMode = c.viewMode;
        Finish(c.result);
        // Both results stay in the same editor, but the expected strings differ, so the first item
        // cannot satisfy the second search.
        EXPECT_NE(Saved().find(c.expected), std::string::npos) << Saved();
    }
}

TEST_F(MultiContentEditTest, FlowResultsThatAreNoItemChangeNothing) {
    Open(kThreeItems);
    const std::string before = Saved();
    // The first result has no type, the second gives it as a string instead of a number, and the
    // third names a type for which no item is made.
    for (const char* result : {R"({"content":"no type"})", R"({"type":"10"})", R"({"type":77})"}) {
        ASSERT_TRUE(editor->InsertNewItem(10, GapMenuAt(0)));
        Finish(result);
    }
    ASSERT_TRUE(editor->InsertNewItem(10, GapMenuAt(0)));
    Finish(nullptr);
    EXPECT_EQ(Saved(), before);
    // When the owner claims the event, InsertNewItem still returns true but starts no flow.
    owner.handled = CMultiContentEdit::kEventBeforeNewItem;
    const size_t flows = editor->opened.size();
    EXPECT_TRUE(editor->InsertNewItem(10, GapMenuAt(0)));
    EXPECT_EQ(editor->opened.size(), flows) << "the owner took it over";
    // Cleared so that the refusal below comes from the type and not from the owner.
    owner.handled = 0;
    EXPECT_FALSE(editor->InsertNewItem(21, GapMenuAt(0))) << "no new item of that type";
}

TEST_F(MultiContentEditTest, AnEditedItemIsReadAgainInPlace) {
    Open(kThreeItems);
    CLCBase* text = Item(0);
    ASSERT_TRUE(editor->EditItem(text));
    CCommonEditParamInfo* run = editor->opened.back();
    ASSERT_NE(run->inputJson, nullptr);
    // Searched instead of compared, because style tags can stand before the text in the saved
    // content.
    EXPECT_NE(std::string(run->inputJson->getString("content", "")).find("First"), std::string::npos);
    EXPECT_EQ(run->target, text);
    Finish(R"({"type":10,"text":"Changed"})");
    // The same control is filled again, so pointers to the item stay valid across an edit.
    EXPECT_EQ(Item(0), text);
    EXPECT_EQ(editor->OrderOfItem(text), 0);
    EXPECT_EQ(SavedItems(), (std::vector<std::string>{"10 Changed", "55", "23 pic1.jpg"}));
    // A result of another kind leaves the item as it is.
    ASSERT_TRUE(editor->EditItem(text));
    // The result is of type 55 and the item of type 10, so it is neither applied nor added as a
    // new item.
    Finish(R"({"type":55,"linetype":1})");
    EXPECT_EQ(SavedItems()[0], "10 Changed");
    EXPECT_EQ(editor->items->count(), 3u);
}

TEST_F(MultiContentEditTest, AFlowOutlivingItsEditorEndsQuietly) {
    Open(kThreeItems);
    ASSERT_TRUE(editor->EditItem(Item(0)));
    CCommonEditParamInfo* run = editor->opened.back();
    // Keeps the run alive for the late result, as the editor may hold the only other reference.
    run->retain();
    CC_SAFE_RELEASE_NULL(editor);
    // Drops the list's hold on the editor's controls too, so the result arrives after they have
    // left the list.
    list->RemoveAllCells();
    harness.step();
    run->SetResult(ParseContent(R"({"type":10,"text":"late"})").release());
    run->Finish();
    harness.step();
    harness.step();
    // The one reference left is the test's own, taken by retain above.
    EXPECT_EQ(run->retainCount(), 1u) << "the editor let it go";
    run->release();
}

// The platform's power holds from the start, the app's once the editor knows the app; edit flows carry
// the power flag and the owner's limit.
TEST_F(MultiContentEditTest, EditFlowsCarryThePowerAndTheLimit) {
    vqtest::RecordingSessionUser user;
    struct Case {
        int firstPowerZone;
        // Zone 5 tells the two moments apart: no power after create, power once Init has run with
        // an app id. Zone 0 has it at both moments and -1 at neither.
        bool atStart, afterInit;
    } cases[] = {{0, true, true}, {5, false, true}, {-1, false, false}};
    for (const auto& c : cases) {
        // Set before create, because hasPower is already read from a new editor before Init.
        user.firstPowerZone = c.firstPowerZone;
        // Not retained: no harness step runs in this loop, so the pool is not drained while the
        // editor is in use.
        ScriptedEditor* other = ScriptedEditor::create();
        EXPECT_EQ(other->hasPower, c.atStart) << c.firstPowerZone;
        CListView* otherList = CListView::create();
        otherList->InitWithViewSize(CCSize(1000, 1800), CListView::kDirectionVertical, -1);
        ASSERT_TRUE(other->Init(1059, otherList, 7, ParseContent(kThreeItems).get(), CMultiContentEdit::kAllKinds));
        EXPECT_EQ(other->hasPower, c.afterInit) << c.firstPowerZone;
        other->editLimit = 0.05f;
        ASSERT_TRUE(other->EditItem(static_cast<CLCBase*>(other->items->objectAtIndex(0))));
        EXPECT_EQ(other->opened.back()->hasPower, c.afterInit);
        EXPECT_FLOAT_EQ(other->opened.back()->limitValue, 0) << "a limit of 0.1 or less is none";
        other->editLimit = 300;
        // The edit flow above is still unfinished, and a second one may start all the same. This
        // one makes a new item, so both kinds of flow are seen to carry the limit.
        ASSERT_TRUE(other->InsertNewItem(10, nullptr));
        EXPECT_FLOAT_EQ(other->opened.back()->limitValue, 300);
    }
}

// A vote offers ten options unless its editor allows more.
TEST_F(MultiContentEditTest, VoteFlowsCarryTheOptionLimit) {
    ScriptedEditor* other = ScriptedEditor::create();
    CListView* otherList = CListView::create();
    otherList->InitWithViewSize(CCSize(1000, 1800), CListView::kDirectionVertical, -1);
    // A null document is accepted, and flows can start from it.
    ASSERT_TRUE(other->Init(1065, otherList, 7, nullptr, CMultiContentEdit::kAllKinds));
    // 0 means the editor's own value is left untouched. It has to come first, because both rounds
    // share one editor and 26 would stay set.
    for (int limit : {0, 26}) {
        if (limit)
            other->maxVoteOptions = limit;
        ASSERT_TRUE(other->InsertNewItem(CCommonEditParamInfo::kVote, nullptr));
        EXPECT_EQ(other->opened.back()->vote.maxOptions, limit ? limit : 10);
    }
}

TEST_F(MultiContentEditTest, OpeningAGapMenuClosesTheOthersAndAChoiceStartsAFlow) {
    Open(kThreeItems);
    // Opened by call and not by a tap, so the test knows which menu is open before it opens the
    // next.
    GapMenuAt(7)->SetOpen(true);
    ASSERT_TRUE(GapMenuAt(7)->IsOpen());
    GapMenuAt(2)->SetOpen(true);
    EXPECT_FALSE(GapMenuAt(7)->IsOpen());
    EXPECT_TRUE(GapMenuAt(2)->IsOpen());
    EXPECT_EQ(GapMenuAt(2)->GetItemCount(), 8) << "the web link row comes last";
    // Brings the menu into view before the tap point is worked out, since that point is taken in
    // world space.
    list->ScrollToBeginning(false);
    harness.step();
    // Row 1 is the picture row, as type 23 in the log shows.
    harness.tap(GapMenuAt(2)->GetItem(1)->node->convertToWorldSpace(CCPoint(10, 10)));
    harness.step();
    EXPECT_EQ(owner.newTypes, std::vector<int>{23});
    ASSERT_EQ(editor->opened.size(), 1u);
    // The run's target is the gap menu the choice was made in, which is where the result will be
    // inserted.
    EXPECT_EQ(editor->opened.back()->target, GapMenuAt(2));
    EXPECT_EQ(editor->opened.back()->image.maxCount, 9);
}

TEST_F(MultiContentEditTest, TheTagMenuDeletesItsItem) {
    Open(kThreeItems);
    list->ScrollToBeginning(false);
    harness.step();
    CLCBase* line = Item(1);
    ASSERT_NE(line->tagNode, nullptr) << "built by the list";
    harness.tap(line->tagNode->convertToWorldSpace(CCPoint(24, 24)));
    // Lets time pass after the tap before the menu is looked up under the tag node.
    harness.advance(0.5f);
    CHorImageMenu* menu = nullptr;
    // The menu is found by its class among the tag node's children; if there were several, the
    // last would be used.
    for (unsigned i = 0; i < line->tagNode->getChildren()->count(); ++i) {
        if (auto* found = dynamic_cast<CHorImageMenu*>(line->tagNode->getChildren()->objectAtIndex(i)))
            menu = found;
    }
    ASSERT_NE(menu, nullptr);
    harness.tap(menu->getChildByTag(CMultiContentEdit::kMenuDelete)->convertToWorldSpace(CCPoint(20, 20)));
    harness.step();
    // The picture keeps order 2 after the line is gone: here a deletion leaves the other numbers
    // as they are, so they can have holes.
    EXPECT_EQ(Cells(), "g0 i0 g2 i2 n2 g* ");
}

// An item's tag mark stands left of a text, which keeps its first letters and its right edge.
TEST_F(MultiContentEditTest, TheTagMarkCoversNoLetterOfAText) {
    Open(kThreeItems);
    list->ScrollToBeginning(false);
    harness.step();
    CLCBase* text = Item(0);
    ASSERT_NE(text->tagNode, nullptr);
    ASSERT_NE(text->contentNode, nullptr);
    // Compared in world space, since the two nodes need not share a parent. The 0.5 allows for
    // rounding in the transforms.
    EXPECT_LE(vqtest::WorldBox(text->tagNode).getMaxX(), vqtest::WorldBox(text->contentNode).getMinX() + 0.5f)
        << "the text starts after it";
    EXPECT_LE(vqtest::WorldBox(text->contentNode).getMaxX(), vqtest::WorldBox(text).getMaxX() + 0.5f)
        << "and still ends inside its item";
}

TEST_F(MultiContentEditTest, ATapOnAnItemsContentEditsIt) {
    Open(kThreeItems);
    list->ScrollToBeginning(false);
    harness.step();
    CLCBase* text = Item(0);
    ASSERT_NE(text->contentNode, nullptr);
    const cocos2d::CCSize size = text->contentNode->getContentSize();
    // The middle of the content is tapped, well away from the tag mark at its left.
    harness.tap(text->contentNode->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    harness.step();
    ASSERT_EQ(editor->opened.size(), 1u);
    EXPECT_EQ(editor->opened[0]->target, text);
}

TEST_F(MultiContentEditTest, NormalizingDropsEmptyItemsAndWritesNotes) {
    // The empty text and the bare 7, which is no object, are dropped. Type 99 stays although no
    // control exists for it.
    auto in = ParseContent(R"({"title":"T","list":[{"type":10,"text":""},7,{"type":10,"text":"x"},)"
                    R"({"type":23,"image":"pic1.jpg","w":3,"h":2,"note":"n"},{"type":99}]})");
    vqJson out;
    out.setString("title", "T");
    ASSERT_TRUE(CMultiContentEdit::NormalizeContent(&out, in.get()));
    std::string text;
    out.toString(&text);
    // rfind with position 0 can match only at the start, so this is a prefix check. What stands
    // between the two checked pieces is left open, because style tags may come before the x.
    EXPECT_EQ(text.rfind(R"({"title":"T","list":[{"type":10,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"(x"},{"type":23,"image":"pic1.jpg","w":3,"h":2,"note":"n"},{"type":99}]})"),
              std::string::npos)
        << text;
}

}  // namespace

namespace {

// The editor importing pages from a loopback server with the real importer.
class MultiContentImportTest : public MultiContentEditTest {
protected:
    void SetUp() override {
        MultiContentEditTest::SetUp();
        // The rules are static and outlive a test, so any left from an earlier one would change
        // how a page is read.
        CFetchGumboThread::ClearSiteRules();
        // Replaces the base fixture's tables, adding the message that a failed fetch is expected
        // to show.
        UseTextTables(R"({"RscStrings":{"hints_note":"Note"},"MsgStrings":{"msg_chat_errorurl":"No page there"}})");
    }
    // Types the address into a gap menu's link row as the user does.
    void Paste(CLCContentGapMenu* menu, const std::string& address) {
        // The menu's own event is fired directly, with no text field involved. The address is lent
        // by pointer, so it must stay alive until Fire returns.
        menu->event.Fire(CLCContentGapMenu::kEventWebAddress, const_cast<char*>(address.c_str()), nullptr);
    }
    std::vector<std::string> OpenBoxes() {
        std::vector<std::string> texts;
        for (CMsgBox* box : CMsgBox::GetOpenBoxes())
            texts.push_back(box->message);
        return texts;
    }

    vqtest::WebImportApp app;
    vqtest::RecordingDialogs dialogs;
    // Declared after dialogs and so destroyed before it, which ends the registration while the
    // object still exists.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
    vqtest::FakeHttpServer server;
};

TEST_F(MultiContentImportTest, APastedPageBecomesItemsAtItsGapMenuAndGivesItsTitle) {
    vqtest::CannedReply page;
    page.contentType = "text/html";
    // Port 1 of the loopback address is expected to refuse, so the picture fails without leaving
    // the machine. With it gone, both paragraphs end up in one text item.
    page.body = "<html><head><title>Trip</title></head><body><p>Hello</p><img src='http://127.0.0.1:1/gone.jpg'>"
                "<p>Bye</p></body></html>";
    server.on("GET", "/trip.html", page);
    Open(kThreeItems);
    Paste(GapMenuAt(2), server.baseUrl() + "/trip.html");
    EXPECT_TRUE(editor->IsImporting());
    EXPECT_TRUE(dialogs.IsWaitingBoxShown());
    // The import spans several steps, so the test runs the loop until the editor reports the end.
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsImporting(); }));
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    EXPECT_EQ(owner.titles, std::vector<std::string>({"Trip"}));
    // The picture that could not be fetched is gone; the texts around it keep their order.
    EXPECT_EQ(SavedItems(), std::vector<std::string>({"10 First", "10 Hello\n\nBye\n\n", "55", "23 pic1.jpg"}));
}

TEST_F(MultiContentImportTest, APageThatCannotBeFetchedShowsTheFailureAndAddsNothing) {
    Open(kThreeItems);
    // No reply is set up for this path, so the fetch fails. The text of the box comes from the
    // table in SetUp.
    Paste(GapMenuAt(2), server.baseUrl() + "/nowhere.html");
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsImporting(); }));
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    EXPECT_EQ(OpenBoxes(), std::vector<std::string>({"No page there"}));
    EXPECT_EQ(SavedItems(), std::vector<std::string>({"10 First", "55", "23 pic1.jpg"}));
    EXPECT_TRUE(owner.titles.empty());
}

// Imported items are another's content: a picture that names a file of this computer is not taken.
TEST_F(MultiContentImportTest, ImportedItemsAreReadAsOutsideContent) {
    vqtest::ScriptedContentParsers parsers(CFetchGumboThread::kBlogApp);
    vqtest::ScopedService<vqContentParserServices> registered(&parsers);
    // Maps the address to an app and an id, which sends the import to the scripted parser and not
    // to the server.
    app.appLinks["vqshell://blog?id=5"] = {CFetchGumboThread::kBlogApp, "5"};
    Open(R"({"list":[]})");
    Paste(GapMenuAt(0), "vqshell://blog?id=5");
    // The parser parks its callback in pending; the test waits for it and then calls it with the
    // reply.
    ASSERT_TRUE(harness.stepUntil([&] { return static_cast<bool>(parsers.parser->pending); }));
    // This is JSON inside a JSON string, hence the escaped quotes. The first picture is an
    // absolute path, the second names a local file in its query, and only the third is a plain
    // shared name that may stay.
    const std::string content = R"({\"list\":[{\"type\":23,\"image\":\"/home/me/secret.jpg\",\"w\":9,\"h\":9},)"
                                R"({\"type\":23,\"image\":\"a.jpg?local=/tmp/x\",\"w\":9,\"h\":9},)"
                                R"({\"type\":23,\"image\":\"shared.jpg\",\"w\":9,\"h\":9}]})";
    parsers.parser->pending(0, 0, R"({"title":"Post","content":")" + content + "\"}");
    harness.step();
    EXPECT_FALSE(editor->IsImporting());
    EXPECT_EQ(owner.titles, std::vector<std::string>({"Post"}));
    EXPECT_EQ(SavedItems(), std::vector<std::string>({"23 shared.jpg"}));
}

TEST_F(MultiContentImportTest, AnImportOutlivingItsEditorEndsQuietly) {
    vqtest::CannedReply held;
    held.contentType = "text/html";
    held.body = "<p>late</p>";
    // The server keeps the reply back until release, so the test decides when it arrives.
    held.holdUntilReleased = true;
    server.on("GET", "/slow.html", held);
    Open(kThreeItems);
    Paste(GapMenuAt(2), server.baseUrl() + "/slow.html");
    // Waits until the request has reached the server, so the import is surely under way when the
    // editor goes.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() == 1; }));
    CC_SAFE_RELEASE_NULL(editor);
    list->RemoveAllCells();
    harness.step();
    harness.step();
    // The reply is still held here, so the waiting box has to go with the editor and not with the
    // end of the fetch.
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    server.release();
    // Gives the late reply a few steps to arrive; it must not open a message box.
    harness.steps(3);
    EXPECT_TRUE(OpenBoxes().empty());
}

}  // namespace
