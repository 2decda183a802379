/*
 * Creates classroom log records, has them build their content nodes and compares the text, colours
 * and sizes that a user would see. One fixture covers name lists, board pictures and the log cell
 * that wraps a record; the other covers question records with their answer summary. Names come
 * from recording fakes that the tests feed by hand, so a test decides when a name is known. The
 * string tables hold only the phrases needed, and other texts come from the program's resources.
 * Records have to be filled before CreateContentNode or Build, because the tests read the finished
 * nodes.
 */
#include "engine/core/CCFileUtils.h"
#include "app/public/CFriendUserInfo.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogProblem.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/classroom/logs/CLCCTLogCell.h"
#include "testing/EngineHarness.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingDynaTexts.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "tests/runtime/InstalledTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/richtext/CRichEditLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::ccColor3B;

namespace {

// Marks the signed-in user and people related to them; other text uses kPlain.
constexpr ccColor3B kBlue{0, 0, 255};
constexpr ccColor3B kPlain{33, 33, 33};

// Characters of one weight and colour in a row.
struct StyledRun {
    std::string text;
    bool bold;
    ccColor3B color;
    bool operator==(const StyledRun& other) const {
        return text == other.text && bold == other.bold && color == other.color;
    }
};

// Lets a failed comparison print readable runs. The colour parts are byte-sized and would be
// written as characters without the casts to int.
std::ostream& operator<<(std::ostream& out, const StyledRun& run) {
    return out << '"' << run.text << '"' << (run.bold ? " bold " : " ") << int(run.color.r) << ','
               << int(run.color.g) << ',' << int(run.color.b);
}

// Walks the editor's lines and items and joins neighbours of equal style, so the result depends
// neither on where the text wraps nor on how it is cut into items. A node that is no edit, or has
// no editor, gives an empty list.
std::vector<StyledRun> RunsOf(cocos2d::CCNode* node) {
    std::vector<StyledRun> runs;
    auto* edit = dynamic_cast<CLCEdit*>(node);
    if (!edit || !edit->GetEditor())
        return runs;
    CRichEdit* editor = edit->GetEditor();
    for (int line = 0; line < editor->GetLineCount(); ++line) {
        CRichEditLine* items = editor->GetLine(line);
        for (unsigned i = 0; i < items->count(); ++i) {
            auto* item = dynamic_cast<CRECIText*>(items->objectAtIndex(i));
            // Items other than text are skipped without ending the current run.
            if (!item)
                continue;
            // A new run starts only when weight or colour changes, so " Bob" followed by " Cy" in
            // the same style becomes " Bob Cy".
            if (runs.empty() || runs.back().bold != item->bold || runs.back().color != item->color)
                runs.push_back({"", item->bold, item->color});
            runs.back().text += item->text;
        }
    }
    return runs;
}

// The teaching-tool texts are read from the program's resources.
void AddProgramResources() {
    // Without the variable no path is added, and resources are looked up in the existing search
    // paths only.
    if (const char* source = std::getenv("VQ_SOURCE_DIR"))
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
}

// Signs in user 5 with classmate 8 as a related user and makes four names known. Ids 9 and 12,
// used further down, are left unnamed on purpose.
class LogDisplay : public ::testing::Test {
protected:
    LogDisplay() {
        user.userId = 5;
        user.classFriends = {8};
        names.NameArrived(5, false, "Ann");
        names.NameArrived(6, false, "Bob");
        names.NameArrived(7, false, "Cy");
        names.NameArrived(8, false, "Dee");
        AddProgramResources();
    }

    // Members are built in this order, so the engine exists before the fakes and outlives them.
    // The constructor body, which uses the names and the file utilities, runs after all of them.
    vqtest::EngineHarness harness{cocos2d::CCSize(800, 600)};
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    vqtest::FakeDownloadImageNodes pictures;
    // The leading space belongs to the phrase; it separates the winner's name from the text.
    runtime_test::InstalledTables tables{R"({"RscStrings": {"ct_rush_log": " answered first"}})"};
};

TEST_F(LogDisplay, PickedNamesAreBoldAndTheSignedInUserIsBlue) {
    CCTLogShake* pick = CCTLogShake::create();
    pick->studentIds = {5, 6, 7};
    cocos2d::CCNode* node = pick->CreateContentNode(500);
    ASSERT_NE(node, nullptr);
    // The space between two names carries the style of the plain names, so the blue run holds
    // "Ann" alone.
    EXPECT_EQ(RunsOf(node),
              (std::vector<StyledRun>{
                  {"Picked at random: ", false, kPlain}, {"Ann", true, kBlue}, {" Bob Cy", true, kPlain}}));
    EXPECT_EQ(pick->displayText, "Picked at random: #(U5) #(U6) #(U7)")
        << "names by code for the name manager";
}

TEST_F(LogDisplay, ARelatedQuickAnswerWinnerIsBlueAndTheTextAfterIsNotBold) {
    CCTLogRush* rush = CCTLogRush::create();
    // User 8 is not signed in but is listed in classFriends, which is enough for blue.
    rush->studentId = 8;
    EXPECT_EQ(RunsOf(rush->CreateContentNode(500)),
              (std::vector<StyledRun>{{"Dee", true, kBlue}, {" answered first", false, kPlain}}));
}

TEST_F(LogDisplay, RedFlowersNameTheReasonAndCountBeforeTheStudents) {
    CCTLogRedFlower* flowers = CCTLogRedFlower::create();
    flowers->reason = "tidy desks";
    flowers->count = 2;
    flowers->studentIds = {6, 8};
    // Student 6 is unrelated and stays plain, with the separating space in that run; 8 is related
    // and turns blue.
    EXPECT_EQ(RunsOf(flowers->CreateContentNode(500)),
              (std::vector<StyledRun>{{"Red flowers for tidy desks, 2 each: ", false, kPlain},
                                      {"Bob ", true, kPlain},
                                      {"Dee", true, kBlue}}));
}

// Holds no expected height, because the test derives it from the shown width and the picture's
// proportions.
struct BoardCase {
    const char* name;
    int imageWidth;
    int imageHeight;
    float cellWidth;
    float shownWidth;
};

TEST_F(LogDisplay, BoardPicturesStayWithinTwoThirdsOfTheSceneAndTheCellWidth) {
    // The scene is 600 high and the limit works out at 400.2. A 1000 x 500 picture is therefore
    // scaled to 800.4 x 400.2, while one 300 high is left alone. In a cell 500 wide the width
    // decides, giving 500 x 250.
    const BoardCase cases[] = {
        {"lower than the limit keeps its size", 600, 300, 1000, 600},
        {"higher than the limit is scaled to it", 1000, 500, 1000, 800.4f},
        {"never wider than the cell", 1000, 500, 500, 500},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCTLogCopyScreen* copy = CCTLogCopyScreen::create();
        copy->imagePath = "board.png";
        copy->imageWidth = c.imageWidth;
        copy->imageHeight = c.imageHeight;
        auto* image = dynamic_cast<CLCImage*>(copy->CreateContentNode(c.cellWidth));
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->contentNode, nullptr);
        const cocos2d::CCSize shown = image->contentNode->getContentSize();
        EXPECT_NEAR(shown.width, c.shownWidth, 0.01);
        EXPECT_NEAR(shown.height, c.shownWidth * c.imageHeight / c.imageWidth, 0.01);
    }
}

// Null is the valid answer for these kinds, so callers of CreateContentNode have to check for it.
TEST_F(LogDisplay, ActionAndCrashRecordsHaveNoContent) {
    EXPECT_EQ(CCTLogAction::create()->CreateContentNode(500), nullptr);
    EXPECT_EQ(CCTLogException::create()->CreateContentNode(500), nullptr);
}

}  // namespace

namespace {

TEST_F(LogDisplay, ACellShowsTheBandHeaderAndContentOfARecordAndNothingOfAnAction) {
    CCTLogShake* pick = CCTLogShake::create();
    // The author, shown in the header, is separate from the picked students, shown in the content.
    pick->userId = 6;
    pick->studentIds = {5};
    CLCCTLogCell* cell = CLCCTLogCell::create();
    ASSERT_TRUE(cell->SetLog(pick, 700));
    ASSERT_TRUE(cell->Build());
    ASSERT_NE(cell->contentNode, nullptr);
    // band 4 + gap 40 + avatar 100 (taller than name and title) + the picked names' text
    EXPECT_GT(cell->contentNode->getContentSize().height, 144);
    EXPECT_EQ(cell->contentNode->getContentSize().width, 700);
    // Building the cell also fills the record's displayText, which keeps the code although Ann's
    // name is known.
    EXPECT_EQ(pick->displayText, "Picked at random: #(U5)");

    CLCCTLogCell* actionCell = CLCCTLogCell::create();
    actionCell->SetLog(CCTLogAction::create(), 700);
    // A record without content makes Build return false, so a cell's owner must expect cells that
    // show nothing.
    EXPECT_FALSE(actionCell->Build());
}

TEST_F(LogDisplay, TheAuthorsAndThePickedStudentsNamesShowOnceTheyArrive) {
    // Holds the texts that wait for a name, so the test can deliver each one by its code at a
    // chosen moment.
    vqtest::RecordingDynaTexts nameTexts;
    CCTLogShake* pick = CCTLogShake::create();
    pick->userId = 9;
    pick->studentIds = {5, 12};
    CLCCTLogCell* cell = CLCCTLogCell::create();
    ASSERT_TRUE(cell->SetLog(pick, 700));
    ASSERT_TRUE(cell->Build());
    // band, avatar, name, title, content
    auto nameShown = [&] {
        // The child order of the cell's content is fixed here: index 2 is the name and index 4 the
        // content. Adding a part before them shifts both lookups.
        auto* label = dynamic_cast<CVQLabelTTF*>(cell->contentNode->getChildren()->objectAtIndex(2));
        return label ? std::string(label->getString()) : std::string("(no label)");
    };
    // Fetches the content child again on each call, so the check still holds if the cell replaces
    // that node when a name arrives.
    auto contentShown = [&] {
        std::string text;
        for (const StyledRun& run :
             RunsOf(static_cast<cocos2d::CCNode*>(cell->contentNode->getChildren()->objectAtIndex(4))))
            text += run.text;
        return text;
    };
    EXPECT_EQ(nameShown(), "#(U9)") << "the manager has not named the author yet";
    EXPECT_EQ(contentShown().find("Gus"), std::string::npos);
    nameTexts.Deliver("#(U9)", "Eve");
    // The new name is checked only after a visit, the engine's drawing pass, in which a waiting
    // change can be taken over.
    cell->visit();
    EXPECT_EQ(nameShown(), "Eve");

    // The name is made known to the name store as well as delivered as a text, and both happen
    // before the visit. The result then holds Ann, known from the start, and Gus, who came late.
    names.NameArrived(12, false, "Gus");
    nameTexts.Deliver("#(U12)", "Gus");
    cell->visit();
    EXPECT_EQ(contentShown(), "Picked at random: Ann Gus");
}

}  // namespace

namespace {

// A choice question of class 601 whose right answer is "1" (shown as B), with its content: a text and a
// picture that names a file of this computer.
class QuestionDisplay : public ::testing::Test {
protected:
    QuestionDisplay() {
        AddProgramResources();
        user.userId = 5;
    }

    // Answers are digits counted from 0, so "1" is shown as B. The record's total stays unset
    // here; tests that want the part about missing answers set it themselves.
    static CCTLogProblem* NewRecord() {
        CCTLogProblem* made = CCTLogProblem::create();
        CHWItemInfo* item = CHWItemInfo::create();
        item->questionId = "q1";
        item->item_type = 5;
        item->correct_answer = "1";
        item->item_context =
            R"({"list":[{"type":1,"text":"Which is the river?"},{"type":20,"rsc":"/home/someone/private.png","w":40,"h":40}]})";
        made->SetItemInfo(item);
        made->classId = 601;
        return made;
    }

    // Adds to whatever record points at now, so a test that replaces the record has to do so
    // before answering.
    void Answered(int uid, char code) {
        CCTLogAnswer* answer = CCTLogAnswer::create();
        answer->uid = uid;
        answer->a = code;
        record->AddAnswer(answer);
    }

    // Registers a friend with the class relation. The class id decides later whether the child
    // counts for a record, as records belong to class 601.
    static void AddChild(vqtest::FakeSessionData* data, int id, int classId, const char* name) {
        CFriendUserInfo* child = data->addFriend(id, CFriendUserInfo::kRelModeClass);
        child->m_nClassId = classId;
        child->m_strUserName = name;
    }

    // The layer's controls from the top down.
    std::vector<CLCBase*> Controls(cocos2d::CCNode* layer) {
        std::vector<CLCBase*> controls;
        for (unsigned i = 0; layer && i < layer->getChildrenCount(); ++i)
            controls.push_back(dynamic_cast<CLCBase*>(layer->getChildren()->objectAtIndex(i)));
        return controls;
    }

    // The summary is the lowest control; null means that there is no layer or that its last
    // control is no text.
    CLCText* Summary(cocos2d::CCNode* layer) {
        std::vector<CLCBase*> controls = Controls(layer);
        return controls.empty() ? nullptr : dynamic_cast<CLCText*>(controls.back());
    }

    vqtest::EngineHarness harness{cocos2d::CCSize(800, 600)};
    vqtest::RecordingSessionUser user;
    vqtest::FakeSessionData session;
    // Declared after the session it registers, so the registration ends before the session is
    // destroyed.
    vqtest::ScopedService<vqSessionDataServices> registered{session};
    vqtest::FakeDownloadImageNodes pictures;
    runtime_test::InstalledTables tables{R"({"RscStrings": {"hw_edit_judge_answer": "Answer: ",
        "hw_info_submitrate": "%d answered", "hw_info_correctrate": "%.0f%% right",
        "ctr_notsubmit": "not answered"}})"};
    // Created last, once the engine and the fakes above are in place.
    CCTLogProblem* record = NewRecord();
};

TEST_F(QuestionDisplay, TheQuestionStandsAboveASeparatorAndTheSummaryWithoutLocalFiles) {
    cocos2d::CCNode* layer = record->CreateContentNode(600);
    ASSERT_NE(layer, nullptr);
    std::vector<CLCBase*> controls = Controls(layer);
    ASSERT_GE(controls.size(), 3u);
    auto* question = dynamic_cast<CLCText*>(controls.front());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, "Which is the river?");
    // The second control from the end is the separator, directly above the summary.
    EXPECT_NE(dynamic_cast<CLCEmpty*>(controls[controls.size() - 2]), nullptr);
    for (CLCBase* control : controls) {
        auto* picture = dynamic_cast<CLCImage*>(control);
        // Both outcomes are accepted: the picture may be left out or be present with an empty
        // path, as long as the path from the json does not get through.
        EXPECT_TRUE(!picture || picture->path.empty()) << "content from the service names no local file";
    }

    // Stacked from the top down, each directly below the one before, the layer as high as all of them.
    float top = layer->getContentSize().height;
    for (CLCBase* control : controls) {
        ASSERT_NE(control, nullptr);
        EXPECT_FLOAT_EQ(control->getPositionY() + control->getContentSize().height, top);
        EXPECT_EQ(control->getPositionX(), 0);
        top = control->getPositionY();
    }
    EXPECT_NEAR(top, 0, 0.01);
    EXPECT_EQ(layer->getContentSize().width, 600);
}

struct SummaryCase {
    const char* name;
    int userRole;
    // An empty list registers no children at all, unlike {0, 0}, which would register both without
    // an answer.
    std::vector<char> childAnswers;  // of the children 8 and 9 (0: none)
    const char* summary;
    bool blue;
};

TEST_F(QuestionDisplay, TheSummaryTellsTheClassAndWhatRelatedUsersAnswered) {
    // Three others always answer, two of them rightly: 2 of 3 gives 66, not 67, so the percentage
    // is cut to a whole number before "%.0f" formats it. The missing answers are the total less
    // the answers, 30 - 3 = 27. With a wrong answer from child 8 it is 2 of 4, or 50%; with two
    // right ones 4 of 5, or 80%.
    const SummaryCase cases[] = {
        {"a teacher without related users sees the class's summary",
         3,
         {},
         "Answer: B; 3 answered, 66% right, not answered:27",
         false},
        {"a pupil sees no per-child part",
         1,
         {'0', 0},
         "Answer: B; 4 answered, 50% right, not answered:26",
         false},
        {"a parent sees each child of the class, and a wrong answer turns it all blue",
         2,
         {'0', 0},
         "Answer: B; 4 answered, 50% right, not answered:26; Dee:A; Eve:not answered",
         true},
        {"children who answered right leave it plain",
         2,
         {'1', '1'},
         "Answer: B; 5 answered, 80% right, not answered:25; Dee:B; Eve:B",
         false},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own session and record, so children and answers of one case do not
        // carry over into the next.
        vqtest::FakeSessionData caseSession;
        vqtest::ScopedService<vqSessionDataServices> caseRegistered{caseSession};
        record = NewRecord();
        user.userRole = c.userRole;
        record->total = 30;
        Answered(1, '1');
        Answered(2, '1');
        Answered(3, '2');
        if (!c.childAnswers.empty()) {
            AddChild(&caseSession, 8, 601, "Dee");
            AddChild(&caseSession, 9, 601, "Eve");
            // Fay must not appear in any summary, since her class is not the record's.
            AddChild(&caseSession, 10, 777, "Fay");  // of another class
            // This tests for the number 0, no answer; the character '0' is a real answer and is
            // shown as A.
            if (c.childAnswers[0])
                Answered(8, c.childAnswers[0]);
            if (c.childAnswers[1])
                Answered(9, c.childAnswers[1]);
        }
        CLCText* summary = Summary(record->CreateContentNode(600));
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->text, c.summary);
        // The whole summary has one colour, so a single wrong answer by a related child turns all
        // of it blue.
        EXPECT_EQ(summary->textColor, c.blue ? kBlue : kPlain);
    }
}

TEST_F(QuestionDisplay, TheSignedInUserAmongTheRelatedUsersIsNamedAsTheirOwnAnswer) {
    user.userRole = 2;
    // The signed-in user is registered among the class friends too, so the summary has to
    // recognise the id and write "My answer" in place of "Ann".
    AddChild(&session, 5, 601, "Ann");
    Answered(5, '1');
    CLCText* summary = Summary(record->CreateContentNode(600));
    ASSERT_NE(summary, nullptr);
    // No total was set, so the part about missing answers is left out.
    EXPECT_EQ(summary->text, "Answer: B; 1 answered, 100% right; My answer:B");
}

TEST_F(QuestionDisplay, ARecordWithoutAQuestionShowsNothing) {
    // A record that never got its item info gives null and no empty layer.
    EXPECT_EQ(CCTLogProblem::create()->CreateContentNode(600), nullptr);
}

}  // namespace
