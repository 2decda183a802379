/*
 * Checks how fill-in, open and notice questions load, show themselves, take answers and write them
 * back. A test usually builds its question from a few JSON members, drives it through a view, an
 * editor or a loaded answer, and then compares the question's fields, widgets and written text.
 * The rows of a fill-in question come from CreateView, so a view is made before blankRows is read.
 * Answers of several blanks are stored with a bar between them and shown with a space.
 */
#include "features/homework/topics/vqTopicFill.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicNotice.h"
#include "features/homework/topics/vqTopicSubject.h"
#include "testing/RecordingAnswerEditor.h"
#include "tests/features/homework/TopicFixture.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using topictest::TopicTest;

namespace {

constexpr int kEditTag = 10;
constexpr int kPictureTag = 2;

// A null row, a missing child and a child of another class all give null, so one check on the
// result covers the three.
CLCEdit* BlankEdit(CLCLayout* row) {
    return row ? dynamic_cast<CLCEdit*>(row->getChildByTag(kEditTag)) : nullptr;
}

// A missing line reads as an empty string, so comparing with a real text also proves that the line
// is there.
std::string AnswerLine(CLCLayout* view) {
    auto* line = dynamic_cast<CLCText*>(TopicTest::Part(view, vqTopicObject::kAnswerLine));
    return line ? line->text : std::string();
}

class FillTopics : public TopicTest {};

TEST_F(FillTopics, EveryCorrectPieceGetsARowWhateverTheCountSays) {
    // The count says 2 but the answer splits into sun, moon and star. blankCount keeps the 2,
    // while rows and answer line follow the three pieces.
    auto* question = LoadAs<vqTopicFill>(6, R"("options_count":2,"correct_answer":"sun|moon|star")");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->blankCount, 2);
    CLCLayout* view = question->CreateView(1000, vqTopicObject::kModeFull);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(question->blankRows.size(), 3u);
    EXPECT_EQ(AnswerLine(view), "Answer:sun moon star");

    // Here the count is the larger one: 9 against the two pieces a and b, so blankCount is cut to
    // 2.
    auto* counted = LoadAs<vqTopicFill>(6, R"("options_count":9,"correct_answer":"a|b")");
    EXPECT_EQ(counted->blankCount, 2) << "never more than the pieces";
}

TEST_F(FillTopics, AnEmptyAnswerIsOneBlankThatCannotBeSaved) {
    auto* question = LoadAs<vqTopicFill>(6, R"("options_count":1,"correct_answer":"")");
    ASSERT_NE(question, nullptr);
    // Splitting an empty string gives one empty piece, not zero pieces. The question object still
    // exists, but it refuses both to save and to build a view.
    EXPECT_EQ(question->correctBlanks, (std::vector<std::string>{""}));
    EXPECT_EQ(question->SaveToJson(), nullptr);
    EXPECT_EQ(question->CreateView(1000, vqTopicObject::kModeFull), nullptr);
}

TEST_F(FillTopics, StoredAnswersFillTheBlanksInOrder) {
    auto* question = LoadAs<vqTopicFill>(6, R"("item_id":8,"options_count":3,"correct_answer":"a|b|c")");
    // Two pieces for three blanks: keys 0 and 1 are filled and key 2 stays absent until a view is
    // made.
    question->LoadAnswer("x|y");
    EXPECT_EQ(question->answers, (std::map<int, std::string>{{0, "x"}, {1, "y"}}));
    EXPECT_EQ(question->GetAnswerText(true), "x y");
    std::string written;
    // Written before the view is built, because the view adds a third entry to the answers and the
    // body expected here has two pieces.
    question->WriteAnswerJson(&written);
    EXPECT_EQ(written, R"({"item_id":8,"answer_body":"x|y"})");
    question->CreateView(1000, vqTopicObject::kModeFull);
    EXPECT_EQ(question->answers.size(), 3u) << "a view makes an entry for every blank";
    EXPECT_TRUE(question->HasAnswer());
}

TEST_F(FillTopics, BlankResultsMarkTheWrongBlank) {
    // Flag n belongs to blank n. A blank with no flag counts as wrong, so "11" fails blank 2 and
    // the whole question; a fourth flag in "1111" changes nothing. Blank 5 lies outside the
    // question and reads as correct.
    struct Case {
        const char* flags;
        int result;
        std::vector<bool> correct;  // blanks 0 to 2, then 5
    } const cases[] = {
        {"101", 0, {true, false, true, true}},
        {"111", 1, {true, true, true, true}},
        {"11", 0, {true, true, false, true}},
        {"1111", 1, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The stored answer to blank 1 is x where b is right, yet "111" marks it correct: the
        // marks come from the flags, not from comparing texts.
        auto* question = LoadAs<vqTopicFill>(6, R"("options_count":3,"correct_answer":"a|b|c","answer_body":"a|x|c")");
        question->SetBlankResults(c.flags);
        EXPECT_EQ(question->GetResult(), c.result);
        EXPECT_EQ((std::vector<bool>{question->IsBlankCorrect(0), question->IsBlankCorrect(1),
                                     question->IsBlankCorrect(2), question->IsBlankCorrect(5)}),
                  c.correct);
        CLCLayout* view = question->CreateView(1000, vqTopicObject::kModeChecked);
        ASSERT_NE(view, nullptr);
        // The fourth expected value is for blank 5, which has no row, so the loop stops after
        // three.
        for (int blank = 0; blank < 3; ++blank) {
            CLCEdit* edit = BlankEdit(question->blankRows.at(blank));
            auto* picture = dynamic_cast<cocos2d::CCSprite*>(question->blankRows.at(blank)->getChildByTag(kPictureTag));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(picture, nullptr);
            const bool wrong = !c.correct[blank];
            // The texture cache returns the same texture for a path it has already loaded, so
            // equal pointers mean the same picture file. Picture and text colour must agree on
            // whether the blank is wrong.
            EXPECT_EQ(picture->getTexture(), cocos2d::CCTextureCache::sharedTextureCache()->addImage(
                                                 wrong ? "ui/widgets/topiceditor/tiankongti_ct.png"
                                                       : "ui/widgets/topiceditor/tiankongti.png"))
                << blank;
            EXPECT_EQ(edit->textColor == cocos2d::ccc3(200, 55, 70), wrong) << blank;
        }
    }
    // With a result for the whole question and no flags, a single blank reads as correct and
    // GetResult gives the item's own result_state.
    auto* plain = LoadAs<vqTopicFill>(6, R"("options_count":3,"correct_answer":"a|b|c","result_state":1)");
    EXPECT_TRUE(plain->IsBlankCorrect(1)) << "no per-blank results";
    EXPECT_EQ(plain->GetResult(), 1);
}

TEST_F(FillTopics, BlanksShowTheAnswerOrThePlaceholderByMode) {
    // The stored answer is the same in the three modes. Preview hides it and shows the
    // placeholder, checked shows it read-only, and answering alone lets the student type.
    struct Case {
        int mode;
        const char* shown;
        bool editable;
    } const cases[] = {
        {vqTopicObject::kModeAnswer, "x", true},
        {vqTopicObject::kModeChecked, "x", false},
        {vqTopicObject::kModePreview, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* question = LoadAs<vqTopicFill>(6, R"("options_count":2,"correct_answer":"a|b","answer_body":"x|y")");
        ASSERT_NE(question->CreateView(1000, c.mode), nullptr);
        CLCEdit* first = BlankEdit(question->blankRows.at(0));
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->GetText(), c.shown);
        EXPECT_EQ(first->placeholder.empty(), c.mode == vqTopicObject::kModeChecked);
        EXPECT_EQ(first->editable, c.editable);
        EXPECT_EQ(first->event.GetTarget() != nullptr, c.editable) << "read-only blanks report nothing";
    }
}

TEST_F(FillTopics, ATypedBlankNeverHoldsTheSeparator) {
    auto* question = LoadAs<vqTopicFill>(6, R"("options_count":3,"correct_answer":"a|b|c")");
    ASSERT_NE(question->CreateView(1000, vqTopicObject::kModeAnswer), nullptr);
    CLCEdit* second = BlankEdit(question->blankRows.at(1));
    // The text is put in the box first and the event fired by hand with no data, so the handler
    // has to get the new text from the edit.
    second->SetText("x|y");
    EXPECT_TRUE(second->event.Fire(CLCEdit::kEventChanged, second, nullptr));
    EXPECT_EQ(question->answers.at(1), "xy");
    // The bar separates blanks, so a typed one is dropped. Kept, it would give "|x|y|", which
    // splits into four pieces for three blanks and moves y into the last one.
    EXPECT_EQ(question->GetAnswerText(false), "|xy|");
    EXPECT_EQ(question->answerState, vqTopicObject::kAnswered);
}

TEST_F(FillTopics, HugeAnswersAreShownCut) {
    // 100000 bars make 100001 empty pieces, and the negative options_count is raised to 0.
    std::string bars(100000, '|');
    auto* question = LoadAs<vqTopicFill>(6, R"("options_count":-4,"correct_answer":")" + bars + "\"");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->correctBlanks.size(), 100001u);
    EXPECT_EQ(question->blankCount, 0);
    // Three blanks are set by hand while the pieces stay at 100001. The view still stops at
    // kMaxShownBlanks rows, so the limit applies to the pieces and not to this count.
    question->blankCount = 3;
    CLCLayout* view = question->CreateView(1000, vqTopicObject::kModeFull);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(question->blankRows.size(), static_cast<size_t>(vqTopicFill::kMaxShownBlanks));
    EXPECT_LE(AnswerLine(view).size(), vqTopicFill::kMaxAnswerLineBytes);

    // The limits above are for showing answers; a question text of 1048576 bytes loads at full
    // length.
    const std::string longText(1 << 20, 'q');
    vqJson item;
    item.setInt("item_type", 2);
    item.setStdString("item_context", Context(longText));
    vqTopicObject* big = Hold(vqTopicObject::CreateFromJson(&item));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetQuestionText().size(), longText.size());
}

class SubjectTopics : public TopicTest {};

TEST_F(SubjectTopics, APlainTextAnswerIsWrittenBackUnchanged) {
    // The answer is not JSON, so the whole string becomes the text and is written back bare,
    // without a content list around it.
    auto* question = LoadAs<vqTopicSubject>(2, R"("item_id":4,"answer_body":"just words")");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->answerText, "just words");
    std::string written;
    question->WriteAnswerJson(&written);
    EXPECT_EQ(written, R"({"item_id":4,"answer_body":"just words"})");
    EXPECT_TRUE(question->HasAnswer());
}

TEST_F(SubjectTopics, AContentAnswerSplitsItsTextFromItsMedia) {
    auto* question = LoadAs<vqTopicSubject>(2);
    // The text element goes to answerText, the picture is kept apart, and GetAnswerText joins them
    // again with the text in front.
    question->LoadAnswer(R"({"list":[{"type":10,"content":"see picture"},{"type":20,"rsc":"hw/p.png"}]})");
    EXPECT_EQ(question->answerText, "see picture");
    EXPECT_EQ(question->GetAnswerText(false),
              R"({"list":[{"type":10,"content":"see picture"},{"type":20,"rsc":"hw/p.png"}]})");
}

TEST_F(SubjectTopics, WithoutTextOrMediaThereIsNoAnswer) {
    auto* question = LoadAs<vqTopicSubject>(2);
    EXPECT_EQ(question->GetAnswerText(false), "");
    std::string written;
    // Nothing is written at all, not even an object with an empty body, so a caller can take an
    // empty string to mean no answer.
    question->WriteAnswerJson(&written);
    EXPECT_EQ(written, "");
    EXPECT_FALSE(question->HasAnswer());
    EXPECT_FALSE(question->UpdateAnswerState());
    // Updating an unanswered question must not wipe a state that the screen has set.
    question->answerState = vqTopicObject::kAskedByScreen;
    question->UpdateAnswerState();
    EXPECT_EQ(question->answerState, vqTopicObject::kAskedByScreen);
}

TEST_F(SubjectTopics, TheAnsweringScreensEditorDecidesTheAnswer) {
    auto* question = LoadAs<vqTopicSubject>(2, R"("item_id":6,"answer_body":"old")");
    vqtest::RecordingAnswerEditor* editor = vqtest::RecordingAnswerEditor::create();
    // The editor supplies a bare array, and the question wraps it in an object under "list". While
    // the editor has items they win over the stored "old".
    editor->items = R"([{"type":10,"content":"new"}])";
    question->SetAnswerEditor(editor);
    EXPECT_EQ(question->GetAnswerText(false), R"({"list":[{"type":10,"content":"new"}]})");
    cocos2d::CCObject batch;
    EXPECT_TRUE(question->AddUploads(&batch));
    // The question passes on the very batch it was given; the addresses are compared, not the
    // contents.
    EXPECT_EQ(editor->uploadBatches, (std::vector<cocos2d::CCObject*>{&batch}));
    editor->items.clear();
    EXPECT_EQ(question->GetAnswerText(false), "old") << "an empty editor leaves the stored answer";
}

TEST_F(SubjectTopics, MakingTheAnswerEditorAgainKeepsTheMedia) {
    auto* question = LoadAs<vqTopicSubject>(2);
    question->LoadAnswer(R"({"list":[{"type":10,"content":"t"},{"type":20,"rsc":"hw/p.png","w":2,"h":2}]})");
    CLCListView* list = List();
    ASSERT_TRUE(question->AddToListView(list, 1, vqTopicObject::kModeAnswer));
    ASSERT_TRUE(question->CreateAnswerEditor());
    // The second call has to carry over the picture held by the first editor, or remaking the
    // editor would lose the student's media.
    ASSERT_TRUE(question->CreateAnswerEditor());
    ASSERT_NE(question->GetAnswerMediaEditor(), nullptr);
    EXPECT_FALSE(question->GetAnswerMediaEditor()->IsEmpty());
    const std::string answer = question->GetAnswerText(false);
    // The two parts are searched for separately, so the order of the members inside the picture
    // element does not matter.
    EXPECT_NE(answer.find("hw/p.png"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"({"type":10,"content":"t"})"), std::string::npos) << answer;
}

TEST_F(SubjectTopics, TheAnswerBoxFollowsTheMode) {
    auto* question = LoadAs<vqTopicSubject>(2, R"("answer_body":"mine")");
    for (int mode : {vqTopicObject::kModeAnswer, vqTopicObject::kModeChecked, vqTopicObject::kModePreview}) {
        SCOPED_TRACE(mode);
        CLCLayout* view = question->CreateView(1000, mode);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Part(view, vqTopicObject::kAnswerLine), nullptr) << "an open question has no answer line";
        CLCBase* area = Part(view, 7000);
        ASSERT_NE(area, nullptr);
        CLCEdit* box = nullptr;
        // The box is found by its class among the direct children, and the search ends at the
        // first match.
        for (unsigned i = 0; i < area->getChildren()->count() && !box; ++i)
            box = dynamic_cast<CLCEdit*>(area->getChildren()->objectAtIndex(i));
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetText(), mode == vqTopicObject::kModePreview ? "" : "mine");
        EXPECT_EQ(box->editable, mode == vqTopicObject::kModeAnswer);
    }
}

class NoticeTopics : public TopicTest {};

TEST_F(NoticeTopics, ANoticeShowsOnlyItsContentInEveryMode) {
    // The item does carry an answer, yet a notice writes none. HasAnswer is still true, so a
    // notice never counts as left unanswered.
    vqTopicObject* notice = Load(1, R"("answer_options":"1")");
    std::string written;
    notice->WriteAnswerJson(&written);
    EXPECT_EQ(written, "");
    EXPECT_TRUE(notice->HasAnswer());
    for (int mode = 0; mode <= 10; ++mode) {
        SCOPED_TRACE(mode);
        CLCLayout* view = notice->CreateView(1000, mode);
        ASSERT_NE(view, nullptr);
        for (int part : {vqTopicObject::kTitleRow, vqTopicObject::kAnswerLine, vqTopicObject::kAnswerRow})
            EXPECT_EQ(Part(view, part), nullptr) << part;
        EXPECT_NE(Part(view, vqTopicObject::kQuestionContent), nullptr);
    }
}

}  // namespace
