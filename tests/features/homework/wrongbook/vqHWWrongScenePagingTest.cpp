/*
 * Checks what the wrong-question book keeps when its list is asked for more or shown again. The
 * paging tests serve page 1 only, send the list's show-next event by hand and compare the cell
 * kinds before and after. The request count is checked as well, since unchanged cells alone would
 * not prove that a second page was asked for. The last test does the same for the sort order of
 * the students tab.
 */
#include "WrongBookFixture.h"

#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

namespace wrongbook {
namespace {

using Kind = vqWrongCellData::Kind;

class WrongBookPaging : public WrongBookFixture {};

// Only an empty first page says the book is empty; an empty later page keeps what the earlier ones showed.
TEST_F(WrongBookPaging, AnEmptyLaterPageOfTheClassKeepsTheQuestionsAndAddsNoEmptyCell) {
    // Page 2 has no entry, so the service answers it with an empty array.
    classPages[1] = Questions({"a1", "a2"});
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWWrongScene* book = open(vqHWWrongScene::kListMode, true);
    ASSERT_NE(book, nullptr);
    const std::vector<int> shown = {Kind::kSpacer, Kind::kQuestion, Kind::kQuestion};
    ASSERT_EQ(kinds(book), shown);
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle();
    ASSERT_EQ(requestsTo(kClassItems).size(), 2u);
    EXPECT_EQ(kinds(book), shown);
}

TEST_F(WrongBookPaging, AnEmptyLaterPageOfAPupilKeepsTheQuestionsAndAnEmptyFirstOneSaysSo) {
    pupilPages[1] = Question("p1");
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kPupil)));
    vqHWWrongScene* book = open(vqHWWrongScene::kStudentMode, false);
    ASSERT_NE(book, nullptr);
    const std::vector<int> shown = {Kind::kSpacer, Kind::kQuestion};
    ASSERT_EQ(kinds(book), shown);
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle();
    ASSERT_EQ(requestsTo(kPupilItems).size(), 2u);
    EXPECT_EQ(requestsTo(kPupilItems).back().queryValue("page_index"), "2");
    EXPECT_EQ(kinds(book), shown);

    // With page 1 gone as well, the next book gets an empty first page. It is opened on top of the
    // first book, which stays on the scene stack.
    pupilPages.clear();
    vqHWWrongScene* empty = open(vqHWWrongScene::kStudentMode, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(kinds(empty), std::vector<int>{Kind::kEmpty});
}

// Coming back to the students tab keeps the order the teacher chose there.
TEST_F(WrongBookPaging, TheStudentsTabKeepsItsChosenOrderWhenShownAgain) {
    // The reply order 3, 1, 2 matches neither the name order nor the rate order, so a list that
    // was not sorted would show up.
    students =
        R"({"result":0,"data":{"list_item":[)"
        R"({"user_id":3,"user_name":"Cyd","right_num":1,"wrong_num":3,"indeterminate_num":0,"master6":3},)"
        R"({"user_id":1,"user_name":"Ann","right_num":3,"wrong_num":1,"indeterminate_num":0,"master6":0},)"
        R"({"user_id":2,"user_name":"Bob","right_num":0,"wrong_num":0,"indeterminate_num":0,"master6":5}]}})";
    ASSERT_NO_FATAL_FAILURE(start());
    names.NameArrived(1, false, "Ann");
    names.NameArrived(2, false, "Bob");
    names.NameArrived(3, false, "Cyd");
    vqHWWrongScene* book = open(vqHWWrongScene::kListMode, true);
    ASSERT_NE(book, nullptr);
    book->TouchTab(vqHWWrongScene::kStudentsTab);
    settle();
    book->TouchTab(vqHWWrongScene::kByRate);
    // Ascending by right / (right + wrong): Bob has no answers and counts as 0, Cyd has 1 of 4 and
    // Ann 3 of 4. The order differs from the name order 1, 2, 3, so a fall back to the opening
    // order would fail below.
    const std::vector<int> byRate = {2, 3, 1};
    ASSERT_EQ(rowIds(book), byRate);
    book->TouchTab(vqHWWrongScene::kQuestionsTab);
    settle();
    book->TouchTab(vqHWWrongScene::kStudentsTab);
    settle();
    EXPECT_EQ(rowIds(book), byRate);
}

}  // namespace
}  // namespace wrongbook
