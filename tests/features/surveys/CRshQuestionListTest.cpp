/*
 * Tests that a list of survey questions keeps numbers, contents, row groups and change notices in
 * step while questions are added, copied, moved and deleted. The fixture builds a CRshQuestionList
 * on a real list view, sends commands through OnQuestionEvent, and reads the outcome back from the
 * written records and the titles.
 */
#include "features/surveys/first/CRshQuestionList.h"

#include "base/vqJson.h"
#include "features/surveys/first/CRSHBase.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kTexts =
    R"({"RscStrings":{"rsh_problem_fill":"Fill in","rsh_problem_select":"Single"}})";

class QuestionList : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51), kTexts);
        view = CListView::create();
        // In cocos2d-x create() returns an autoreleased object, so the fixture takes a reference
        // of its own and gives it back in TearDown.
        view->retain();
        view->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 4);
        // The view stands as the current scene for as long as the questions exist: TearDown
        // releases the questions, then withdraws the parameter, then releases the view.
        SetGlobalParam("curscene", view);
        questions = CRshQuestionList::create(view, 1);
        questions->retain();
        questions->onChanged = [this] { ++changes; };
    }
    void TearDown() override {
        questions->release();
        RemoveGlobalParam("curscene");
        view->release();
        SurveyFixture::TearDown();
    }
    void addFill(const std::string& text) {
        vqJson record;
        record.setStdString("content", text);
        record.setInt("question_type", 3);
        ASSERT_TRUE(questions->AddRecord(&record));
    }
    // "number." and the last letter of the content of every question, in display order.
    std::vector<std::string> shown() {
        // The number comes from TitleAt and the letter from the written record at the same index,
        // so a title and a content that drift apart show up as a wrong row.
        vqJson document;
        questions->WriteRecords(&document, "list");
        std::vector<std::string> rows;
        std::vector<vqJsonNode*>* list = document.getArray("list");
        for (size_t i = 0; list && i < list->size(); ++i) {
            const std::string content = (*list)[i]->getObject()->getString("content", "");
            // Two characters hold the number only up to 9, and the content must not be empty,
            // since its last character is taken.
            rows.push_back(questions->TitleAt(static_cast<int>(i)).substr(0, 2) +
                           content.substr(content.size() - 1));
        }
        return rows;
    }
    void command(int id, int index) {
        questions->OnQuestionEvent(id, questions->GetQuestions()[static_cast<size_t>(index)], nullptr,
                                   nullptr);
    }

    CListView* view = nullptr;
    CRshQuestionList* questions = nullptr;
    int changes = 0;
};

TEST_F(QuestionList, CommandsKeepNumbersAndTextsWithTheirPositions) {
    struct Case {
        const char* name;
        int command;
        int index;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"delete the second", CRSHBase::kDelete, 1, {"1.A", "2.C"}},
        {"first down", CRSHBase::kMoveDown, 0, {"1.B", "2.A", "3.C"}},
        {"last up", CRSHBase::kMoveUp, 2, {"1.A", "2.C", "3.B"}},
        {"first up stays", CRSHBase::kMoveUp, 0, {"1.A", "2.B", "3.C"}},
        {"last down stays", CRSHBase::kMoveDown, 2, {"1.A", "2.B", "3.C"}},
        {"copy the first", CRSHBase::kCopy, 0, {"1.A", "2.B", "3.C", "4.A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (questions->Count() > 0)
            command(CRSHBase::kDelete, 0);
        for (const char* text : {"A", "B", "C"})
            addFill(text);
        // Filling the list may report changes too; only those of the tested command count.
        changes = 0;
        command(c.command, c.index);
        EXPECT_EQ(shown(), c.rows);
        const std::vector<std::string> unchanged = {"1.A", "2.B", "3.C"};
        EXPECT_EQ(changes, c.rows != unchanged ? 1 : 0);
    }
}

// A group belongs to a position in the view, not to a question. After the move, A has the group B
// had, and each of A's controls must carry that number as its layoutOrder.
TEST_F(QuestionList, MovedQuestionsTradeTheirRowsGroups) {
    for (const char* text : {"A", "B"})
        addFill(text);
    const int first = questions->GetQuestions()[0]->group;
    const int second = questions->GetQuestions()[1]->group;
    command(CRSHBase::kMoveDown, 0);
    EXPECT_EQ(questions->GetQuestions()[0]->group, first);
    EXPECT_EQ(questions->GetQuestions()[1]->group, second);
    for (CLCBase* row : questions->GetQuestions()[1]->GetControls())
        EXPECT_EQ(row->layoutOrder, second);
    EXPECT_EQ(questions->LastGroup(), second);
}

TEST_F(QuestionList, RecordsOfUnknownKindsAreSkippedAndAnEmptyListEndsBeforeTheFirstGroup) {
    EXPECT_EQ(questions->LastGroup(), 0);
    // True of an empty list, as no question contradicts it. A fresh select question keeps it true,
    // and one filled-in question makes it false.
    EXPECT_TRUE(questions->AllIncomplete());
    vqJson unknown;
    unknown.setInt("question_type", 9);
    EXPECT_FALSE(questions->AddRecord(&unknown));
    EXPECT_FALSE(questions->AddOfKind(0));
    EXPECT_EQ(questions->Count(), 0);
    EXPECT_TRUE(questions->AddOfKind(CRSHBase::kSelect));
    EXPECT_TRUE(questions->AnyIncomplete());
    EXPECT_TRUE(questions->AllIncomplete());
    addFill("Why?");
    EXPECT_FALSE(questions->AllIncomplete());
    EXPECT_EQ(questions->TitleAt(1), "2. Fill in");
}

}  // namespace
