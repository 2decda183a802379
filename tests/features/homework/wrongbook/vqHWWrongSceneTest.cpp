/*
 * Drives the wrong-question book through its modes against the loopback service and checks both
 * the requests it sends and the cells, labels and buttons it shows. Each test sets replies or
 * saved filters, opens a book and then acts through the scene's own entry points, such as
 * TouchTab(), OnListEvent() and ToggleQuestion(). Steps that send a request are followed by
 * settle() before the outcome is read. The tests cover filters, ticking and publishing, correct
 * rates, student sorting, mastery marks and the read-only view of a pupil's book.
 */
#include "WrongBookFixture.h"

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/common/vqStudentObject.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "features/homework/wrongbook/vqWrongObject.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wrongbook {
namespace {

using Kind = vqWrongCellData::Kind;

// The publishing test needs this just for its address, to check that the editor receives the same
// notifier that the book was opened with.
class PublishTarget : public vqEditorNotifier {
public:
    bool OnEditorChanged(int, vqFlipClassItem*) override { return true; }
};

class WrongScene : public WrongBookFixture {};

TEST_F(WrongScene, OpenersAndModesShowTheirTabAndAskTheirLists) {
    struct Case {
        int mode;
        bool readOnly;
        int tab;
        const char* listPath;
        const char* otherPath;
    };
    const Case cases[] = {
        {vqHWWrongScene::kCheckMode, false, vqHWWrongScene::kQuestionsTab, kClassItems, kPupilItems},
        {vqHWWrongScene::kListMode, true, vqHWWrongScene::kPublishTab, kClassItems, kPupilItems},
        {vqHWWrongScene::kStudentMode, false, 0, kPupilItems, kClassItems},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    for (const Case& c : cases) {
        // The server keeps every request since the start, so the number seen so far is noted and
        // cut off below, leaving the requests of this case.
        const size_t seen = server.requests().size();
        vqHWWrongScene* book = open(c.mode, c.readOnly);
        std::vector<vqtest::RecordedRequest> sent = server.requests();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(seen));
        const auto count = [&sent](const char* path) {
            return std::count_if(sent.begin(), sent.end(), [path](const auto& r) { return r.path == path; });
        };
        ASSERT_NE(book, nullptr) << c.mode;
        EXPECT_EQ(book->GetCurrentTab(), c.tab) << c.mode;
        EXPECT_EQ(count(kCourses), 1) << c.mode;
        EXPECT_EQ(requestsTo(kCourses).back().queryValue("class_id"), "601");
        EXPECT_EQ(count(c.listPath), 1) << c.mode;
        EXPECT_EQ(count(c.otherPath), 0) << c.mode;
        EXPECT_EQ(count(kStudents), 0) << c.mode;
        // The selection bar may exist in other modes too; being attached to a parent is what marks
        // it as shown, and that is expected in list mode alone.
        if (CLCBase* bar = book->GetSelectionBar()) {
            EXPECT_EQ(bar->getParent() != nullptr, c.mode == vqHWWrongScene::kListMode);
        }
        // Each book is closed so that the next case opens from the same scene below.
        close();
    }
    // 3 is outside the known modes, so no scene is made.
    EXPECT_EQ(vqHWWrongScene::create(3, false), nullptr);
}

TEST_F(WrongScene, FirstUseFiltersAndTheirRequestFields) {
    ASSERT_NO_FATAL_FAILURE(start());
    open(vqHWWrongScene::kListMode, true);
    ASSERT_EQ(requestsTo(kClassItems).size(), 1u);
    const vqtest::RecordedRequest request = requestsTo(kClassItems)[0];
    EXPECT_EQ(request.formValue("cls"), "601");
    // -1 stands for all subjects, the first option of the subject filter.
    EXPECT_EQ(request.formValue("course"), "-1");
    // The default correct-rate option is index 2, which is sent as 40; the test of saved filters
    // shows index 4 being sent as 80.
    EXPECT_EQ(request.formValue("max_rate"), "40");
    EXPECT_EQ(request.formValue("page"), "1");
    // Days are sent as year, month and day digits, so comparing them as numbers follows the
    // calendar even over a new year: 20231228 is less than 20240104.
    EXPECT_EQ(request.formValue("page_size"), "10");
    // The last 7 days end today or later.
    EXPECT_LT(std::stoll(request.formValue("begin_day")), std::stoll(request.formValue("end_day")));
    EXPECT_GT(std::stoll(request.formValue("begin_day")), 20000101);
    // A second book is opened above the first. open() waits for the replies, so the course names
    // have reached the filter bar by the time its options are read.
    CGradeMenubar* bar = open(vqHWWrongScene::kListMode, true)->GetFilterBar();
    EXPECT_EQ(bar->GetItemOptions(vqHWWrongScene::kSubjectItem),
              (std::vector<std::string>{"All subjects", "Maths", "English"}));
}

TEST_F(WrongScene, SavedFiltersAreShownSentAndWrittenBackOnClose) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The filters must be in the document before open(), since the book's first request already
    // uses them. 9 and 7 are out of range on purpose.
    ASSERT_TRUE(userSettings.parse(
        R"({"WrongTopicFilters":{"DateFilter":4,"SubjectFilter":2,"WrongFilter":7,"CorrectFilter":9}})"));
    vqHWWrongScene* book = open(vqHWWrongScene::kListMode, true);
    ASSERT_NE(book, nullptr);
    CGradeMenubar* bar = book->GetFilterBar();
    // The saved 9 is not a valid option, so the default index 2 is selected and max_rate below is
    // 40.
    EXPECT_EQ(bar->GetSelectedIndex(vqHWWrongScene::kThirdItem), 2);
    EXPECT_EQ(bar->GetSelectedIndex(vqHWWrongScene::kSubjectItem), 2);
    ASSERT_EQ(requestsTo(kClassItems).size(), 1u);
    const vqtest::RecordedRequest request = requestsTo(kClassItems)[0];
    EXPECT_EQ(request.formValue("begin_day"), "19700101");
    EXPECT_EQ(request.formValue("end_day"), "29700101");
    // Option 0 is all subjects, so option 2 is the second course of the reply, with id 12.
    EXPECT_EQ(request.formValue("course"), "12");
    EXPECT_EQ(request.formValue("max_rate"), "40");

    EXPECT_TRUE(bar->SelectOption(vqHWWrongScene::kThirdItem, 4));
    settle();
    ASSERT_EQ(requestsTo(kClassItems).size(), 2u);
    EXPECT_EQ(requestsTo(kClassItems)[1].formValue("max_rate"), "80");
    // A changed filter starts the list again from page 1.
    EXPECT_EQ(requestsTo(kClassItems)[1].formValue("page"), "1");
    close();
    // The filters are read after close() because leaving the book is what writes them back.
    vqJson* saved = userSettings.getObject("WrongTopicFilters", false);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getInt("CorrectFilter", -1), 4);
    EXPECT_EQ(saved->getInt("DateFilter", -1), 4);
    // The out-of-range 7 is written back as 0, not kept as it was read.
    EXPECT_EQ(saved->getInt("WrongFilter", -1), 0);
    EXPECT_GE(settingsDocs.userSaves, 1);
}

TEST_F(WrongScene, TheBackKeyLeavesEachModeAsTheCloseButtonDoes) {
    ASSERT_NO_FATAL_FAILURE(start());
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // The scene that runs before any book is open is the one each back key has to return to.
    cocos2d::CCScene* below = director->getRunningScene();
    for (int mode : {vqHWWrongScene::kCheckMode, vqHWWrongScene::kListMode, vqHWWrongScene::kStudentMode}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(open(mode, false), nullptr);
        harness.backKey();
        harness.steps(2);
        EXPECT_EQ(director->getRunningScene(), below);
    }
}

TEST_F(WrongScene, FiltersOfTheWrongTypesGiveTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Three kinds of bad value are covered: a string, an array and a negative number.
    ASSERT_TRUE(userSettings.parse(
        R"({"WrongTopicFilters":{"DateFilter":"x","CorrectFilter":[1],"WrongFilter":-3}})"));
    vqHWWrongScene* book = open(vqHWWrongScene::kStudentMode, false);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetFilters().dateFilter, 0);
    // The default here is 2, not 0, so a plain fall back to zero would fail.
    EXPECT_EQ(book->GetFilters().correctFilter, 2);
    ASSERT_EQ(requestsTo(kPupilItems).size(), 1u);
    // The bad WrongFilter of -3 leads to the default request for master_state 1.
    EXPECT_EQ(requestsTo(kPupilItems)[0].queryValue("master_state"), "1");
    EXPECT_EQ(requestsTo(kPupilItems)[0].queryValue("stuid"), "2001");
    EXPECT_EQ(requestsTo(kPupilItems)[0].queryValue("page_size"), "10");
}

// The teacher ticks three questions on two pages and publishes them as one online item.
TEST_F(WrongScene, TickedQuestionsOfTwoPagesArePublishedInListOrder) {
    classPages[1] = Questions({"a1", "a2", "a3"});
    classPages[2] = Questions({"b1", "b2"});
    ASSERT_NO_FATAL_FAILURE(start());
    PublishTarget target;
    vqHWWrongScene* book = open(vqHWWrongScene::kListMode, true, &target);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(kinds(book),
              (std::vector<int>{Kind::kSpacer, Kind::kQuestion, Kind::kQuestion, Kind::kQuestion}));
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle();
    ASSERT_EQ(requestsTo(kClassItems).size(), 2u);
    EXPECT_EQ(requestsTo(kClassItems)[1].formValue("page"), "2");
    // The second page is added below the first one and brings its own spacer.
    EXPECT_EQ(kinds(book), (std::vector<int>{Kind::kSpacer, Kind::kQuestion, Kind::kQuestion, Kind::kQuestion,
                                             Kind::kSpacer, Kind::kQuestion, Kind::kQuestion}));
    std::vector<vqListViewCellNodeData*> questions = cellsOf(book, Kind::kQuestion);
    ASSERT_EQ(questions.size(), 5u);
    // Numbering runs on over the pages: b2 is second on page 2 and fifth in the list.
    EXPECT_EQ(static_cast<vqWrongObject*>(questions[4]->GetObject())->topic->number, 5);
    // The indexes tick b1, a1 and a2 and then untick a1, which leaves two. b1 is ticked before a2
    // so that the order of ticking differs from the list order.
    for (int index : {3, 0, 1, 0}) {
        // A cell has a node only once the list has made one, so it is scrolled into view and given
        // two frames before it is toggled.
        book->GetList()->listView->EnsureCellVisible(questions[index]);
        harness.steps(2);
        ASSERT_NE(nodeOf(questions[index]), nullptr) << index;
        book->ToggleQuestion(nodeOf(questions[index]));
    }
    EXPECT_EQ(book->GetSelectedCount(), 2);
    book->GetList()->listView->EnsureCellVisible(questions[4]);
    harness.steps(2);
    book->ToggleQuestion(nodeOf(questions[4]));
    EXPECT_EQ(textOf(book->GetSelectionBar(), "Label_19_0_0"), "3 chosen");
    book->OnPublishClicked();
    harness.steps(2);
    // The registered editors object records the call, so the homework can be inspected without a
    // real editor screen.
    ASSERT_EQ(editors.types, std::vector<int>{vqHomework::kFlipClass});
    EXPECT_EQ(editors.notifiers[0], &target);
    auto* homework = dynamic_cast<vqHomeworkFlipClass*>(editors.homeworks[0]);
    ASSERT_NE(homework, nullptr);
    ASSERT_EQ(homework->getSubItems().size(), 1u);
    vqFlipClassItem* item = homework->getSubItems()[0];
    EXPECT_EQ(item->type, vqFlipClassItem::kOnlineItem);
    std::vector<std::string> md5s;
    for (vqTopicObject* question : item->items) {
        // Notices inside the published item are not questions and are left out of the comparison.
        if (question->GetItemType() != vqTopicObject::kNotice)
            md5s.push_back(question->itemMd5);
    }
    // The ticks came as b1, a2, b2, yet the questions are published in list order.
    EXPECT_EQ(md5s, (std::vector<std::string>{"a2", "b1", "b2"}));
}

TEST_F(WrongScene, SelectedCountStaysAtZeroAndResetsWithTheList) {
    classPages[1] = Questions({"a1"});
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWWrongScene* book = open(vqHWWrongScene::kListMode, true);
    std::vector<vqListViewCellNodeData*> questions = cellsOf(book, Kind::kQuestion);
    ASSERT_EQ(questions.size(), 1u);
    ASSERT_NE(nodeOf(questions[0]), nullptr);
    book->ToggleQuestion(nodeOf(questions[0]));
    EXPECT_EQ(book->GetSelectedCount(), 1);
    // A reload after a filter change lists no ticked question.
    EXPECT_TRUE(book->GetFilterBar()->SelectOption(vqHWWrongScene::kDateItem, 4));
    // The count is checked before settle() as well: it has to drop when the reload starts, not
    // when the reply arrives.
    EXPECT_EQ(book->GetSelectedCount(), 0);
    settle();
    // The reload lists a1 again, so this also shows that the same question comes back unticked.
    EXPECT_EQ(book->GetSelectedCount(), 0);
    EXPECT_EQ(textOf(book->GetSelectionBar(), "Label_19_0_0"), "0 chosen");
}

TEST_F(WrongScene, ClassQuestionsShowTheirCorrectRate) {
    // r1 has 3 right of 4, giving 75.0%. r2 has no answers at all, so its rate must come out as
    // 0.0% despite the zero total. The third has type 99 and gets no cell, hence two questions
    // below.
    classPages[1] = Question("r1", 3, 1) + "," + Question("r2", 0, 0) + "," + Question("bad", 1, 1, 99);
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWWrongScene* book = open(vqHWWrongScene::kCheckMode, false);
    std::vector<vqListViewCellNodeData*> questions = cellsOf(book, Kind::kQuestion);
    ASSERT_EQ(questions.size(), 2u);
    const char* expected[] = {"Correct:75.0%", "Correct:0.0%"};
    for (size_t i = 0; i < questions.size(); ++i) {
        ASSERT_NE(nodeOf(questions[i]), nullptr);
        EXPECT_TRUE(hasLabel(nodeOf(questions[i]), expected[i])) << expected[i];
    }
}

TEST_F(WrongScene, AnEmptyFirstPageShowsTheEmptyCellAndStopsPaging) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWWrongScene* book = open(vqHWWrongScene::kCheckMode, false);
    EXPECT_EQ(kinds(book), std::vector<int>{Kind::kEmpty});
    book->TouchTab(vqHWWrongScene::kStudentsTab);
    settle();
    // The event is sent while the students tab is shown, and the class list must still have been
    // asked for just once.
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle();
    EXPECT_EQ(requestsTo(kClassItems).size(), 1u);
}

TEST_F(WrongScene, TheStudentsTabListsStudentsByNameThenByRate) {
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
    book->TouchTab(vqHWWrongScene::kStudentsTab);
    settle();
    ASSERT_EQ(requestsTo(kStudents).size(), 1u);
    // The opening order is by name, not the 3, 1, 2 of the reply.
    EXPECT_EQ(rowIds(book), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kinds(book).front(), Kind::kSpacer);
    std::vector<vqListViewCellNodeData*> rows = cellsOf(book, Kind::kStudentRow);
    auto* row = CLCBase::AsControl(nodeOf(rows[0]));
    ASSERT_NE(row, nullptr);
    // Ann has 3 right and 1 wrong: 75.0% of 4 answers.
    EXPECT_EQ(textOf(row, "Label_86_1"), "75.0%");
    EXPECT_EQ(textOf(row, "Label_209_0_0"), "4");
    // Bob has no answers but a master6 of 5. Both of his rates must be 0 rather than the result of
    // a division by zero.
    auto* bob = static_cast<vqStudentObject*>(rows[1]->GetObject());
    EXPECT_EQ(bob->correctRate, 0.0);
    EXPECT_EQ(bob->masteryRate, 0.0);
    // By rate: the tab's first tap sorts ascending.
    book->TouchTab(vqHWWrongScene::kByRate);
    EXPECT_EQ(rowIds(book), (std::vector<int>{2, 3, 1}));
    // A second tap on the same tab turns the order round.
    book->TouchTab(vqHWWrongScene::kByRate);
    EXPECT_EQ(rowIds(book), (std::vector<int>{1, 3, 2}));
    book->TouchTab(vqHWWrongScene::kByName);
    // The first tap on the name tab gives the descending order, the reverse of the one the list
    // opened with, whereas the first tap on the rate tab sorted ascending.
    EXPECT_EQ(rowIds(book), (std::vector<int>{3, 2, 1}));
    // In the students tab the list does not page.
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle();
    EXPECT_EQ(requestsTo(kClassItems).size(), 1u);
}

TEST_F(WrongScene, APupilRevealsTheAnswerAndMarksMastery) {
    // The second entry has type 1 and is expected to get no cell, so one question is listed.
    pupilPages[1] = Question("p1") + "," + Question("notice", 0, 0, 1);
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kPupil)));
    vqHWWrongScene* book = open(vqHWWrongScene::kStudentMode, false);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(kinds(book), (std::vector<int>{Kind::kSpacer, Kind::kQuestion}));
    vqListViewCellNodeData* cell = cellsOf(book, Kind::kQuestion)[0];
    auto* view = CLCBase::AsControl(nodeOf(cell));
    ASSERT_NE(view, nullptr);
    auto* show = dynamic_cast<CLCButton*>(view->FindByName("Button_128"));
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isVisible());
    // The height is kept because showing the answer may make the cell taller but must not shrink
    // it.
    const float before = view->getContentSize().height;
    click(show);
    EXPECT_FALSE(show->isVisible());
    auto* answer = dynamic_cast<CLCText*>(view->FindByName("Label_96_0_1_0"));
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_GE(view->getContentSize().height, before);

    auto* mastered = dynamic_cast<CLCCheckButton*>(view->FindByName("CheckBox_74"));
    auto* notMastered = dynamic_cast<CLCCheckButton*>(view->FindByName("CheckBox_74_0"));
    ASSERT_TRUE(mastered && notMastered);
    EXPECT_TRUE(notMastered->checked);
    // The call passes just the box and the new state, so the scene has to work out the question
    // itself; hw_id and item_md5 below check that it found the right one.
    book->UpdateMasterState(mastered, true);
    settle();
    ASSERT_EQ(requestsTo(kMastery).size(), 1u);
    const vqtest::RecordedRequest request = requestsTo(kMastery)[0];
    EXPECT_EQ(request.queryValue("hw_id"), "hw-p1");
    EXPECT_EQ(request.queryValue("item_md5"), "p1");
    EXPECT_EQ(request.queryValue("user_id"), "2001");
    // Mastered is sent as 2 and not mastered as 1.
    EXPECT_EQ(request.queryValue("master_state"), "2");
    EXPECT_TRUE(mastered->checked);
    EXPECT_FALSE(notMastered->checked);

    // A refused update shows the unchanged state again.
    masteryReply = R"({"result":1,"msg":"no"})";
    // The route reads masteryReply anew for this request, so the same path now answers with a
    // failure.
    book->UpdateMasterState(notMastered, false);
    settle();
    EXPECT_EQ(requestsTo(kMastery).back().queryValue("master_state"), "1");
    // The request for state 1 was sent but refused, so the boxes must still show what the service
    // last accepted.
    EXPECT_TRUE(mastered->checked);
    EXPECT_FALSE(notMastered->checked);
}

TEST_F(WrongScene, ATeacherSeesAPupilsBookReadOnlyWithItsSummary) {
    pupilPages[1] = Question("p1");
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWWrongScene* book = open(vqHWWrongScene::kStudentMode, true);
    ASSERT_NE(book, nullptr);
    // The first spacer and student row form the summary, which a pupil's own book does not have;
    // the questions follow after a spacer of their own.
    EXPECT_EQ(kinds(book),
              (std::vector<int>{Kind::kSpacer, Kind::kStudentRow, Kind::kSpacer, Kind::kQuestion}));
    auto* summary = CLCBase::AsControl(nodeOf(cellsOf(book, Kind::kStudentRow)[0]));
    ASSERT_NE(summary, nullptr);
    // Both values come from the totals in the reply, 2 right of 8, and not from the one listed
    // question, whose own counts are 1 and 3.
    EXPECT_EQ(textOf(summary, "Label_86_1"), "25.0%");
    EXPECT_EQ(textOf(summary, "Label_209_0_0"), "8");
    auto* view = CLCBase::AsControl(nodeOf(cellsOf(book, Kind::kQuestion)[0]));
    ASSERT_NE(view, nullptr);
    // The controls must be gone from the cell, not just invisible, because FindByName() still
    // finds hidden ones, such as the answer button after its click in the pupil test.
    for (const char* hidden : {"Button_128", "CheckBox_74", "CheckBox_74_0", "Panel_85_0"})
        EXPECT_EQ(view->FindByName(hidden), nullptr) << hidden;
}

}  // namespace
}  // namespace wrongbook
