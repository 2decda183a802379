/*
 * Drives the textbook app through the demo shell the way a teacher would: sign in, open the app,
 * wait for loading to end, tap, then look at the running scene or the platform's database. The
 * helpers find scenes, header items, book checks and words at the moment of use, because scenes
 * come and go during a test. openFirstFavourite takes the shared path from sign-in to the open
 * class book and leaves the list in favouritesList for later comparison. The range test goes its
 * own way from the same list and follows one scene object across the screens opened from it.
 */
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/range/CBookRangeBase.h"
#include "features/ebook/range/CSetSelectBookRange.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/view/CBookSidePanel.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/vqEbookRegistration.h"
#include "features/ebook/word/CShowWord.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CTouchLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTextbookApp = 1175;

// The electronic textbook against the demo platform: a teacher's favourite books, one opened as the
// class book with its pages and table of contents, a word card from the character service.
class DemoEbook : public vqtest::DemoNoticesShell {
protected:
    // Both lookups are made anew on every call, so their result changes as scenes change; the
    // waits below rely on null meaning that such a scene is not on top yet.
    CBookListScene* list() { return running<CBookListScene>(); }
    CClassBookScene* classBook() { return running<CClassBookScene>(); }
    // Keeps the order of GetBooks, so the comparisons below check the order of the books as well
    // as which ones are listed.
    static std::vector<unsigned long long> ids(CBookListScene* screen) {
        std::vector<unsigned long long> shown;
        for (const CBookInfo* book : screen->GetBooks())
            shown.push_back(book->index_id);
        return shown;
    }
    CPageFixRscWord* wordOn(CBookPageInfo* page, const std::string& text) {
        // Resources of other kinds fail the cast and are passed over. The text must match exactly,
        // the first match wins, and a page without the word gives null.
        for (CPageFixRscBase* rsc : page->GetFixRsc()) {
            auto* word = dynamic_cast<CPageFixRscWord*>(rsc);
            if (word && word->word == text)
                return word;
        }
        return nullptr;
    }

    // Taps the header item of that command.
    void tapHeader(CBookListScene* screen, int item) {
        // The item is found by its command value and not by its place. A match leaves the function
        // through the return, so the failure after the loop is reached just when nothing matched;
        // it is not fatal and the test continues untapped.
        CLCMultiNodeButton* header = screen->GetHeader();
        for (int i = 0; i < header->GetItemCount(); ++i)
            if (header->GetItemValue(i) == item)
                return tapNode(header->GetItem(i));
        ADD_FAILURE() << "no header item " << item;
    }
    void tapCheck(CBookListScene* screen, unsigned long long id) {
        // A row can hold several books, each with a check of its own, so both levels are searched
        // and the row is asked for the check of that book.
        for (CLCBookRow* row : screen->GetRows())
            for (CBookInfo* book : row->GetBooks())
                if (book->index_id == id)
                    return tapNode(row->CheckOf(book));
        ADD_FAILURE() << "book " << id << " is not shown";
    }
    bool listSettled(CBookListScene* screen) {
        // A null screen counts as not settled, which lets a wait poll this while scenes are being
        // exchanged. The list's own flag and the waiting dialog must both be clear.
        return screen && !screen->IsLoading() && !dialogs.waitingShown;
    }
    std::vector<std::string> favourites() {
        std::vector<std::string> ids;
        // Reads the stored rows and not the screen, so a change that reached just the list would
        // be noticed. The sort makes the result independent of the order of insertion; the ids
        // come back as text.
        for (const auto& row : platform.db().select(
                 "SELECT index_id FROM ebook_favorites WHERE user_id = 1002 ORDER BY index_id", {}))
            ids.push_back(row.at(0));
        return ids;
    }

    // Teacher Li's first favourite, English Grade 2, opened from her list as the class book.
    void openFirstFavourite() {
        // A failed ASSERT returns from this helper alone, so the tests call it inside
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        ASSERT_NE(openApp(kTextbookApp), nullptr);
        ASSERT_NE(list(), nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !list()->IsLoading() && !dialogs.waitingShown; }));
        ASSERT_EQ((std::vector<unsigned long long>{901, 902}), ids(list()))
            << "the favourites, without the book that waits for its audit";
        ASSERT_FALSE(list()->GetRows().empty());
        // Kept now, because list() no longer finds this scene once the class book is the running
        // one.
        favouritesList = list();
        // The tap goes to the first child of the first row, not to the row itself, so it depends
        // on the order in which the row adds its children.
        tapNode(static_cast<cocos2d::CCNode*>(list()->GetRows()[0]->getChildren()->objectAtIndex(0)));
        ASSERT_TRUE(harness.stepUntil([&] { return classBook() != nullptr; }))
            << "the book opens once it has loaded";
    }

    // Set by openFirstFavourite and null before that; the fixture does not own the scene.
    CBookListScene* favouritesList = nullptr;
    vqEbookRegistration ebook;
};

TEST_F(DemoEbook, ATeachersFavouriteBookOpensWithItsPagesAndAWordCardFromTheCharacterService) {
    ASSERT_NO_FATAL_FAILURE(openFirstFavourite());
    CBookListScene* first = favouritesList;
    CBookInfo* book = classBook()->GetBook();
    EXPECT_EQ(901u, book->index_id);
    ASSERT_EQ(4u, book->GetPages().size());
    ASSERT_EQ(2u, book->GetChapters().size());
    EXPECT_EQ(2u, book->GetChapters()[0]->children.size());
    EXPECT_TRUE(book->HasChantTranslation());
    // Page indexes count from 0, so the next page command below leads to index 1.
    EXPECT_EQ(0, classBook()->GetBookView()->CurrentPageIndex());

    classBook()->DoCommand(CClassBookScene::kNextPage);
    harness.step();
    vqJson* memory = vqApp::GetShareSettings()->getObject("curpage", false);
    ASSERT_NE(nullptr, memory);
    // The key is "b" followed by the book's index_id. The default of -1 tells a missing entry from
    // a book left on its first page, which would be 0.
    EXPECT_EQ(1, memory->getInt("b901", -1)) << "the page shown last is kept per book";

    // The word is taken from the first page although the book has moved on to the second; the card
    // is opened by a direct call that is given its page, so the page need not be showing.
    CPageFixRscWord* cat = wordOn(book->GetPages()[0], "猫");
    ASSERT_NE(nullptr, cat);
    classBook()->OpenWordCard(book->GetPages()[0], cat);
    CShowWord* card = classBook()->GetWordCard();
    ASSERT_NE(nullptr, card);
    ASSERT_TRUE(harness.stepUntil([&] { return card->IsShown() && !dialogs.waitingShown; }));
    ASSERT_EQ(2u, card->GetReadings().size());
    EXPECT_EQ("máo", card->GetReadings()[1].reading);
    EXPECT_EQ((std::vector<std::string>{"小猫", "花猫", "猫头鹰", "熊猫"}), card->GetExamples());
    // The card lists the words of the page it was opened from, hence the second word beside the
    // one asked for.
    EXPECT_EQ((std::vector<std::string>{"猫", "狗"}), card->GetPageWords());

    tapNode(card->Button(CShowWord::kCloseButton));
    EXPECT_FALSE(card->IsShown());

    // Entering the textbook again shows the list as it was.
    harness.director().popScene();
    harness.step();
    ASSERT_NE(pushApp(kTextbookApp), nullptr);
    // Compares pointers: entering again must bring back the same scene object, not a new list with
    // equal books.
    EXPECT_EQ(first, list());
}

TEST_F(DemoEbook, TheContentsOfTheServersChapterTreeTurnToAUnitAndTheDictationListsTheBooksMark) {
    ASSERT_NO_FATAL_FAILURE(openFirstFavourite());
    CBookView* view = classBook()->GetBookView();
    ASSERT_TRUE(classBook()->DoCommand(CClassBookScene::kDirectory));
    CBookSidePanel* contents = view->GetPanel();
    ASSERT_NE(nullptr, contents);
    // The values are start pages counted from 1: the first unit at 1, its lessons at 1 and 3, the
    // second unit at 4.
    ASSERT_EQ((std::vector<int>{1, 1, 3, 4}), contents->RowValues())
        << "two units, the first with two lessons";
    // Waits slightly longer than the slide takes, so that the panel is at rest when its row is
    // tapped.
    harness.advance(CBottomListView::kSlideSeconds + 0.1f);
    tapNode(contents->RowOf(4));
    EXPECT_EQ(nullptr, view->GetPanel());
    // Page 4 counted from 1 is index 3 counted from 0. Choosing the row has also closed the panel,
    // as the check above shows.
    EXPECT_EQ(3, view->CurrentPageIndex()) << "Unit 2 Animals starts on page 4";

    ASSERT_TRUE(classBook()->DoCommand(CClassBookScene::kDictation));
    ASSERT_NE(nullptr, view->GetPanel());
    // Unlike in the contents, the value is no page: the mark lies on page 3 and its row has the
    // value 0.
    EXPECT_EQ((std::vector<int>{0}), view->GetPanel()->RowValues()) << "the mark on page 3";
    EXPECT_EQ("  Lesson 2", view->GetPanel()->RowOf(0)->text);
}

TEST_F(DemoEbook, ATeacherPicksABookOfARangeForHerFavouritesAndRemovesAnother) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(kTextbookApp), nullptr);
    // Held for the whole test: the later waits compare with it to tell a return to the favourites
    // from another list scene.
    CBookListScene* mine = list();
    ASSERT_TRUE(harness.stepUntil([&] { return listSettled(mine); }));

    // Without a saved range the range screen comes first.
    tapHeader(mine, CBookListScene::kHeaderSelect);
    CSetSelectBookRange* range = running<CSetSelectBookRange>();
    ASSERT_NE(range, nullptr);
    // The choices of each kind arrive on their own, so each call waits for its row to exist and
    // have items before choosing. The row is looked up again on every poll, since it may still be
    // null.
    auto choose = [&](int kind, int id) {
        ASSERT_TRUE(harness.stepUntil([&] {
            CLCSwitchs* row = range->GetChoices(kind);
            return row && row->GetItemCount() > 0 && !dialogs.waitingShown;
        })) << "the choices of kind "
            << kind << " arrive";
        range->Choose(kind, id);
    };
    choose(CBookRangeBase::kStage, 1);
    choose(CBookRangeBase::kSubject, 3);
    choose(CBookRangeBase::kVolume, 2);
    range->OnOk();
    // The favourites and the list of the range are the same type, so being a list scene is not
    // enough: it must also differ from the one the test started on.
    ASSERT_TRUE(harness.stepUntil([&] { return list() != nullptr && list() != mine && listSettled(list()); }))
        << "the books of the range replace the range screen";
    CBookListScene* picking = list();
    EXPECT_EQ((std::vector<unsigned long long>{901, 904}), ids(picking));
    tapCheck(picking, 904);
    tapHeader(picking, CBookListScene::kHeaderSave);
    // The expected size belongs to the wait, because the favourites could be back on top and look
    // settled before their reload has brought the new book.
    ASSERT_TRUE(harness.stepUntil([&] {
        return list() == mine && listSettled(mine) && mine->GetBooks().size() == 3;
    })) << "back on the favourites, reloaded";
    // 902 is not among the books of the range and is still stored, so saving adds the ticked book
    // and leaves the other favourites alone.
    EXPECT_EQ((std::vector<std::string>{"901", "902", "904"}), favourites());

    tapHeader(mine, CBookListScene::kHeaderRemove);
    CBookListScene* removing = list();
    ASSERT_NE(removing, mine);
    // The screen for removing starts with all three favourites; the ticked one is what saving
    // takes away, leaving 901 and 904.
    EXPECT_EQ((std::vector<unsigned long long>{901, 902, 904}), ids(removing));
    tapCheck(removing, 902);
    tapHeader(removing, CBookListScene::kHeaderSave);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return list() == mine && listSettled(mine) && mine->GetBooks().size() == 2; }));
    EXPECT_EQ((std::vector<unsigned long long>{901, 904}), ids(mine));
    EXPECT_EQ((std::vector<std::string>{"901", "904"}), favourites());
}

}  // namespace
