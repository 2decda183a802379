/*
 * Checks how a live lesson's question is acknowledged, fetched, shown, answered and withdrawn,
 * from the two pure functions up to a whole room. The fixture gives the question two callbacks,
 * one that takes its outgoing chat lines and one that says whether the chat is joined, and a
 * loopback route that serves the question's details. A record given to practise leads to an
 * acknowledgement line, then a request to the service, then a popup, and answer sends the result
 * line. The members inRoom, sending and info steer these stages, so a test sets them before the
 * call that depends on them.
 */
#include "features/live/vqLiveQuestion.h"

#include "base/vqJson.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/LiveRoomScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using vqLiveVideoV2::ChooseLiveOption;
using vqLiveVideoV2::LiveAnswerRecord;
using vqLiveVideoV2::vqLiveQuestion;

// Taps are fed one at a time, each result being the input of the next. For a multiple choice the
// taps 2, 4, 2 leave {4}, since the second tap on 2 takes it out again, and 3, 1 stays in tap
// order instead of being sorted. For the other two kinds the latest tap replaces the one before,
// and tapping 2 twice leaves it chosen.
TEST(LiveQuestionRules, TapsChooseOneOptionOrToggleThemForAMultipleChoice) {
    const struct {
        int kind;
        std::vector<int32_t> taps;
        std::vector<int32_t> chosen;
    } cases[] = {
        {vqLiveVideoV2::kQuestionMultiple, {2, 4, 2}, {4}},
        {vqLiveVideoV2::kQuestionMultiple, {3, 1}, {3, 1}},
        {vqLiveVideoV2::kQuestionSingle, {2, 4}, {4}},
        {vqLiveVideoV2::kQuestionTrueFalse, {1, 2, 2}, {2}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> chosen;
        for (int32_t tap : c.taps)
            chosen = ChooseLiveOption(c.kind, chosen, tap);
        EXPECT_EQ(c.chosen, chosen) << c.kind;
    }
}

// Records are compared as whole strings, so the order of the members and the lack of spaces count
// too. The call passes both the choice {1, 3} and the text "ten" for each case: the kind decides
// which of them is written, and giving up leaves out both.
TEST(LiveQuestionRules, AnAnswerCarriesTheChoiceTheTextOrThatTheUserGaveUp) {
    const struct {
        bool giveUp;
        int kind;
        std::string record;
    } cases[] = {
        {false, vqLiveVideoV2::kQuestionMultiple,
         R"({"Type":"result","ID":7,"TimeSend":100,"UserID":5,"Giveup":false,"Choice":[1,3]})"},
        {false, vqLiveVideoV2::kQuestionFillIn,
         R"({"Type":"result","ID":7,"TimeSend":100,"UserID":5,"Giveup":false,"Blank":"ten"})"},
        {true, vqLiveVideoV2::kQuestionFillIn,
         R"({"Type":"result","ID":7,"TimeSend":100,"UserID":5,"Giveup":true})"},
        {true, vqLiveVideoV2::kQuestionSingle,
         R"({"Type":"result","ID":7,"TimeSend":100,"UserID":5,"Giveup":true})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record, LiveAnswerRecord(7, 100, 5, c.giveUp, c.kind, {1, 3}, "ten")) << c.kind;
}

// A question against a loopback statistics service, its chat lines caught by the test.
class LiveQuestion : public live_test::LiveFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~LiveQuestion() override { server.stop(); }
    void SetUp() override {
        // The handler and the test body both touch info and asked, so each access from either side
        // goes through infoMutex.
        server.on("POST", "/statistic/qst/GetQstInfo", [this](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            std::lock_guard<std::mutex> lock(infoMutex);
            asked.push_back(request.queryValue("qst_id"));
            reply.body = info;
            return reply;
        });
        // A fatal assertion inside a called function ends only that function, so the macro is
        // needed to stop here when the base set-up fails.
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        question = vqLiveQuestion::create({[this](const std::string& line) {
                                               // Returning false plays a chat that refuses the
                                               // line. Such a line is not recorded, so sent holds
                                               // only what went out.
                                               if (!sending)
                                                   return false;
                                               sent.push_back(line);
                                               return true;
                                           },
                                           [this] { return inRoom; }});
        // The fixture keeps its own reference until TearDown, so the pointer stays valid while a
        // test steps frames.
        question->retain();
    }
    void TearDown() override {
        // The question is closed and let go before the base takes down what it set up.
        question->close();
        question->release();
        LiveFixture::TearDown();
    }
    // Builds the record the chat would carry: working 1 puts the question, working 0 withdraws it.
    void practise(int id, int working) {
        vqJson record;
        record.parse(("{\"Type\":\"practise\",\"ID\":" + std::to_string(id) +
                      ",\"Working\":" + std::to_string(working) + "}")
                         .c_str());
        question->onPractise(record);
    }
    // Applies to requests the server handles from now on, so call it before the practise whose
    // reply it should shape.
    void answerWith(const std::string& body) {
        std::lock_guard<std::mutex> lock(infoMutex);
        info = body;
    }
    // Returns a copy made under the lock, so a test can compare it while the server may still be
    // adding ids.
    std::vector<std::string> askedIds() {
        std::lock_guard<std::mutex> lock(infoMutex);
        return asked;
    }
    // The details come back over HTTP, so the popup can appear only after some frames have been
    // stepped.
    bool popupShown() {
        return harness.stepUntil([&] { return question->popup() != nullptr; });
    }
    static void read(const std::string& line, vqJson* json) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. If the marker is missing the assertion returns and json is left as it was.
        ASSERT_EQ(0u, line.rfind("<zo_chat_ext>", 0)) << line;
        json->parse(line.substr(std::string("<zo_chat_ext>").size()).c_str());
    }
    // The service's reply as it reaches the question, for the question id it was asked for.
    void reply(int id, const std::string& body) {
        vqHttpResponse response;
        response.body = body;
        // The question id travels as an integer inside the user data pointer, which ties a reply
        // to its question. Calling the handler directly lets a test deliver replies in an order of
        // its choosing, without the server.
        question->onInfoReply(200, &response, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    }

    vqLiveQuestion* question = nullptr;
    bool inRoom = true;
    bool sending = true;
    std::vector<std::string> sent;
    std::mutex infoMutex;
    // The default is a multiple choice with five options. Change it through answerWith, which
    // takes the lock.
    std::string info = R"({"result":0,"data":[{"main_id":3,"choice_num":5}]})";
    std::vector<std::string> asked;
};

TEST_F(LiveQuestion, AMultipleChoiceIsAcknowledgedShownAndAnswered) {
    practise(7, 1);
    // No frame is stepped before this check: with the chat joined, the acknowledgement leaves
    // during onPractise itself.
    ASSERT_EQ(1u, sent.size());
    vqJson ack;
    read(sent[0], &ack);
    EXPECT_STREQ("practise", ack.getString("Type", ""));
    EXPECT_EQ(7, ack.getInt("ID", 0));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(std::vector<std::string>{"7"}, askedIds());
    EXPECT_EQ(5, question->choiceCount());
    // Without a choice nothing is sent.
    question->answer(vqLiveQuestion::kSubmit);
    EXPECT_EQ(1u, sent.size());
    for (int32_t tap : {2, 4, 2})
        question->choose(tap);
    question->answer(vqLiveQuestion::kSubmit);
    ASSERT_EQ(2u, sent.size());
    vqJson answer;
    read(sent[1], &answer);
    EXPECT_STREQ("result", answer.getString("Type", ""));
    std::vector<int> choice;
    answer.getIntVector("Choice", &choice);
    EXPECT_EQ(std::vector<int>{4}, choice);
    // An answer that was sent ends the question: the popup goes and the id falls back to 0.
    EXPECT_EQ(nullptr, question->popup());
    EXPECT_EQ(0, question->questionId());
}

TEST_F(LiveQuestion, AFailedSendKeepsThePopupForAnotherTry) {
    // This reply has code where the default has result, and is accepted as well. Its kind is
    // answered in an edit field, so it needs no choice_num.
    answerWith(R"({"code":0,"data":[{"main_id":4}]})");
    practise(8, 1);
    ASSERT_TRUE(popupShown());
    ASSERT_NE(nullptr, question->answerEdit());
    // Nothing was typed, so submitting sends nothing and sent still holds the acknowledgement
    // alone.
    question->answer(vqLiveQuestion::kSubmit);
    EXPECT_EQ(1u, sent.size());
    // Giving up needs no text, so only the refused send can hold it back. The popup has to outlive
    // that refusal, or the user would have no way to try again.
    sending = false;
    question->answer(vqLiveQuestion::kGiveUp);
    EXPECT_NE(nullptr, question->popup());
    sending = true;
    question->answer(vqLiveQuestion::kGiveUp);
    ASSERT_EQ(2u, sent.size());
    vqJson answer;
    read(sent[1], &answer);
    EXPECT_TRUE(answer.getBool("Giveup", false));
    EXPECT_EQ(nullptr, answer.findNode("Blank", false));
    EXPECT_EQ(nullptr, question->popup());
}

TEST_F(LiveQuestion, WhileTheChatIsOutTheAcknowledgementWaitsAndOnlyThenIsTheQuestionAsked) {
    inRoom = false;
    practise(9, 1);
    // Three retry intervals pass, and neither the acknowledgement nor the request to the service
    // may leave while the chat is out.
    for (int second = 0; second < 3; ++second)
        harness.step(vqLiveQuestion::kRetrySeconds);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(askedIds().empty());
    inRoom = true;
    ASSERT_TRUE(harness.stepUntil([&] { return !sent.empty(); }));
    // The earlier retries must not have piled up: one acknowledgement goes out, however long the
    // wait was.
    EXPECT_EQ(1u, sent.size());
    EXPECT_TRUE(popupShown());
}

TEST_F(LiveQuestion, OnlyTheReplyForTheQuestionStillAskedShowsThePopup) {
    const std::string info = R"({"result":0,"data":[{"main_id":2,"choice_num":4}]})";
    // With the chat out the question makes no request of its own, so the popup can come only from
    // the replies handed in below.
    inRoom = false;
    practise(10, 1);
    // Question 10 is withdrawn before its reply comes, so that reply finds nothing to show.
    practise(10, 0);
    reply(10, info);
    EXPECT_EQ(nullptr, question->popup());
    practise(11, 1);
    // Question 12 takes the place of 11. The late reply for 11 is dropped by its id, and the one
    // for 12 still works after it.
    practise(12, 1);
    reply(11, info);
    EXPECT_EQ(nullptr, question->popup());
    reply(12, info);
    EXPECT_NE(nullptr, question->popup());
}

// The first four bodies are refused: a result other than 0, an empty list, data of the wrong type
// and text that is not JSON. The last two are shown with the number of choices held between 2 and
// 26, so 1000 becomes 26 and -1 becomes 2.
TEST_F(LiveQuestion, RepliesOutsideTheRulesShowNothingOrAreBounded) {
    const struct {
        std::string body;
        bool shown;
        int choices;
    } cases[] = {
        {R"({"result":1,"data":[{"main_id":2,"choice_num":4}]})", false, 0},
        {R"({"result":0,"data":[]})", false, 0},
        {R"({"result":0,"data":"x"})", false, 0},
        {"not json", false, 0},
        {R"({"result":0,"data":[{"main_id":2,"choice_num":1000}]})", true, 26},
        {R"({"result":0,"data":[{"main_id":99,"choice_num":-1}]})", true, 2},
    };
    inRoom = false;
    int id = 20;
    for (const auto& c : cases) {
        // A new id for each case, and the withdrawal at the end of the loop, keep one case's popup
        // from counting for the next.
        practise(++id, 1);
        reply(id, c.body);
        EXPECT_EQ(c.shown, question->popup() != nullptr) << c.body;
        if (c.shown) {
            EXPECT_EQ(c.choices, question->choiceCount()) << c.body;
        }
        practise(id, 0);
    }
}

// The room hands its chat's question records to the question, whoever of the room sent them.
class LiveRoomQuestion : public live_room_test::LiveRoomChatting {};

TEST_F(LiveRoomQuestion, AQuestionFromTheChatIsAcknowledgedThroughIt) {
    using live_room_test::kNow;
    vqLiveVideoV2::vqLiveLivingScene* room =
        enter(live_room_test::LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
    ASSERT_NE(nullptr, room);
    // The line below can reach the room only over a chat that is logged in, so the login is
    // awaited first.
    ASSERT_TRUE(until([&] { return room->chat() && room->chat()->IsLoggedIn(); }));
    sendChatLine(R"(<zo_chat_ext>{"Type":"practise","ID":5,"Working":1})", "Host");
    ASSERT_TRUE(until([&] { return room->question()->questionId() == 5; }));
    // The chat server keeps raw packets, so the acknowledgement is found by searching their bytes
    // for the Type and ID members side by side.
    const auto acknowledged = [&] {
        for (const std::vector<uint8_t>& packet : roomServer.received())
            if (std::string(packet.begin(), packet.end()).find(R"("Type":"practise","ID":5)") !=
                std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(until(acknowledged));
    // The same record with Working 0 withdraws the question, which shows as an id of 0.
    sendChatLine(R"(<zo_chat_ext>{"Type":"practise","ID":5,"Working":0})", "Host");
    EXPECT_TRUE(until([&] { return room->question()->questionId() == 0; }));
}

}  // namespace
