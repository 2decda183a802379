#include "platform/win/devices/CCloudVoiceRecord.h"

#include "base/vqJson.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/FakeWebSocketServer.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Kind = vqWebSocketMessage::Kind;
using vqtest::FakeWebSocketServer;

const std::string kAppKey(40, 'k');
constexpr const char* kAnswer = R"({"result":{"lines":[{"score":85}]},"errcode":0})";

// The microphone is SDL's disk driver reading a tone; the scoring service is a loopback WebSocket server.
class ScoringServiceEvaluation : public ::testing::Test {
protected:
    std::string config(const std::string& url, bool allowPlain = true) {
        return R"({"company":4,"url":")" + url + R"(","appkey":")" + kAppKey + R"(","allowPlain":)" +
               (allowPlain ? "true" : "false") + R"(,"answerTimeoutMillis":300})";
    }
    std::string serviceUrl() { return "ws://127.0.0.1:" + std::to_string(server.port()); }
    void Prepare() {
        platform.PrepareSpeechEvaluator(config(serviceUrl()));
        ASSERT_EQ(std::vector<std::string>{R"({"code":0,"status":100})"}, messages.Texts());
    }
    // The service answers the end marker (a text that is not the start message) with these bytes.
    void answerEndWith(std::string bytes) {
        server.onMessage([bytes](const vqWebSocketMessage& received) {
            return received.kind == Kind::Text && received.payload.front() != '{' ? bytes : std::string();
        });
    }
    // A whole evaluation: start, some audio, stop; the final message.
    bool evaluate(vqJson* final) {
        messages.clear();
        if (!platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"apple"})") ||
            !messages.WaitForProgress(3))
            return false;
        platform.StopSpeechEvaluation();
        return messages.WaitForFinal(final);
    }

    vqtest::TempHome home;
    vqtest::EvaluationMessages messages{home.root()};
    vqtest::ScopedAppServices registered{&messages};
    vqtest::DiskMicrophone microphone{home.root(), vqtest::Tone(16000, 2.0)};
    FakeWebSocketServer server;
    CPlatformInterfaceWin platform;
};

// The start message, then the PCM blocks, then the session name; an answer before the end marker is
// not the answer; the one after it is the final message with the recorder's own recording.
TEST_F(ScoringServiceEvaluation, AReadingStreamsToTheServiceAndItsAnswerIsTheFinalMessage) {
    // An answer to the start message, then a ping: its pong shows that the client read the answer.
    server.onMessage([](const vqWebSocketMessage& received) {
        if (received.kind != Kind::Text)
            return std::string();
        if (received.payload.front() == '{')
            return FakeWebSocketServer::Frame(Kind::Text, R"({"result":{"early":1},"errcode":9})") +
                   FakeWebSocketServer::Frame(Kind::Ping, "");
        return FakeWebSocketServer::Frame(Kind::Text, kAnswer);
    });
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"apple"})"));
    ASSERT_TRUE(messages.WaitForProgress(3));
    ASSERT_TRUE(server.waitForPong());
    platform.StopSpeechEvaluation();
    vqJson final;
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_EQ(final.getInt("code", -9), 0);
    EXPECT_STREQ(final.getString("result", ""), R"({"lines":[{"score":85}]})");
    EXPECT_EQ(final.getInt("rettype", 0), 1);
    EXPECT_STREQ(final.getString("language", ""), "en_us");
    const std::string audio = final.getString("audio", "");
    EXPECT_EQ(std::filesystem::path(audio).extension(), ".mp3");
    EXPECT_TRUE(CVoiceRecordTest::TakeOwnRecording(audio));

    EXPECT_NE(server.lastRequestHead().find("GET /ws/eval/ HTTP/1.1"), std::string::npos);
    std::vector<vqWebSocketMessage> sent = server.received();
    std::erase_if(sent, [](const vqWebSocketMessage& message) { return message.kind == Kind::Pong; });
    ASSERT_GE(sent.size(), 3u);
    vqJson start;
    ASSERT_EQ(sent.front().kind, Kind::Text);
    ASSERT_TRUE(start.parse(sent.front().payload.c_str()));
    const std::string name = start.getString("eof", "");
    const size_t second = name.find('_', 2);
    EXPECT_TRUE(name.rfind("s_", 0) == 0 && second != std::string::npos && second > 2 && second + 1 < name.size() &&
                name.find_first_not_of("0123456789", 2) == second &&
                name.find_first_not_of("0123456789", second + 1) == std::string::npos)
        << name;
    EXPECT_EQ(sent.front().payload, R"({"mode":"word","appkey":")" + kAppKey + R"(","eof":")" + name +
                                        R"(","audioFormat":"pcm","displayText":"apple","scoreCoefficient":"1.6"})");
    for (size_t i = 1; i + 1 < sent.size(); ++i) {
        EXPECT_EQ(sent[i].kind, Kind::Binary);
        EXPECT_EQ(sent[i].payload.size(), 2048u);
    }
    EXPECT_EQ(sent.back().kind, Kind::Text);
    EXPECT_EQ(sent.back().payload, name);
}

// Every session ends in exactly one final message, with the code of what went wrong.
TEST_F(ScoringServiceEvaluation, EverySessionEndsInOneFinalMessageWithItsCode) {
    const struct {
        const char* name;
        std::string answer;
        int code;
    } cases[] = {
        {"the service's own error code", FakeWebSocketServer::Frame(Kind::Text, R"({"result":{},"errcode":7})"), 7},
        {"a result that is no object", FakeWebSocketServer::Frame(Kind::Text, R"({"result":"5","errcode":0})"), -1},
        {"an errcode that is no number", FakeWebSocketServer::Frame(Kind::Text, R"({"result":{},"errcode":"0"})"), -1},
        {"not JSON", FakeWebSocketServer::Frame(Kind::Text, "scores"), -1},
        {"binary where the answer is due", FakeWebSocketServer::Frame(Kind::Binary, kAnswer), -1},
        {"a close in the middle of the answer",
         FakeWebSocketServer::Frame(Kind::Text, "{\"res", false) + FakeWebSocketServer::Frame(Kind::Close, ""), -1},
        {"no answer in time", "", -2},
    };
    ASSERT_NO_FATAL_FAILURE(Prepare());
    for (const auto& c : cases) {
        answerEndWith(c.answer);
        vqJson final;
        ASSERT_TRUE(evaluate(&final)) << c.name;
        EXPECT_EQ(final.getInt("code", -9), c.code) << c.name;
        EXPECT_FALSE(final.getObject("result", false)) << c.name;
    }

    platform.PrepareSpeechEvaluator(config("ws://127.0.0.1:1"));
    vqJson final;
    ASSERT_TRUE(evaluate(&final));
    EXPECT_EQ(final.getInt("code", -9), -1) << "no connection";
}

// A plain URL needs the setting that allows it, and a key is needed; types the service does not score
// start nothing; a recorder replaced while it waits for its answer posts nothing.
TEST_F(ScoringServiceEvaluation, RefusesWhatItCannotScoreAndAReplacedRecorderPostsNothing) {
    platform.PrepareSpeechEvaluator(config(serviceUrl(), false));
    platform.PrepareSpeechEvaluator(R"({"company":4,"url":"wss://score.example"})");
    platform.PrepareSpeechEvaluator(R"({"company":4,"url":"https://score.example","appkey":"k"})");
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(CCloudVoiceRecord::ServiceUrl("wss://score.example", "cn"), "wss://score.example:18081/ws/eval/");
    EXPECT_EQ(CCloudVoiceRecord::ServiceUrl("wss://score.example/x", "en"), "wss://score.example:8081/ws/eval/");

    ASSERT_NO_FATAL_FAILURE(Prepare());
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_chapter","language":"en_us","text":"a"})"));
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"fr","text":"a"})"));

    messages.clear();
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_sentence","language":"zh_cn","text":"a"})"));
    ASSERT_TRUE(messages.WaitForProgress(2));
    platform.StopSpeechEvaluation();
    platform.PrepareSpeechEvaluator(config(serviceUrl()));  // the waiting recorder goes
    answerEndWith(FakeWebSocketServer::Frame(Kind::Text, kAnswer));
    vqJson final;
    const size_t before = messages.Texts().size();
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"apple"})"));
    // Long enough for the replaced session's answer time to run out.
    ASSERT_TRUE(messages.WaitForProgress(10));
    platform.StopSpeechEvaluation();
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_EQ(final.getInt("code", -9), 0);
    EXPECT_GT(messages.Texts().size(), before);
    int finals = 0;
    for (const std::string& text : messages.Texts())
        finals += text.find("\"status\":2") != std::string::npos;
    EXPECT_EQ(finals, 1) << "only the second session ended";
}

}  // namespace
