/*
 * Drives the wrong-question books through their real screens and compares what they show with the
 * rows in the platform's database. The fixture's helpers find the book in the running scene and
 * pick the list's cells of one kind; the tests act on these and step the harness until the
 * expected state appears. The first test is one long story whose stages depend on each other:
 * scenes are pushed and popped in matching order, the teacher's session gives way to the pupil's,
 * and records loaded in one stage are used in later ones. The second test compares answer letters
 * in a pupil's own book.
 */
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/wrongbook/vqHWWrongScene.h"
#include "features/homework/wrongbook/vqWrongBookScreens.h"
#include "features/homework/wrongbook/vqWrongCellData.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "features/homework/wrongbook/vqWrongObject.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/CWrongList.h"
#include "features/homework/wrongbook/older/CWrongNew.h"
#include "features/homework/wrongbook/older/CWrongResolve.h"
#include "features/homework/wrongbook/older/vqOlderWrongActions.h"
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "features/homework/wrongbook/older/vqWrongResolveCells.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "app/names/vqDisplayNames.h"
#include "engine/core/CCScene.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "tests/features/homework/wrongbook/KeepingEditorScreens.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "engine/core/ui/Layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using V = vqHWTeacherView;
using Kind = vqWrongCellData::Kind;

// The wrong-question books against the demo platform's seeded school, where class 601 answered six
// questions wrongly over the last weeks: four of them in the last seven days, each 30 % right.
class DemoWrongBook : public vqtest::DemoHomeworkShell {
protected:
    // The scene carries its screen as user object. The result is null when no scene runs or when
    // the one on top belongs to another screen, so callers check it before use.
    vqHWWrongScene* runningBook() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running ? dynamic_cast<vqHWWrongScene*>(running->getUserObject()) : nullptr;
    }
    // Goes through the cell data and not the nodes, so rows outside the visible window count too.
    // The pointers are borrowed from the list and not retained here.
    static std::vector<vqListViewCellNodeData*> cellsOf(vqHWWrongScene* book, int kind) {
        std::vector<vqListViewCellNodeData*> found;
        CListView* list = book->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* data = dynamic_cast<vqWrongCellData*>(list->GetCellAt(i)->GetData());
            if (data && data->kind == kind)
                found.push_back(data);
        }
        return found;
    }
    // Null for missing data, for a cell without info and for a row the list has made no node for.
    static cocos2d::CCNode* nodeOf(vqListViewCellNodeData* data) {
        return data && data->GetCellInfo() ? data->GetCellInfo()->GetNode() : nullptr;
    }

    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
    // Each service object stands before the ScopedService that registers it. Members are destroyed
    // in reverse, so a registration ends before its object does; keep the pairs in this order.
    vqHWTeacherScreens teacherScreens;
    vqtest::ScopedService<vqHomeworkScreens> teacherScreensRegistered{teacherScreens};
    vqWrongBookScreens books;
    vqtest::ScopedService<vqHomeworkWrongBookScreens> booksRegistered{books};
    // Publishing ends up in this object, which keeps the notifier and the homework it is handed;
    // the test reads them back from there.
    wrongbook::KeepingEditorScreens editors;
    vqtest::ScopedService<vqHomeworkAuthoringScreens> editorsRegistered{editors};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

TEST_F(DemoWrongBook,
       ATeacherPublishesTickedQuestionsSeesThePupilsAndAPupilMarksMasteryAndReadsTheOlderBook) {
    ASSERT_TRUE(signInAsHeadTeacher());
    auto* view = openHomeworkPanel<vqHWTeacherView>();
    ASSERT_NE(view, nullptr);
    view->OnStatisticsRowClicked(601);
    harness.steps(2);
    vqHWWrongScene* book = runningBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetMode(), vqHWWrongScene::kListMode);
    // Four, not six: the book opens with the questions of the last seven days.
    ASSERT_TRUE(harness.stepUntil([&] { return cellsOf(book, Kind::kQuestion).size() == 4; }));
    std::vector<std::string> subjects = book->GetFilterBar()->GetItemOptions(vqHWWrongScene::kSubjectItem);
    ASSERT_EQ(subjects.size(), 3u);
    // The first option is left out of the comparison; the other two must be the subjects in this
    // order.
    EXPECT_EQ(std::vector<std::string>(subjects.begin() + 1, subjects.end()),
              (std::vector<std::string>{"Chinese", "Mathematics"}));

    // Two ticked questions become the online item of a new flip class.
    std::vector<vqListViewCellNodeData*> questions = cellsOf(book, Kind::kQuestion);
    std::vector<std::string> ticked;
    // Rows 0 and 2 leave a gap, so publishing the first two rows or the whole list would not pass.
    for (size_t i : {size_t{0}, size_t{2}}) {
        ASSERT_NE(nodeOf(questions[i]), nullptr);
        book->ToggleQuestion(nodeOf(questions[i]));
        // The digest identifies the question across both screens. It is noted in list order, and
        // the comparison below expects the published questions in the same order.
        ticked.push_back(static_cast<vqWrongObject*>(questions[i]->GetObject())->topic->itemMd5);
        EXPECT_DOUBLE_EQ(static_cast<vqWrongObject*>(questions[i]->GetObject())->CorrectRate(), 30.0);
    }
    book->OnPublishClicked();
    harness.steps(2);
    ASSERT_EQ(editors.notifiers.size(), 1u);
    EXPECT_EQ(editors.notifiers[0], view);
    auto* homework = dynamic_cast<vqHomeworkFlipClass*>(editors.homeworks[0]);
    ASSERT_TRUE(homework && homework->getSubItems().size() == 1);
    std::vector<std::string> published;
    for (vqTopicObject* question : homework->getSubItems()[0]->items) {
        // The item list can also hold notice entries, which are no questions and would upset the
        // comparison with the ticked ones.
        if (question->GetItemType() != vqTopicObject::kNotice)
            published.push_back(question->itemMd5);
    }
    EXPECT_EQ(published, ticked);
    // Publishing put an editor scene on top; popping it must bring back the very same book, which
    // is checked next.
    harness.director().popScene();
    harness.steps(2);

    // The students tab: every pupil of the class, pupil01 with all ten answers wrong.
    ASSERT_EQ(runningBook(), book);
    book->TouchTab(vqHWWrongScene::kStudentsTab);
    ASSERT_TRUE(harness.stepUntil([&] { return cellsOf(book, Kind::kStudentRow).size() == 15; }));
    vqStudentObject* pupil = nullptr;
    for (vqListViewCellNodeData* row : cellsOf(book, Kind::kStudentRow)) {
        if (static_cast<vqStudentObject*>(row->GetObject())->id == 2001)
            pupil = static_cast<vqStudentObject*>(row->GetObject());
    }
    ASSERT_NE(pupil, nullptr);
    EXPECT_EQ(pupil->total, 6);
    EXPECT_EQ(pupil->correctRate, 0.0);
    book->OpenStudentBook(2001);
    harness.steps(2);
    vqHWWrongScene* pupilBook = runningBook();
    ASSERT_TRUE(pupilBook && pupilBook->IsReadOnly());
    ASSERT_TRUE(harness.stepUntil([&] { return cellsOf(pupilBook, Kind::kQuestion).size() == 4; }));
    // Within a single pupil's book there is one student row instead of the fifteen of the class.
    EXPECT_EQ(cellsOf(pupilBook, Kind::kStudentRow).size(), 1u);

    // The pupil marks a question of the own book mastered; the platform keeps it.
    harness.director().popScene();
    // Two books lie on the stack, the class's and the pupil's above it, so two pops are needed to
    // leave both.
    harness.director().popScene();
    harness.steps(2);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // His session starts without the teacher's zones: the ranges of the older book come from his own.
    stores->ReadZoneList();
    // The zones arrive by a request; the older book opened later builds its ranges from them, so
    // class 601 has to be there first.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    cocos2d::CCScene* scene = books.CreateStudentWrongBook(601, 2001);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(2);
    vqHWWrongScene* own = runningBook();
    // The same pupil's book was read-only for the teacher; for the pupil it must allow changes, or
    // mastery could not be marked.
    ASSERT_TRUE(own && !own->IsReadOnly());
    ASSERT_TRUE(harness.stepUntil([&] { return cellsOf(own, Kind::kQuestion).size() == 4; }));
    auto* view0 = CLCBase::AsControl(nodeOf(cellsOf(own, Kind::kQuestion)[0]));
    ASSERT_NE(view0, nullptr);
    auto* mastered = dynamic_cast<CLCCheckButton*>(view0->FindByName("CheckBox_74"));
    ASSERT_NE(mastered, nullptr);
    // The check box carries its question as user object. That ties the box to the topic whose
    // state is awaited and whose digest selects the database row.
    auto* question = dynamic_cast<vqTopicObject*>(mastered->getUserObject());
    ASSERT_NE(question, nullptr);
    own->UpdateMasterState(mastered, true);
    // State 2 stands for mastered, both in the topic and in the master_state column read below.
    ASSERT_TRUE(harness.stepUntil([&] { return question->masterState == 2; }));
    EXPECT_TRUE(mastered->checked);
    EXPECT_EQ(
        platform.db().selectOne("SELECT a.master_state FROM wrong_answers a JOIN wrong_questions q ON q.id = "
                                "a.question_id WHERE a.user_id = 2001 AND q.item_md5 = ?",
                                {question->itemMd5}, "?"),
        "2");

    // The older book: the pupil's own questions of the class, then every question of the class.
    harness.director().popScene();
    harness.steps(2);
    cocos2d::CCScene* olderScene = CWrongList::scene();
    ASSERT_NE(olderScene, nullptr);
    harness.director().pushScene(olderScene);
    harness.steps(2);
    auto* older = dynamic_cast<CWrongList*>(olderScene->getUserObject());
    ASSERT_NE(older, nullptr);
    // Reads the ids afresh at each call, in the order of the records, so it follows every change
    // of range.
    auto listed = [&] {
        std::vector<int> ids;
        for (unsigned i = 0; i < older->GetRecords()->count(); ++i)
            ids.push_back(static_cast<CWrongInfo*>(older->GetRecords()->objectAtIndex(i))->commId);
        return ids;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return older->GetRecords()->count() == 2; }));
    // The higher id comes first: the pupil's own 702 and 701, and 703 goes on top once the whole
    // class is listed.
    EXPECT_EQ(listed(), (std::vector<int>{702, 701}));
    EXPECT_EQ(older->GetList()->GetCellCount(), 2);
    ASSERT_GE(older->GetRanges().size(), 3u);
    ASSERT_EQ(older->GetRanges()[2].kind, vqWrongRanges::kClass);
    // The argument is an index into GetRanges, not a class id, which is why the kind at that index
    // is checked first.
    older->OnRangeChosen(2);
    ASSERT_TRUE(harness.stepUntil([&] { return older->GetRecords()->count() == 3; }));
    EXPECT_EQ(listed(), (std::vector<int>{703, 702, 701}));

    // The pupil keeps a classmate's question among the favourites; the platform names the collection.
    auto* classmates = static_cast<CWrongInfo*>(older->GetRecords()->objectAtIndex(0));
    // The last argument is the question's id cast to a pointer, not an address to follow; the bar
    // events below pass theirs in the same way.
    older->GetActions()->OnBarEvent(CLCInteraction::kEventFavouriteTapped, nullptr, nullptr,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(703)));
    ASSERT_TRUE(harness.stepUntil([&] { return classmates->collected; }));
    // The record takes over the id of the new collection row, so it must equal the one in the
    // database.
    EXPECT_EQ(std::to_string(classmates->myId),
              platform.db().selectOne(
                  "SELECT id FROM older_wrong_collections WHERE user_id = 2001 AND comm_id = 703", {}, "?"));

    // The classmate's question has the teacher's comment; the pupil adds one.
    older->GetActions()->OnBarEvent(CLCInteraction::kEventPanelOpened, nullptr, nullptr,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(703)));
    ASSERT_TRUE(harness.stepUntil([&] { return classmates->comments.size() == 1; }));
    EXPECT_EQ(classmates->comments[0].authorId, 1001);
    // A named string, because the event takes a mutable pointer to the text and the body is
    // compared with it afterwards.
    std::string comment = "I would start with 3 x 60.";
    older->GetActions()->OnBarEvent(CLCInteraction::kEventSend, comment.data(), nullptr,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(703)));
    ASSERT_TRUE(harness.stepUntil([&] { return classmates->comments.size() == 2; }));
    EXPECT_EQ(classmates->comments[0].body, comment) << "the newest first";

    // The pupil's own question has six explanations, one of them official; the pupil rates a teacher's.
    auto* pupils = static_cast<CWrongInfo*>(older->GetRecords()->objectAtIndex(2));
    ASSERT_EQ(pupils->commId, 701);
    // No event is sent for these: the explanations are loaded along with the list, so waiting is
    // enough.
    ASSERT_TRUE(harness.stepUntil([&] { return pupils->resolves.Total() == 6; }));
    vqOlderWrongExplanations* explanations = older->GetActions()->GetExplanations();
    // The user data combines the question's id with the button's role, here the toggle of question
    // 701. After the click five of the six explanations are shown.
    ASSERT_TRUE(
        explanations->OnButtonEvent(CLCButton::kEventClicked, nullptr, nullptr,
                                    vqWrongResolveCells::ButtonUserData(701, vqWrongResolveCells::kToggle)));
    EXPECT_EQ(pupils->resolves.Shown(), 5);
    ASSERT_NE(pupils->resolves.Find(906), nullptr);
    EXPECT_EQ(pupils->resolves.Find(906)->tag, 1) << "official";
    // For rating events the first pointer carries the number and the last one the explanation's
    // id, here 901, instead of a question's id.
    auto rate = [&](int event, int value) {
        return explanations->OnBarEvent(event, reinterpret_cast<void*>(static_cast<intptr_t>(value)), nullptr,
                                        reinterpret_cast<void*>(static_cast<intptr_t>(901)));
    };
    // Rating takes two events in this order: a tap on the score, then the number of stars.
    ASSERT_TRUE(rate(CLCInteraction::kEventScoreTapped, 0));
    ASSERT_TRUE(rate(CLCInteraction::kEventStarsChosen, 4));
    ASSERT_TRUE(harness.stepUntil([&] { return pupils->resolves.Find(901)->HasScore(); }));
    // Four stars are stored as a score of 8, two points for each star.
    EXPECT_EQ(platform.db().selectOne("SELECT score FROM older_wrong_explanations WHERE id = 901", {}, "?"),
              "8");

    // A new question of the pupil's own goes to the platform and the own list shows it on return.
    ASSERT_EQ(older->GetRanges()[1].kind, vqWrongRanges::kSelf);
    older->OnRangeChosen(1);
    // Both conditions matter: the request has to be finished and the list has to be back from the
    // class's three records to the pupil's two before the new question is opened.
    ASSERT_TRUE(harness.stepUntil([&] { return !older->IsRequestPending() && listed().size() == 2; }));
    ASSERT_TRUE(older->IsNewButtonShown());
    older->OpenNewQuestion();
    harness.steps(2);
    auto* fresh = dynamic_cast<CWrongNew*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(fresh, nullptr);
    // The picture's path becomes part of the content, and the last query finds the new row by it.
    ASSERT_TRUE(fresh->GetMainControl()->Setup(nullptr, 0, "wrong/fraction.png", nullptr, 400, 300, 600));
    // The switch counts from 0 while the stored state counts from 1: index 2 turns up as ext_state
    // 3 in the row checked at the end.
    fresh->GetStatusSwitch()->SetItemSelected(2, true);
    // The handler is called directly with the end of a touch, as if the button had been released;
    // no sender is passed.
    fresh->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@wrong_new_successed";
    })) << (dialogs.boxes.empty() ? std::string("no box") : dialogs.boxes.back().text);
    // Confirming the box closes the editor; the running scene must then hold the same older book
    // as before, not a new one.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    ASSERT_EQ(harness.director().getRunningScene()->getUserObject(), older);
    // The test asks for no reload: the list grows from two to three by itself once the book is
    // back on top.
    ASSERT_TRUE(harness.stepUntil([&] { return older->GetRecords()->count() == 3; }));
    // The row reads user/class/state, so "2001/0/3" is pupil 2001, class 0 and the state chosen
    // above.
    EXPECT_EQ(platform.db().selectOne("SELECT user_id || '/' || class_id || '/' || ext_state FROM "
                                      "older_wrong_questions WHERE content LIKE '%fraction.png%'",
                                      {}, "?"),
              "2001/0/3");
}

}  // namespace

// A pupil's own book names each option by its letter in the question, shows the pupil's own choice by the
// letter the platform kept, and, on request, the correct one.
TEST_F(DemoWrongBook, APupilsOwnBookShowsHerChoiceAndTheCorrectOneByTheOptionsLetters) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // His session starts without the teacher's zones: the ranges of the older book come from his own.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    cocos2d::CCScene* scene = books.CreateStudentWrongBook(601, 2001);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(2);
    vqHWWrongScene* own = runningBook();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cellsOf(own, Kind::kQuestion).size() == 4; }));
    // Counts the rows whose label was really compared. Rows without a node are skipped, so without
    // this count the test could pass having looked at no label.
    int shown = 0;
    for (vqListViewCellNodeData* cell : cellsOf(own, Kind::kQuestion)) {
        auto* question = static_cast<vqTopicObject*>(cell->GetObject());
        ASSERT_NE(question, nullptr);
        const std::string chosen = platform.db().selectOne(
            "SELECT a.answer FROM wrong_answers a JOIN wrong_questions q ON q.id = a.question_id "
            "WHERE a.user_id = 2001 AND q.item_md5 = ?",
            {question->itemMd5}, "?");
        ASSERT_EQ(chosen.size(), 1u) << question->itemMd5;
        // The platform keeps the choice as one digit counted from 0, so "0" becomes A and "2"
        // becomes C. The question's text must then contain that letter followed by a full stop and
        // a space, as in "C. ".
        const std::string letter(1, static_cast<char>('A' + (chosen[0] - '0')));
        EXPECT_NE(question->GetQuestionText().find(letter + ". "), std::string::npos) << question->GetQuestionText();
        auto* view = CLCBase::AsControl(nodeOf(cell));
        if (!view)
            continue;  // below the window: the list makes no node for it
        ++shown;
        // The label is looked up inside its own panel, and a missing panel ends as a null label
        // caught by the assertion.
        CLCBase* ownPanel = view->FindByName("Panel_85_0");
        auto* ownAnswer = dynamic_cast<CLCText*>(ownPanel ? ownPanel->FindByName("Label_96_0_1") : nullptr);
        ASSERT_NE(ownAnswer, nullptr);
        EXPECT_EQ(ownAnswer->GetDisplayText(), letter) << question->itemMd5;
        EXPECT_NE(question->GetCorrectAnswerText(), letter) << "a wrong answer differs from the correct one";
    }
    EXPECT_GT(shown, 0);
}
