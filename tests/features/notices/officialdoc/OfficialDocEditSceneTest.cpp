/*
 * Drives the editor of official documents the way a user would and checks the document it
 * collects, the draft it saves and the screen it leads to. SetUp() gives the store institutions to
 * choose from, open() pushes the editor's scene, and loadPicker() must run before onSelected(),
 * because the picker's item ids exist only once its folders are loaded. Next(), Save() and Back()
 * then gather the title, receivers, items and attachments from the controls. A new document lives
 * in the store's current, which outlasts the scene, so tests that open several editors leave one
 * before opening the next.
 */
#include "features/notices/officialdoc/vqOfficialDocEditScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Content = vqContentBlocks;

vqOfficialDocScope Candidate(int id, int kind, const std::string& name) {
    vqOfficialDocScope scope;
    scope.scopeId = id;
    scope.scopeMode = kind;
    scope.name = name;
    return scope;
}

using Receivers = std::vector<std::pair<int, int>>;  // (kind, id)

// The kind goes with each id because an id is unique only within its kind: group 7 and school 7
// are different receivers.
Receivers ReceiversOf(const vqOfficialDocInfo& doc) {
    Receivers shown;
    for (const vqOfficialDocScope& scope : doc.scope)
        shown.emplace_back(scope.scopeMode, scope.scopeId);
    return shown;
}

class OfficialDocEditor : public vqtest::OfficialDocFixture {
protected:
    void SetUp() override {
        OfficialDocFixture::SetUp();
        vqOfficialDocData& store = *vqOfficialDocData::getInstance();
        // A new document takes this as its standAreaId.
        store.instId = 900;
        store.bureaus = {Candidate(3, vqOfficialDocScope::kBureau, "Bureau 3"),
                         Candidate(50, vqOfficialDocScope::kBureau, "Bureau 50")};
        // This group and the first school below share the id 7, so a lookup by id alone would mix
        // them up.
        store.groups = {Candidate(7, vqOfficialDocScope::kGroup, "Group 7")};
        store.schools = {Candidate(7, vqOfficialDocScope::kSchool, "School 7"),
                         Candidate(60, vqOfficialDocScope::kSchool, "School 60")};
        std::filesystem::create_directories(draftPath().parent_path());
        attachment = (harness.home().dataRoot() / "plan.pdf").string();
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // a test attaches the file.
        std::ofstream(attachment) << "pdf";
    }
    // A null record starts a new document, otherwise the given record is edited. The result is
    // null when no scene was made or it does not belong to an editor, so callers assert on it
    // before going on.
    vqOfficialDocEditScene* open(vqOfficialDocInfo* record) {
        cocos2d::CCScene* made = vqOfficialDocEditScene::scene(record);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        // The pushed scene becomes the running one only when the director takes its next step.
        harness.step();
        return dynamic_cast<vqOfficialDocEditScene*>(made->getUserObject());
    }
    // Opens every folder as the picker does, so each candidate has its item id (100 on, in folder order).
    static std::vector<int> loadPicker(vqOfficialDocEditScene* editor, int folderToRead = 0) {
        std::vector<int> selected;
        cocos2d::CCArray* items = cocos2d::CCArray::create();
        // The top level is loaded before the folders, and each full pass numbers the items from
        // 100 again, so the ids used in the tests hold however often this is called.
        editor->loadItems(nullptr, 0, 0, items);
        // Folder 1 holds the bureaus, 2 the groups and 4 the schools. With the candidates from
        // SetUp(), bureaus 3 and 50 become 100 and 101, group 7 becomes 102, and schools 7 and 60
        // become 103 and 104.
        for (int folder : {1, 2, 4}) {
            cocos2d::CCArray* children = cocos2d::CCArray::create();
            editor->loadItems(nullptr, 1, folder, children);
            // With the default of 0 no folder matches and nothing is collected, but each folder is
            // still loaded, which is what gives the items their ids.
            for (unsigned i = 0; folder == folderToRead && i < children->count(); ++i) {
                auto* item = static_cast<vqPickerObject*>(children->objectAtIndex(i));
                if (item->flags & vqPickerObject::kSelected)
                    selected.push_back(item->id);
            }
        }
        return selected;
    }
    vqBottomPopupLayer* sheetOn(CEasyScene* screen) {
        cocos2d::CCArray* children = screen->getChildren();
        // The engine returns null instead of an empty array for a node that never had children.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* sheet = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                return sheet;
        return nullptr;
    }
    // A composed document: a school, a title, a headline and an attachment.
    void compose(vqOfficialDocEditScene* editor) {
        loadPicker(editor);
        // Item 104 is school 60.
        editor->onSelected(nullptr, {104});
        editor->GetTitleEdit()->SetPlainText("Term plan");
        // A failed assertion in here only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(editor->AddItem(6));
        static_cast<CLCEdit*>(editor->GetItems().back().control)->SetPlainText("Dates");
        ASSERT_TRUE(editor->Attach(attachment.c_str(), "plan.pdf"));
    }
    cocos2d::CCScene* running() { return harness.director().getRunningScene(); }

    std::string attachment;
};

TEST_F(OfficialDocEditor, ANewDocumentStartsFromTheOwnInstitutionAndRegistersItsList) {
    // Text from an earlier document, which opening a new one has to wipe.
    vqOfficialDocData::getInstance()->current.title = "left over";
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDocument(), &vqOfficialDocData::getInstance()->current);
    EXPECT_EQ(editor->GetDocument()->standAreaId, 900);
    EXPECT_EQ(std::string(editor->GetTitleEdit()->GetText()), "");
    // The list is registered under a global name while the editor is open. The entry has to go
    // when the editor does, or it would point to a list that no longer exists.
    EXPECT_EQ(GetGlobalParam("curlistview"), editor->GetList()->listView);
    EXPECT_TRUE(editor->GetAddReceiverButton()->isVisible());
    EXPECT_FALSE(editor->GetMoreReceiverButton()->isVisible());
    EXPECT_FALSE(editor->GetToggleButton()->isVisible());
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(GetGlobalParam("curlistview"), nullptr) << "the list goes with the editor";
}

// The title bar's buttons stand on a light picture: their titles must not be drawn in its colour.
TEST_F(OfficialDocEditor, TheTitleBarsSaveAndNextStandOutFromTheirButtons) {
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    for (const char* name : {"Button_22_0", "Button_22_1"}) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<CLCButton*>(editor->FindControl(name));
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->normalImagePath.empty());
        cocos2d::CCImage picture;
        ASSERT_TRUE(picture.initWithImageFile(cocos2d::CCFileUtils::sharedFileUtils()
                                                  ->fullPathForFilename(button->normalImagePath.c_str())
                                                  .c_str()));
        // The image data is read as four bytes a pixel, row by row. For a picture 100 wide and 40
        // high the middle pixel starts at byte 4 * (20 * 100 + 50) = 8200.
        const unsigned char* middle =
            picture.getData() + 4 * ((picture.getHeight() / 2) * picture.getWidth() + picture.getWidth() / 2);
        const cocos2d::ccColor3B title = button->textColor;
        // Adds up the differences in red, green and blue, so the result runs from 0 for the same
        // colour to 765 for black on white.
        const int difference =
            std::abs(middle[0] - title.r) + std::abs(middle[1] - title.g) + std::abs(middle[2] - title.b);
        EXPECT_GT(difference, 150) << "the title hardly shows on its picture";
    }
    harness.director().popScene();
    harness.step();
}

TEST_F(OfficialDocEditor, PickerChoicesBecomeEachInstitutionOnce) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        Receivers receivers;
    };
    // The ids are the picker's, not the institutions'. A folder's number stands for everything in
    // it, and one of its members picked along with it is not added twice. Number 3 gives nothing
    // although there is a bureau 3, because that bureau is item 100.
    const std::vector<Case> cases = {
        {"the bureaus' folder", {1}, {{1, 3}, {1, 50}}},
        {"a folder with one of its bureaus", {1, 100}, {{1, 3}, {1, 50}}},
        {"a group whose id is a school's", {102}, {{3, 7}}},
        {"a school whose id is a folder's number", {103}, {{2, 7}}},
        {"ids that stand for nothing", {3, 5, 999}, {}},
        {"the schools' folder with one of them", {4, 104}, {{2, 7}, {2, 60}}},
    };
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadPicker(editor);
        // Each choice replaces the receivers of the one before, so a single editor serves the
        // whole table, and the row without valid ids ends with no receivers at all.
        editor->onSelected(nullptr, c.ids);
        EXPECT_EQ(ReceiversOf(*editor->GetDocument()), c.receivers);
        EXPECT_EQ(editor->GetReceiverNames()->GetIDs(), editor->GetDocument()->scopeIds(true));
        EXPECT_EQ(editor->GetAddReceiverButton()->isVisible(), c.receivers.empty());
        EXPECT_EQ(editor->GetMoreReceiverButton()->isVisible(), !c.receivers.empty());
    }
    // This leaves school 60 as the only receiver. When the picker is loaded again it marks its
    // items from the document's receivers.
    editor->onSelected(nullptr, {104});
    EXPECT_EQ(loadPicker(editor, 4), std::vector<int>{104}) << "only that very school is checked";
    EXPECT_TRUE(loadPicker(editor, 2).empty()) << "the group of the same id is not";
}

TEST_F(OfficialDocEditor, NextChecksReceiversTitleAndAttachmentInThatOrder) {
    struct Case {
        const char* name;
        bool receiver;
        const char* title;
        bool attached;
        const char* message;
    };
    // The first row lacks everything yet expects a single message: the check for receivers comes
    // first and ends the attempt.
    const std::vector<Case> cases = {
        {"nothing", false, "", false, "@msg_officialdoc_edit_noreceiver"},
        {"no receiver", false, "Plan", true, "@msg_officialdoc_edit_noreceiver"},
        {"a title of blanks", true, " \r\n\t ", true, "@msg_officialdoc_edit_needtopic"},
        {"no attachment", true, "Plan", false, "@msg_officialdoc_edit_needattach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqOfficialDocEditScene* editor = open(nullptr);
        ASSERT_NE(editor, nullptr);
        loadPicker(editor);
        editor->onSelected(nullptr, c.receiver ? std::vector<int>{103} : std::vector<int>{});
        editor->GetTitleEdit()->SetPlainText(c.title);
        if (c.attached) {
            ASSERT_TRUE(editor->Attach(attachment.c_str(), "plan.pdf"));
        }
        // Boxes shown earlier are forgotten, so the comparison below sees only what Next() brings
        // up.
        dialogs.boxes.clear();
        EXPECT_FALSE(editor->Next());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(draftPath())) << "nothing is saved";
        // The editor is left before the next round opens its own, so scenes do not pile up on the
        // director.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OfficialDocEditor, NextSavesTheDraftAndOpensThePreviewOfTheCollectedDocument) {
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(compose(editor));
    // Blanks and line breaks at the end of the title are cut when the document is collected, so
    // the preview shows just "Term plan".
    editor->GetTitleEdit()->SetPlainText("Term plan \n\t");
    ASSERT_TRUE(editor->AddItem(0)) << "an empty body text is left out";
    ASSERT_TRUE(editor->Next());
    // The preview is pushed by Next() and is the running scene only after this step.
    harness.step();
    auto* preview = dynamic_cast<vqOfficialDocDetailScene*>(running()->getUserObject());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMode(), vqOfficialDocDetailScene::kPreview);
    const vqOfficialDocInfo& sent = *preview->GetDocument();
    EXPECT_EQ(sent.title, "Term plan");
    EXPECT_EQ(sent.cont, R"({"list":[{"type":6,"text":"Dates"}]})");
    vqJson attach;
    ASSERT_TRUE(attach.parse(sent.attach.c_str()));
    // Attachments are JSON text of their own: a list of items, each with a doclist of files. A
    // missing level gives null here and fails the assertion, not the process.
    vqJson* first = attach.getArray("list") ? (*attach.getArray("list"))[0]->getObject() : nullptr;
    ASSERT_NE(first, nullptr);
    vqJson* file = first->getArray("doclist") ? (*first->getArray("doclist"))[0]->getObject() : nullptr;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file->getString("name", "")), "plan.pdf");
    EXPECT_TRUE(file->getBool("draft", false)) << "a file picked here is still to be uploaded";
    // Next() has also written the draft, so the document can be found again if the preview is
    // left.
    EXPECT_NE(draftText().find("Term plan"), std::string::npos);
}

TEST_F(OfficialDocEditor, BackAsksOnlyWhenTheDocumentChangedSinceTheLastSave) {
    struct Case {
        const char* name;
        std::function<void(vqOfficialDocEditScene*)> change;
        bool asks;
    };
    // What counts is the collected document, not the controls. An item without content is left out
    // of it and blanks at the end of the title are cut, so neither makes the editor ask.
    const std::vector<Case> cases = {
        {"nothing", [](vqOfficialDocEditScene*) {}, false},
        {"an empty item added", [](vqOfficialDocEditScene* e) { e->AddItem(3); }, false},
        {"the title", [](vqOfficialDocEditScene* e) { e->GetTitleEdit()->SetPlainText("Other"); }, true},
        {"trailing blanks of the title",
         [](vqOfficialDocEditScene* e) { e->GetTitleEdit()->SetPlainText("Term plan  "); }, false},
        {"the receivers",
         [this](vqOfficialDocEditScene* e) {
             // The composed document has school 60; folder 1 replaces it with both bureaus.
             loadPicker(e);
             e->onSelected(nullptr, {1});
         },
         true},
        {"a headline",
         [](vqOfficialDocEditScene* e) {
             e->AddItem(6);
             static_cast<CLCEdit*>(e->GetItems().back().control)->SetPlainText("More");
         },
         true},
        {"an attachment removed",
         [](vqOfficialDocEditScene* e) {
             CLCBase* row = e->GetAttachPanel()->FindByName("Button_24_0");
             ASSERT_NE(row, nullptr);
             // This is the event a tap on the row's button sends, and it removes the attachment.
             row->event.Fire(2001, row, nullptr);
         },
         true},
    };
    vqOfficialDocEditScene* composer = open(nullptr);
    ASSERT_NE(composer, nullptr);
    ASSERT_NO_FATAL_FAILURE(compose(composer));
    ASSERT_TRUE(composer->Save());
    // A copy by value, because the store's current is opened and changed again in each round
    // below.
    const vqOfficialDocInfo saved = *composer->GetDocument();
    harness.director().popScene();
    harness.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the saved document, whatever the round before made of it.
        vqOfficialDocData::getInstance()->current = saved;
        vqOfficialDocEditScene* editor = open(&vqOfficialDocData::getInstance()->current);
        ASSERT_NE(editor, nullptr);
        c.change(editor);
        editor->Back();
        harness.step();
        // When Back() leaves at once the editor may already be gone, so its address is only
        // compared, and it is searched for a sheet only while its scene is still running.
        vqBottomPopupLayer* sheet = running()->getUserObject() == editor ? sheetOn(editor) : nullptr;
        EXPECT_EQ(sheet != nullptr, c.asks);
        if (sheet) {
            std::vector<std::string> texts;
            for (CLCButton* button : sheet->GetItemButtons())
                texts.push_back(button->title);
            EXPECT_EQ(texts.size(), 2u);
            // The first of the two entries also leaves the editor, so both ways end in the check
            // below.
            tap(sheet->GetItemButtons()[0]);
        }
        EXPECT_NE(running()->getUserObject(), editor) << "the editor is left";
    }
}

TEST_F(OfficialDocEditor, ADraftReopensWithWhatParsesAndTheRestDropped) {
    vqOfficialDocInfo& current = vqOfficialDocData::getInstance()->current;
    current.reset();
    current.title = "Draft";
    // Of these six entries, the unknown type 99 and the bare text are dropped silently, and the
    // video whose file is missing is dropped with a message. The pictures item stays although its
    // list cannot be read. That leaves types 6, 21 and 22.
    current.cont = R"({"list":[{"type":99,"text":"unknown"},{"type":6,"text":"Head"},"text",)"
                   R"({"type":21,"imagelist":"not a list"},{"type":22,"rsc":"a.mp3","d":3000,"note":"hear"},)"
                   R"({"type":30,"local":"/nowhere/gone.mp4","rsc":"v","w":4,"h":3}]})";
    current.attach =
        R"({"list":[7,"x",{"type":51,"doclist":[{"rsc":"/tmp/p.pdf","name":"p.pdf","draft":true}]}]})";
    vqOfficialDocEditScene* editor = open(&current);
    ASSERT_NE(editor, nullptr);
    std::vector<int> types;
    for (const Content::Item& item : editor->GetItems())
        types.push_back(item.type);
    EXPECT_EQ(types, (std::vector<int>{6, 21, 22}));
    ASSERT_NE(editor->GetItems()[2].note, nullptr);
    EXPECT_EQ(std::string(editor->GetItems()[2].note->GetText()), "hear");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@video_open_fail"});
    ASSERT_EQ(editor->GetAttachments().size(), 1u);
    EXPECT_EQ(editor->GetAttachments()[0]->GetDocumentCount(), 1);
    // Entries dropped on opening must not count as a change by the user, so the comparison cannot
    // be against the text the record came with.
    editor->Back();
    harness.step();
    EXPECT_NE(running()->getUserObject(), editor) << "unchanged since it opened: back leaves at once";
}

TEST_F(OfficialDocEditor, AFileIsAttachedOnceAndARowRemovesIt) {
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Attach(attachment.c_str(), "plan.pdf"));
    EXPECT_FALSE(editor->Attach(attachment.c_str(), "plan.pdf")) << "the same file twice";
    EXPECT_FALSE(editor->Attach(attachment.c_str(), nullptr));
    const std::string longName(4096, 'n');
    const std::string other = (harness.home().dataRoot() / "other.pdf").string();
    std::ofstream(other) << "pdf";
    // The escape ends at the dot, which is not a hex digit, so the name holds one control
    // character followed by ".pdf".
    const bool added = editor->Attach(other.c_str(), (longName + "\x01.pdf").c_str());
    EXPECT_EQ(editor->GetAttachments().size(), added ? 2u : 1u) << "a long odd name is refused or kept once";
    CLCBase* remove = editor->GetAttachPanel()->FindByName("Button_24_0");
    ASSERT_NE(remove, nullptr);
    // The long name may have been refused or kept, so the removal is checked against the count at
    // this point and not against a fixed number.
    const size_t before = editor->GetAttachments().size();
    remove->event.Fire(2001, remove, nullptr);
    EXPECT_EQ(editor->GetAttachments().size(), before - 1);
}

TEST_F(OfficialDocEditor, TheAddMenuAppendsEachKindWithItsNoteAndTextItemsOfferDeleteAndColours) {
    vqOfficialDocEditScene* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    CLCBase* addButton = nullptr;
    for (CLCBase* row : vqtest::ListRows(editor->GetList()->listView))
        if (CLCBase* found = row->FindByName("Button_40_0"))
            addButton = found;
    ASSERT_NE(addButton, nullptr);
    // The menu's entries in order: headline, voice, video, picture strip, pictures, picture with voice, text.
    const std::vector<int> menuTypes = {6, 22, 30, 24, 21, 23, 10};
    // Each entry is tapped in a freshly opened menu and must append exactly one item, which is why
    // the expected size is i + 1.
    for (size_t i = 0; i < menuTypes.size(); ++i) {
        click(addButton);
        vqBottomPopupLayer* menu = sheetOn(editor);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetItemButtons().size(), menuTypes.size());
        click(menu->GetItemButtons()[i]);
        harness.step();
        ASSERT_EQ(editor->GetItems().size(), i + 1);
        EXPECT_EQ(editor->GetItems().back().type, menuTypes[i]) << "entry " << i;
    }
    // The event deletes the item, so the front one is fetched anew each time and its control is
    // not used after the call. The loop ends only because each event removes an item.
    while (!editor->GetItems().empty()) {
        CLCBase* first = editor->GetItems().front().control;
        first->event.Fire(CLCBase::kEvent1001, first, nullptr);
    }
    ASSERT_TRUE(editor->AddItem(2));

    struct Case {
        int menuId;
        int type;
        bool noted;
    };
    // AddItem() takes menu ids, which are neither the positions in the menu nor the item types: 0
    // gives body text of type 10, 3 gives pictures of type 21 and 5 gives video of type 30. The
    // voice item added above is item 0, so row i of this table is item i + 1.
    const std::vector<Case> cases = {{6, 6, false}, {0, 10, false}, {3, 21, true}, {5, 30, true}};
    for (const Case& c : cases)
        ASSERT_TRUE(editor->AddItem(c.menuId));
    const std::vector<Content::Item>& items = editor->GetItems();
    ASSERT_EQ(items.size(), cases.size() + 1);
    EXPECT_EQ(items[0].type, Content::kVoice) << "the tapped menu entry";
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(items[i + 1].type, cases[i].type);
        EXPECT_EQ(items[i + 1].note != nullptr, cases[i].noted);
    }
    // In the list each item stands right after the one before it, its note beneath it.
    std::vector<CLCBase*> shown = vqtest::ListRows(editor->GetList()->listView);
    // A control that is not in the list gives the number of rows, one past the last position.
    const auto at = [&](CLCBase* node) {
        return std::find(shown.begin(), shown.end(), node) - shown.begin();
    };
    EXPECT_EQ(at(items[3].note), at(items[3].control) + 1);
    EXPECT_EQ(at(items[4].control), at(items[3].note) + 1);

    struct TextCase {
        size_t item;
        size_t entries;
    };
    // Item 1 is the headline, whose sheet can only delete. Item 2 is the body text, whose sheet
    // adds five colours to that.
    for (const TextCase& c : {TextCase{1, 1}, TextCase{2, 6}}) {
        editor->GetItems()[c.item].control->event.Fire(CLCBase::kEventClick,
                                                       editor->GetItems()[c.item].control, nullptr);
        harness.step();
        vqBottomPopupLayer* sheet = sheetOn(editor);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetItemButtons().size(), c.entries) << "delete, and for body text the five colours";
        if (c.entries == 6) {
            // Entry 0 is delete, so 5 is the last colour.
            click(sheet->GetItemButtons()[5]);
            EXPECT_EQ(static_cast<CLCEdit*>(editor->GetItems()[2].control)->textColor.r, 255);
        } else {
            // The headline must stay for the checks below, so its sheet is taken away without
            // tapping delete. Left in place, it would be the first one sheetOn() finds in the next
            // round.
            sheet->removeFromParent();
        }
    }
    CLCBase* pictures = editor->GetItems()[3].control;
    // Both pointers are taken before the item is deleted. Afterwards the note is only looked up by
    // address, since it may no longer exist.
    CLCEdit* note = editor->GetItems()[3].note;
    pictures->event.Fire(CLCBase::kEvent1001, pictures, nullptr);
    harness.step();
    shown = vqtest::ListRows(editor->GetList()->listView);
    EXPECT_EQ(editor->GetItems().size(), cases.size());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), note), shown.end()) << "the note goes with its item";
}

}  // namespace
