/*
 * Tests the document list: which names and paths it accepts, how it is read from and written to
 * JSON, and how its rows and add button behave while editing. Documents enter through AddDocument,
 * InsertDocument or InitFromJson, and the tests read them back by index or from the saved text.
 * Where a local path may come from depends on the content origin in force, so one test opens a
 * scope for own content and another reads similar content without it. Editing tests put the list
 * under a recording screen, which stores picker calls instead of opening anything.
 */
#include "ui/widgets/content/CLCDocList.h"

#include "base/vqJson.h"
#include "testing/RecordingInsertScreen.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "tests/ui/ContentJson.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;

namespace {

class Vetoes : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        if (id == CLCBase::kEventBuilt)
            return false;
        ids.push_back(id);
        // The answer decides whether the control goes on: with true, the add button's picker is
        // not opened.
        return veto;
    }
    std::vector<int> ids;
    bool veto = false;
};

class DocListTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"lc_doclist_add":"Add"},"MsgStrings":{"error_doctype":"Not this kind"}})");
        // The sizes fix where the tests tap: (32, 32) is the middle of the delete icon and (200,
        // 45) the middle of the add button.
        SavePicture("images/ico/delicon.png", 64, 64);
        SavePicture("images/btn/400_2.png", 400, 90);
    }
    // Without extensions the list sets no limit on the kind, which the JSON tests use.
    CLCDocList* Docs(std::vector<const char*> extensions = {}) {
        CLCDocList* list = CLCDocList::create();
        for (const char* extension : extensions)
            list->AddAllowedExtension(extension);
        list->event.SetHandler(&log, event_selector(Vetoes::OnEvent), nullptr);
        scene->addChild(list);
        return list;
    }
    void CloseBoxes() {
        for (CMsgBox* box : CMsgBox::GetOpenBoxes())
            box->Close();
        // Gives the closing boxes time to go, so that the next case counts its own box and no
        // earlier one.
        harness.advance(0.2f);
    }

    Vetoes log;
};

TEST_F(DocListTest, NamesAreCleanedAndTestedAgainstTheAllowedExtensions) {
    // Forbidden characters each become a space, so "a:b*c?.txt" is stored as "a b c .txt" and a
    // path loses its slashes. The extension is compared without regard to case, but the stored
    // name keeps its spelling.
    struct Case {
        const char* name;
        bool added;
        const char* stored;
    } const cases[] = {
        {"Report.DOCX", true, "Report.DOCX"},
        {"plan.pdf", false, nullptr},
        {"a:b*c?.txt", true, "a b c .txt"},
        {"notes.txt?", false, nullptr},  // cleaned to "notes.txt " whose extension is ".txt "
        {"../../etc/passwd.doc", true, ".. .. etc passwd.doc"},
        {"", false, nullptr},
        {"noextension", false, nullptr},
    };
    int path = 0;
    for (const Case& c : cases) {
        CLCDocList* list = Docs({".doc", ".docx", ".txt"});
        // The path has no extension here, so the accepted cases show that the test is made on the
        // name.
        const bool added = list->AddDocument(true, ("/tmp/d" + std::to_string(++path)).c_str(), c.name);
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(GetOpenMsgBoxCount(), c.added ? 0 : 1) << c.name;
        // The count is tested again because box 0 is read next, and EXPECT_EQ above does not stop
        // the test.
        if (!c.added && GetOpenMsgBoxCount() == 1) {
            EXPECT_EQ(CMsgBox::GetOpenBoxes()[0]->message, "Not this kind");
        }
        if (c.added) {
            EXPECT_EQ(list->GetDocument(0)->name, c.stored);
        }
        CloseBoxes();
    }
}

TEST_F(DocListTest, AFullListOrAKnownPathRefusesSilently) {
    CLCDocList* list = Docs({".doc"});
    list->maxCount = 1;
    ASSERT_TRUE(list->AddDocument(true, "/tmp/a.doc", "a.doc"));
    // The list is full and the kind is wrong, yet no box opens: the count is tested before the
    // extension, so a full list stays silent.
    EXPECT_FALSE(list->AddDocument(true, "/tmp/b.pdf", "b.pdf"));
    EXPECT_FALSE(list->AddDocument(true, "/tmp/c.doc", "c.doc"));
    list->maxCount = 5;
    // Room has been made, so this refusal comes from the path, which matches the stored one when
    // case is ignored.
    EXPECT_FALSE(list->AddDocument(true, "/TMP/A.DOC", "other.doc"));
    EXPECT_EQ(GetOpenMsgBoxCount(), 0);
}

TEST_F(DocListTest, LongNamesAreCutAtACharacterBoundary) {
    std::string name = "a";
    while (name.size() < 1100)
        name += "\xe6\x96\x87";  // one three-byte character
    // After the leading "a" come three-byte characters. 340 of them give 1 + 3 * 340 = 1021 bytes;
    // one more would need 1024, which is over the limit of 1023. The leading byte makes the limit
    // fall inside a character.
    const std::string cleaned = CLCDocList::CleanName(name.c_str());
    EXPECT_LE(cleaned.size(), 1023u);
    EXPECT_EQ(cleaned.size(), 1021u) << "the character across the limit is left out whole";
}

TEST_F(DocListTest, OnlyLocalDocumentsAreDraftsAndOnlyInTheUploadForm) {
    // In force while the JSON is read below; under this origin the entry with a local path is
    // kept.
    CLCContentOriginScope own(vqContentOrigin::Own);
    CLCDocList* list = Docs();
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":51,"doclist":[{"rsc":"/home/u/a.doc","name":"a.doc","draft":true},)"
                                         R"({"rsc":"rsc:77","name":"b.doc"},{"rsc":"","name":"c"},{"name":"d"}]})")
                                       .get(),
                                   500));
    // Four entries go in and two stay: an empty rsc and a missing one are both dropped.
    ASSERT_EQ(list->GetDocumentCount(), 2);
    vqJson saved, upload;
    list->SaveToJson(&saved, nullptr);
    list->SaveToJsonForUpload(&upload, nullptr);
    // The normal form writes draft as false even for the local file, while the upload form below
    // marks that file and leaves the rsc: entry unmarked.
    EXPECT_EQ(ContentText(saved), R"({"type":51,"doclist":[{"rsc":"/home/u/a.doc","name":"a.doc","draft":false},)"
                           R"({"rsc":"rsc:77","name":"b.doc","draft":false}]})");
    EXPECT_EQ(ContentText(upload), R"({"type":51,"doclist":[{"rsc":"/home/u/a.doc","name":"a.doc","draft":true},)"
                            R"({"rsc":"rsc:77","name":"b.doc","draft":false}]})");
    std::unique_ptr<vqJson> made(CLCDocList::MakeDocListJson(list->documents));
    EXPECT_EQ(ContentText(*made), ContentText(upload));
    EXPECT_FALSE(list->AddUploadFiles(nullptr)) << "the local one cannot join a batch here";

    CLCDocList* empty = Docs();
    vqJson parent;
    ASSERT_TRUE(empty->SaveToJson(&parent, "item"));
    // An empty list saves successfully and creates its object, but writes no type into it.
    EXPECT_EQ(parent.getObject("item", false)->indexOf("type", false), -1);
}

TEST_F(DocListTest, OutsideContentHasNoDraftsAndNamesNoLocalFile) {
    CLCDocList* list = Docs();
    ASSERT_TRUE(list->InitFromJson(ParseContent(R"({"type":51,"doclist":[{"rsc":"/home/u/a.doc","name":"a","draft":true},)"
                                         R"({"rsc":"rsc:77","name":"b.doc","draft":true}]})")
                                       .get(),
                                   500));
    // No origin scope is open here, so the entry with a local path is dropped and the draft mark
    // on the remaining one is ignored. Compare the test above, where the same local path is kept.
    ASSERT_EQ(list->GetDocumentCount(), 1);
    EXPECT_EQ(list->GetDocument(0)->flag, 0);
    EXPECT_TRUE(list->AddUploadFiles(nullptr)) << "nothing of it to upload";
}

TEST_F(DocListTest, EditingRowsDeleteQuietlyAndTheAddButtonPicksWhatIsLeft) {
    auto* screen = vqtest::RecordingInsertScreen::create();
    scene->addChild(screen);
    CLCDocList* list = CLCDocList::create();
    list->event.SetHandler(&log, event_selector(Vetoes::OnEvent), nullptr);
    screen->addChild(list);
    list->editable = true;
    // One place of the five stays in use after the deletion below, which is why the picker is
    // later asked for 4.
    list->maxCount = 5;
    list->SetLayoutWidth(800);
    list->AddAllowedExtension(".doc");
    list->AddAllowedExtension(".txt");
    list->AddDocument(true, "/tmp/a.doc", "a.doc");
    list->AddDocument(true, "/tmp/b.doc", "b.doc");
    ASSERT_TRUE(list->Build());
    harness.step();
    // The content: two rows, then the add button; each row's last child is its delete icon.
    auto* content = list->contentNode;
    auto* secondRow = static_cast<cocos2d::CCNode*>(content->getChildren()->objectAtIndex(1));
    auto* icon = static_cast<cocos2d::CCNode*>(secondRow->getChildren()->lastObject());
    harness.tap(icon->convertToWorldSpace(CCPoint(32, 32)));
    harness.step();
    ASSERT_EQ(list->GetDocumentCount(), 1);
    EXPECT_EQ(list->GetDocument(0)->name, "a.doc");
    EXPECT_TRUE(log.ids.empty()) << "deleting fires nothing";

    // The content is fetched again, because the deletion has changed the rows since the earlier
    // pointer was taken.
    auto* button = static_cast<cocos2d::CCNode*>(list->contentNode->getChildren()->lastObject());
    log.veto = true;
    harness.tap(button->convertToWorldSpace(CCPoint(200, 45)));
    harness.step();
    EXPECT_TRUE(screen->actions.empty());
    log.veto = false;
    harness.tap(button->convertToWorldSpace(CCPoint(200, 45)));
    harness.step();
    ASSERT_EQ(screen->actions.size(), 1u);
    EXPECT_EQ(screen->actions[0], vqInsertTargetScene::Action::PickAnyFile);
    // The picker may return as many files as there is room for: 5 - 1 = 4.
    EXPECT_EQ(screen->pickMode, 4);
    EXPECT_EQ(screen->fileFilter, ".doc;.txt") << "the picker offers only the allowed kinds";
    list->InsertDocument("/tmp/c.doc", "c.doc");
    EXPECT_EQ(list->GetDocumentCount(), 2);
}

// Rows edited without delete icons offer the document menu; its delete fires nothing.
TEST_F(DocListTest, EditedRowsWithoutDeleteIconsOfferOpenAndDelete) {
    // With deleteIcons off, a tap on a row opens the menu and remembers the row in touchedRow. The
    // delete entry acts on that remembered row, so the tap has to come before OnRowMenu.
    auto* screen = vqtest::RecordingInsertScreen::create();
    scene->addChild(screen);
    CLCDocList* list = CLCDocList::create();
    list->event.SetHandler(&log, event_selector(Vetoes::OnEvent), nullptr);
    screen->addChild(list);
    list->editable = true;
    list->deleteIcons = false;
    list->SetLayoutWidth(800);
    list->AddDocument(false, "rsc:1.doc", "a.doc");
    list->AddDocument(false, "rsc:2.doc", "b.doc");
    ASSERT_TRUE(list->Build());
    harness.step();
    auto* secondRow = static_cast<cocos2d::CCNode*>(list->contentNode->getChildren()->objectAtIndex(1));
    harness.tap(secondRow->convertToWorldSpace(CCPoint(50, 40)));
    harness.step();
    EXPECT_EQ(screen->delegate, list) << "the menu is the list's";
    EXPECT_EQ(list->touchedRow, secondRow);
    // A bare node with the entry's tag stands in for the menu button, because the handler chooses
    // the action by tag. The first document remaining proves that the second row was the one
    // deleted.
    cocos2d::CCNode* entry = cocos2d::CCNode::create();
    entry->setTag(CLCDocList::kEntryDelete);
    list->OnRowMenu(entry, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_EQ(list->GetDocumentCount(), 1);
    EXPECT_EQ(list->GetDocument(0)->path, "rsc:1.doc");
    EXPECT_TRUE(log.ids.empty()) << "deleting fires nothing";
}

}  // namespace
