/*
 * Runs the question page of an online homework against a progress file on disk, checking what
 * opening the page restores and what leaving it saves. A test writes the file or blocks its path,
 * opens the page through the fixture, then compares question states, the shown question and the
 * file's text. Restoring and saving meet in one JSON object keyed by homework, whose entry holds
 * an index and one element per homework item. Answers in memory take precedence over saved ones,
 * so the reopening part of the save test relies on the page having cleared them first.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "app/public/vqAppFolders.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "features/homework/topics/vqTopicObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

// Saved elements for the online homework of the fixture: a notice, true/false 11, choice 12, fill 13 and
// an open question 14.
constexpr const char* kFiveTopics =
    R"([{"answer":"","state":0},{"answer":"1","state":1,"item_id":11},{"answer":"","state":0},)"
    R"({"answer":"","state":2},{"answer":"Because","state":1,"item_id":14}])";

class TopicProgress : public AnsweringFixture {
protected:
    // Asked for anew on each use, because the path depends on the signed-in user.
    std::string FilePath() { return vqTopicProgressFile::PathForUser(); }
    void WriteFile(const std::string& text) {
        // An ofstream creates no folders, so the parent has to exist before the write.
        std::filesystem::create_directories(std::filesystem::path(FilePath()).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // page opened next reads the complete file.
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    std::string ReadFile() {
        // A missing file yields an empty string, which lets the restore test search the result
        // without asking whether the file exists.
        std::ifstream in(FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each answerable question's state, in order.
    static std::vector<int> States(vqHWTopicScene* screen) {
        std::vector<int> states;
        // GetTopics leaves out the notice, so the five saved elements give four states: 1, 0, 2, 1
        // for questions 11 to 14.
        for (vqTopicObject* topic : screen->GetTopics())
            states.push_back(topic->answerState);
        return states;
    }
};

TEST_F(TopicProgress, OpeningTheQuestionPageRestoresOnlyAMatchingEntry) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        std::vector<int> states;
        int shown;
        bool entryKept;
    };
    // These three strings must outlive the table below, since its cases keep only pointers into
    // them. They differ in the index alone: 2 is valid, 9 lies beyond the four questions, and "2"
    // is text. The last two still restore the answers but show question 0.
    const std::string good = std::string(R"({"hw-1":{"index":2,"topics":)") + kFiveTopics + "}}";
    const std::string outside = std::string(R"({"hw-1":{"index":9,"topics":)") + kFiveTopics + "}}";
    const std::string asText = std::string(R"({"hw-1":{"index":"2","topics":)") + kFiveTopics + "}}";
    const Case cases[] = {
        {"a matching entry", good.c_str(), {1, 0, 2, 1}, 2, true},
        {"an index outside the range", outside.c_str(), {1, 0, 2, 1}, 0, true},
        {"an index as text", asText.c_str(), {1, 0, 2, 1}, 0, true},
        {"topics of another length",
         R"({"hw-1":{"index":1,"topics":[{"answer":"1","state":1}]}})",
         {0, 0, 0, 0},
         0,
         false},
        {"topics that are no array",
         R"({"hw-1":{"index":1,"topics":{"answer":"1"}}})",
         {0, 0, 0, 0},
         0,
         false},
        {"another homework's entry", R"({"hw-7":{"index":1,"topics":[]}})", {0, 0, 0, 0}, 0, false},
        {"no file", nullptr, {0, 0, 0, 0}, 0, false},
        {"a file that is no JSON, left alone", "{\"hw-1\":", {0, 0, 0, 0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case left, so that the case with a null file really starts
        // without one.
        std::filesystem::remove(FilePath());
        if (c.file)
            WriteFile(c.file);
        vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, OnlineHomework());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(States(screen), c.states);
        EXPECT_EQ(screen->GetCurrentTopic(), c.shown);
        // Only the cases that restore answers start with state 1. Topic 0 is then question 11 and
        // topic 3 is question 14, the two with a saved answer text.
        if (c.states[0] == 1) {
            EXPECT_EQ(screen->GetTopics()[0]->GetAnswerText(false), "1");
            EXPECT_EQ(screen->GetTopics()[3]->GetAnswerText(false), "Because");
        }
        const std::string after = ReadFile();
        // Searches the raw text instead of parsing it, so the check also works for the file that
        // is no JSON. An entry whose topics do not fit is removed on opening; one with a bad index
        // stays.
        EXPECT_EQ(after.find("\"hw-1\"") != std::string::npos, c.entryKept) << after;
        // popScene takes effect with a later frame, so the steps let the page go before the next
        // case opens its own.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(TopicProgress, ASavedEntryNeverOverwritesAnswersInMemoryOrOtherQuestions) {
    WriteFile(std::string(R"({"hw-1":{"index":2,"topics":)") + kFiveTopics + "}}");
    vqHomework* answered = OnlineHomework();
    // Item 2 is question 12, because item 0 is the notice. This single answer in memory is enough
    // to keep the whole saved entry out: question 11 stays at 0 although the file has 1 for it.
    answered->getItemAt(2)->answerState = vqTopicObject::kAnswered;
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, answered);
    EXPECT_EQ(States(screen), (std::vector<int>{0, 1, 0, 0})) << "answers given since stay as they are";
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    // The teacher replaced question 14 by 15: its saved answer belongs to no question now.
    vqHomework* edited = MakeHomework(
        HomeworkJson(5, "hw-1", "", {Item(1, 10), Item(3, 11), Item(4, 12), Item(6, 13), Item(2, 15)}));
    screen = Open(vqHWTopicScene::kModeQuestions, edited);
    // Question 13 gets its 2 back although its element has no item_id, so a missing id does not
    // rule an element out. The element with id 14 meets question 15 and is skipped, leaving 0.
    EXPECT_EQ(States(screen), (std::vector<int>{1, 0, 2, 0}));
}

TEST_F(TopicProgress, AnotherChildsEntryIsKeptApart) {
    WriteFile(std::string(R"({"hw-1":{"index":2,"topics":)") + kFiveTopics + "}}");
    // The page is opened for child 8002 by another user, so it looks under hw-1_8002 and finds
    // nothing, although hw-1 has a fitting entry.
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, OnlineHomework(), 8002);
    EXPECT_EQ(States(screen), (std::vector<int>{0, 0, 0, 0})) << "the pupil's own entry is not the child's";
    EXPECT_EQ(vqTopicProgressFile::KeyFor("hw-1", 8002, kPupil), "hw-1_8002");
    // The id is appended only when the child differs from the signed-in user; a pupil's own key is
    // the plain homework id.
    EXPECT_EQ(vqTopicProgressFile::KeyFor("hw-1", kPupil, kPupil), "hw-1");
}

TEST_F(TopicProgress, LeavingWithOkSavesEveryItemAndClearsTheAnswers) {
    vqHomework* homework = OnlineHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    homework->getItemAt(1)->LoadAnswer("1");
    homework->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    // The page starts at question 0. Next moves to 1, and not known then marks question 12 with
    // state 2 and moves on to 2, the index expected in the file. In the reverse order the mark
    // would fall on question 11.
    screen->RunAction(vqHWTopicScene::kActionNext, homework);
    screen->RunAction(vqHWTopicScene::kActionNotKnown, homework);

    screen->OnBackClicked(nullptr, 0);
    screen->OnBackClicked(nullptr, 0);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_msg_save_on_quit"})
        << "a second back is ignored";
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_NE(Running(), screen) << "the page closed";
    EXPECT_EQ(opener.progress, std::vector<vqHomework*>{homework});
    // The same homework object outlives the page, so leaving has to reset its answers; "-1" is the
    // text of a true/false question without an answer.
    EXPECT_EQ(homework->getItemAt(1)->answerState, vqTopicObject::kNotAnswered);
    EXPECT_EQ(homework->getItemAt(1)->GetAnswerText(false), "-1");

    vqJson file;
    ASSERT_TRUE(file.parse(ReadFile().c_str()));
    vqJson* entry = file.getObject("hw-1", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getInt("index", -1), 2);
    std::vector<vqJsonNode*>* topics = entry->getArray("topics");
    ASSERT_NE(topics, nullptr);
    // Elements are found by position, so the notice needs one too; without it question 11 would
    // move from 1 to 0. The assertion also guards the at() calls below.
    ASSERT_EQ(topics->size(), 5u) << "one element per item, the notice too";
    EXPECT_EQ(topics->at(1)->getObject()->getInt("state", -1), 1);
    EXPECT_STREQ(topics->at(1)->getObject()->getString("answer", ""), "1");
    EXPECT_EQ(topics->at(1)->getObject()->getInt("item_id", 0), 11);
    EXPECT_EQ(topics->at(2)->getObject()->getInt("state", -1), 2);
    // Compares the complete permission set: a read bit for group or others would fail as much as a
    // missing owner bit.
    EXPECT_EQ(std::filesystem::status(FilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The answers in memory are cleared by now, so these states can come only from the file.
    screen = Open(vqHWTopicScene::kModeQuestions, homework);
    EXPECT_EQ(States(screen), (std::vector<int>{1, 2, 0, 0})) << "reopening restores the saved states";
    EXPECT_EQ(screen->GetCurrentTopic(), 2);
}

TEST_F(TopicProgress, CancelKeepsThePageAndASubmittedHomeworkLeavesAtOnce) {
    vqHomework* homework = OnlineHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    homework->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    screen->OnBackClicked(nullptr, 0);
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.steps(2);
    EXPECT_EQ(Running(), screen);
    EXPECT_EQ(homework->getItemAt(1)->answerState, vqTopicObject::kAnswered);
    // Cancel writes nothing, not even an entry without answers.
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    // Adds the submitted bit and keeps the others. The answer in memory is still there, yet back
    // now closes the page without asking, so the box count stays at the one from before.
    homework->state |= vqHomework::kSubmitted;
    screen->OnBackClicked(nullptr, 0);
    harness.steps(2);
    EXPECT_NE(Running(), screen);
    EXPECT_EQ(dialogs.boxTexts().size(), 1u);
}

TEST_F(TopicProgress, AFailedSaveKeepsTheAnswersAndThePage) {
    // A folder where the file should be: it cannot be written.
    std::filesystem::create_directories(FilePath());
    vqHomework* homework = OnlineHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeQuestions, homework);
    homework->getItemAt(1)->answerState = vqTopicObject::kAnswered;
    screen->OnBackClicked(nullptr, 0);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(Running(), screen);
    EXPECT_EQ(homework->getItemAt(1)->answerState, vqTopicObject::kAnswered);
    // The question to save comes first and the failure message after it, hence back(). Answers are
    // cleared and the opener is told only after a successful write.
    EXPECT_EQ(dialogs.boxTexts().back(), "@hw_msg_progress_not_saved");
    EXPECT_TRUE(opener.progress.empty());
}

}  // namespace
