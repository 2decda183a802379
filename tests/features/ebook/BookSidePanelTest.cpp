/*
 * Builds books from JSON text with chapters and dictation marks, opens the contents or the
 * dictation panel and taps its rows to see which page shows or which dictation opens. Both panels
 * are of one class and share the view's single panel slot, so one must close before another can
 * open. An open dictation panel also sets a bit in the scene's tool mask, and the cases check that
 * it is cleared again. Calls to the classroom tools are recorded as text, so the recorder has to
 * be registered before the tap that should reach it.
 */
#include "app/public/vqClassroomToolServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/view/CBookSidePanel.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/ScopedService.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ebooktest::Page;

// Pages numbered from 1; the page numbers given carry a dictation mark of that many words.
std::string Pages(int count, const std::vector<std::pair<int, int>>& marks = {}) {
    // For example, Pages(3, {{2, 1}}) gives three pages, of which the second has one mark with the
    // single word w0.
    std::string pages = "[";
    for (int i = 1; i <= count; ++i) {
        std::string fixrsc;
        for (const auto& [page, words] : marks) {
            // The list is searched for every page, so its order does not matter, and a page named
            // twice gets two marks joined by a comma.
            if (page != i)
                continue;
            std::string list;
            // Numbering restarts at w0 in each mark, so w1 occurs only in marks of two or more
            // words. The dictation case relies on that to tell marks apart.
            for (int w = 0; w < words; ++w)
                list += std::string(w ? "," : "") + R"({"words":"w)" + std::to_string(w) +
                        R"(","voice":"v.mp3","d":900})";
            fixrsc += std::string(fixrsc.empty() ? "" : ",") + R"({"type":4,"ptlist":[5000,5000],"list":[)" +
                      list + "]}";
        }
        pages += (i > 1 ? "," : "") + Page(i, fixrsc);
    }
    return pages + "]";
}

// Two units, the first with two lessons; the preface has no page label, so it is listed but not tapped.
constexpr const char* kChapters = R"([
    {"index_id":3,"name":"Preface"},
    {"index_id":1,"name":"Unit 1","page":"1","sub":[
        {"index_id":11,"name":"Lesson 1","page":"2"},
        {"index_id":12,"name":"Lesson 2","page":"4"}]},
    {"index_id":2,"name":"Unit 2","page":"5"}])";

// The note on a row: its text and whether it stands wholly inside the panel.
struct Note {
    // The defaults describe a row without a note, so a missing note fails both the text check and
    // the inside check.
    std::string text;
    bool inside = false;
};
Note NoteOf(CBookSidePanel* panel, CLCText* row) {
    // A missing row, and a node without children, both give null here, and the loop condition then
    // skips the search.
    cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i));
        // The row's own title is a label too. The first other label among the children is taken as
        // the note.
        if (!label || label == row->GetLabel())
            continue;
        const cocos2d::CCSize size = label->getContentSize();
        // The label sits inside the row, so both ends go through world space into the panel's
        // space. Only the horizontal extent is compared.
        const cocos2d::CCPoint left =
            panel->GetPanel()->convertToNodeSpace(label->convertToWorldSpace(cocos2d::CCPointZero));
        const cocos2d::CCPoint right = panel->GetPanel()->convertToNodeSpace(
            label->convertToWorldSpace(cocos2d::CCPoint(size.width, 0)));
        return {label->getString(), left.x >= 0 && right.x <= panel->GetPanel()->getContentSize().width};
    }
    return {};
}

using ebooktest::ShownMessage;

class BookDirectory : public ebooktest::EbookScreen {
protected:
    CBookSidePanel* openPanel(CClassBookScene* scene, int command) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a panel.
        EXPECT_TRUE(scene->DoCommand(command));
        // The tenth of a second on top lets the slide finish, so the rows stand in their final
        // places before a case taps or measures them.
        harness.advance(CBottomListView::kSlideSeconds + 0.1f);
        return scene->GetBookView()->GetPanel();
    }
    CBookSidePanel* openDirectory(CClassBookScene* scene) {
        return openPanel(scene, CClassBookScene::kDirectory);
    }
};

using DictationPanel = BookDirectory;

TEST_F(BookDirectory, ListsTheChaptersInTreeOrderAndATappedOneShowsItsFirstPage) {
    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    // Start on the last page, so that ending at index 3 can only come from the tapped row.
    scene->GetBookView()->GoToPage(5);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    // The value of a row is its chapter's page number. Tree order puts the lessons on 2 and 4
    // between the units on 1 and 5.
    EXPECT_EQ((std::vector<int>{1, 2, 4, 5}), panel->RowValues()) << "the preface has no page to go to";
    ASSERT_NE(nullptr, panel->RowOf(4));
    // The two leading spaces indent a lesson one level below its unit.
    EXPECT_EQ("  Lesson 2", panel->RowOf(4)->text);
    EXPECT_LT(panel->RowOf(4)->fontSize, panel->RowOf(5)->fontSize) << "lessons are smaller than units";
    const Note label = NoteOf(panel, panel->RowOf(4));
    EXPECT_EQ("4", label.text) << "the chapter's page label";
    EXPECT_TRUE(label.inside) << "the label stands inside the panel";

    tap(panel->RowOf(4));
    // The tap has closed the panel, so the old pointer must not be used from here on.
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel());
    EXPECT_EQ(3, scene->GetBookView()->CurrentPageIndex()) << "page number 4 is the fourth page";
}

TEST_F(BookDirectory, AChapterWhosePageTheBookLacksKeepsThePanelAndThePage) {
    CClassBookScene* scene = open(book(Pages(3), kChapters));
    ASSERT_NE(nullptr, scene);
    scene->GetBookView()->GoToPage(1);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    // The chapters name page 5 but the book has three pages. The row is still listed, and tapping
    // it must neither close the panel nor turn the page.
    tap(panel->RowOf(5));
    EXPECT_EQ(panel, scene->GetBookView()->GetPanel());
    EXPECT_EQ(1, scene->GetBookView()->CurrentPageIndex());
}

TEST_F(BookDirectory, IsRefusedWithoutChaptersOrWhileOpenAndClosesByItsRowOrATapBeside) {
    CClassBookScene* plain = open(book(Pages(2)));
    ASSERT_NE(nullptr, plain);
    // Asked of the view directly, because the result tells whether a panel was opened.
    EXPECT_FALSE(plain->GetBookView()->ShowDirectory());
    EXPECT_EQ(nullptr, plain->GetBookView()->GetPanel());

    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(scene->GetBookView()->ShowDirectory()) << "one panel at a time";
    ASSERT_NE(nullptr, panel->GetCloseIcon());
    tap(panel->GetCloseIcon());
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel());

    // The earlier panel is gone, so the pointer has to be replaced before it is used again.
    panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    const cocos2d::CCSize win = harness.director().getWinSize();
    // Tapped by window position, as there is no node to aim at: 80% across and halfway up lies
    // outside the panel.
    harness.tap(cocos2d::CCPoint(win.width * 0.8f, win.height / 2));
    harness.step();
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel()) << "a tap beside the panel closes it";
    // A slot still counted as taken would refuse here, just as the second panel was refused above.
    EXPECT_TRUE(scene->GetBookView()->ShowDirectory()) << "and it opens again";
}

TEST_F(BookDirectory, TheResourceBarAndTheClipPutTheOpenPanelAwayAndFreeThePages) {
    for (int command : {CClassBookScene::kResources, CClassBookScene::kFocus}) {
        for (int panel : {CClassBookScene::kDirectory, CClassBookScene::kDictation}) {
            // Each of the four pairs gets a new book, so no state is carried from one to the next.
            // The book needs both a mark and chapters, or one of the panels would not open.
            CClassBookScene* scene = open(book(Pages(6, {{2, 1}}), kChapters));
            ASSERT_NE(nullptr, scene);
            ASSERT_NE(nullptr, openPanel(scene, panel)) << panel;
            EXPECT_TRUE(scene->DoCommand(command));
            EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel()) << command << " over " << panel;
            // If this bit stayed set after the panel had gone, the pages would remain blocked with
            // nothing on screen to close.
            EXPECT_EQ(0, scene->GetToolMask() & CClassBookScene::kKeysBlocked)
                << command << " over " << panel;
        }
    }
}

TEST_F(BookDirectory, TheSideBarOffersTheContents) {
    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    CBarMenuItemInfo* contents = scene->GetSideBar(false)->FindItem(CClassBookScene::kDirectory);
    ASSERT_NE(nullptr, contents);
    // No time is given for the slide, since only the panel's presence is checked.
    tap(contents->sprite);
    EXPECT_NE(nullptr, scene->GetBookView()->GetPanel());
}

TEST_F(DictationPanel, ListsEachMarkUnderItsUnitAndATappedOneOpensTheDictationOfItsWords) {
    vqtest::RecordingClassroomTools tools;
    // Declared after the recorder, so it is destroyed first and the recorder outlives its
    // registration.
    vqtest::ScopedService<vqClassroomToolServices> registered{tools};
    CClassBookScene* scene = open(book(Pages(6, {{2, 3}, {4, 1}, {5, 2}}), kChapters));
    ASSERT_NE(nullptr, scene);
    CBookSidePanel* panel = openPanel(scene, CClassBookScene::kDictation);
    ASSERT_NE(nullptr, panel);
    // Here a row's value is the position of its mark in the list, counted from 0, and not a page
    // number as in the contents.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), panel->RowValues());
    // A mark is named after the chapter its page falls in: page 2 belongs to Lesson 1, and page 5
    // to Unit 2, which has no lessons.
    EXPECT_EQ("  Lesson 1", panel->RowOf(0)->text);
    EXPECT_EQ("  Unit 2", panel->RowOf(2)->text);
    EXPECT_EQ("Words: 2", NoteOf(panel, panel->RowOf(2)).text);
    EXPECT_NE(0, scene->GetToolMask() & CClassBookScene::kKeysBlocked) << "the pages wait while it is open";

    // Row 1 is the mark on page 4, the one with a single word.
    tap(panel->RowOf(1));
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel());
    EXPECT_EQ(0, scene->GetToolMask() & CClassBookScene::kKeysBlocked);
    ASSERT_EQ(1u, tools.calls.size());
    // A find result of 0 means that the recorded call begins with this text.
    EXPECT_EQ(0u, tools.calls[0].find("open dictation {")) << tools.calls[0];
    EXPECT_NE(std::string::npos, tools.calls[0].find(R"("words":"w0")")) << tools.calls[0];
    EXPECT_EQ(std::string::npos, tools.calls[0].find(R"("words":"w1")")) << "the mark of page 4 has one word";
}

TEST_F(DictationPanel, SaysWhyWhenTheDictationCannotOpenOrTheBookHasNoList) {
    CClassBookScene* scene = open(book(Pages(6, {{2, 3}}), kChapters));
    ASSERT_NE(nullptr, scene);
    CBookSidePanel* panel = openPanel(scene, CClassBookScene::kDictation);
    ASSERT_NE(nullptr, panel);
    // No classroom tools are registered in this case, so the tap has nothing to open and must tell
    // the user instead.
    tap(panel->RowOf(0));
    EXPECT_EQ("No dictation tool", ShownMessage());

    CClassBookScene* plain = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, plain);
    // The command counts as handled even though no panel opens. The message explains why, and the
    // page keys must not be left blocked.
    EXPECT_TRUE(plain->DoCommand(CClassBookScene::kDictation));
    EXPECT_EQ(nullptr, plain->GetBookView()->GetPanel());
    EXPECT_EQ(0, plain->GetToolMask() & CClassBookScene::kKeysBlocked);
    EXPECT_EQ("No list", ShownMessage());
}

TEST_F(DictationPanel, AMarkStandsOnItsPageAndATapOnItOpensItsDictation) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> registered{tools};
    // The rectangle runs from 0.2 to 0.4 across and from 0.3 to 0.5 down, in ten-thousandths of
    // the page. Its centre is 0.3 across and 0.4 down, which is 0.6 up from the bottom.
    const std::string mark =
        R"({"type":4,"ptlist":[2000,3000,4000,5000],"list":[{"words":"rain","voice":"r.mp3","d":800}]})";
    CClassBookScene* scene = open(book("[" + Page(1, mark) + "]"));
    ASSERT_NE(nullptr, scene);
    CLCBookPage* page = scene->GetBookView()->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(1u, page->GetMarks().size());
    cocos2d::CCNode* icon = page->GetMarks()[0];
    const cocos2d::CCSize size = page->getContentSize();
    EXPECT_FLOAT_EQ(0.3f * size.width, icon->getPositionX()) << "the centre of its rectangle";
    EXPECT_FLOAT_EQ(0.6f * size.height, icon->getPositionY()) << "measured from the page's top";

    // Counted from the top this is 0.8 down, well outside the mark's rectangle.
    harness.tap(page->convertToWorldSpace(cocos2d::CCPoint(0.8f * size.width, 0.2f * size.height)));
    // Time passes before the check, so a call made with some delay would be caught as well.
    harness.advance(1);
    EXPECT_TRUE(tools.calls.empty()) << "the page beside the mark opens nothing";
    tap(icon);
    harness.advance(1);
    ASSERT_EQ(1u, tools.calls.size());
    EXPECT_NE(std::string::npos, tools.calls[0].find(R"("words":"rain")")) << tools.calls[0];
}

}  // namespace
