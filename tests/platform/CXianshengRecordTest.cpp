#include "platform/win/devices/CXianshengRecord.h"

#include "base/vqJson.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"
#include "vendor/ssound/SsoundSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kConfig =
    R"({"company":3,"secertKey":"s3cr3t","userId":"u-7","appsign":"k4k4","server":"wss://engine.example",)"
    R"("answerTimeoutMillis":300})";
constexpr const char* kResult = R"({"result":{"overall":83,"details":[{"char":"cat","score":90}]}})";

// The microphone is SDL's disk driver reading a tone; the engine is the simulator.
class CloudEngineEvaluation : public ::testing::Test {
protected:
    void Prepare(const std::string& script) {
        ASSERT_TRUE(vendor::ssound::SetSimulatorScript(script));
        messages.clear();
        platform.PrepareSpeechEvaluator(kConfig);
        ASSERT_EQ(std::vector<std::string>{R"({"code":0,"status":100})"}, messages.Texts());
    }
    bool evaluate(const char* request, vqJson* final) {
        if (!platform.StartSpeechEvaluation(request) || !messages.WaitForProgress(4))
            return false;
        platform.StopSpeechEvaluation();
        return messages.WaitForFinal(final);
    }
    int finals() {
        int count = 0;
        for (const std::string& text : messages.Texts())
            count += text.find("\"status\":2") != std::string::npos;
        return count;
    }

    vqtest::TempHome home;
    vqtest::EvaluationMessages messages{home.root()};
    vqtest::ScopedAppServices registered{&messages};
    vqtest::DiskMicrophone microphone{home.root(), vqtest::Tone(16000, 2.0)};
    CPlatformInterfaceWin platform;
};

// The engine gets the configuration and the start request with the core type of the language and type;
// a result that comes while recording is posted once Stop has the recording, one that comes after Stop
// is posted by the callback; either way exactly one final message.
TEST_F(CloudEngineEvaluation, TheResultIsPostedOnceBothItAndTheRecordingAreThere) {
    for (int resultAfterBlocks : {2, 0}) {
        vqJson script;
        script.setString("result", kResult);
        script.setInt("resultAfterBlocks", resultAfterBlocks);
        std::string text;
        script.toString(&text);
        ASSERT_NO_FATAL_FAILURE(Prepare(text));
        vqJson final;
        ASSERT_TRUE(evaluate(R"({"type":"read_word","language":"en_us","text":"cat"})", &final)) << resultAfterBlocks;
        EXPECT_EQ(final.getInt("code", -9), 0) << resultAfterBlocks;
        EXPECT_STREQ(final.getString("result", ""), kResult) << resultAfterBlocks;
        EXPECT_EQ(final.getInt("rettype", 0), 1);
        const std::string audio = final.getString("audio", "");
        EXPECT_EQ(std::filesystem::path(audio).extension(), ".mp3");
        EXPECT_TRUE(CVoiceRecordTest::TakeOwnRecording(audio));
        vendor::ssound::JoinSimulatorCallbacks();
        EXPECT_EQ(finals(), 1) << resultAfterBlocks;
    }
    const vendor::ssound::SimulatorRecord record = vendor::ssound::GetSimulatorRecord();
    EXPECT_EQ(record.config, R"({"appKey":"k4k4","secretKey":"s3cr3t","cloud":{"server":"wss://engine.example"}})");
    EXPECT_EQ(record.request,
              R"({"coreProvideType":"cloud","app":{"userId":"u-7"},"audio":{"audioType":"wav","channel":1,)"
              R"("sampleBytes":2,"sampleRate":16000},"request":{"coreType":"en.word.score","rank":100,"refText":"cat"}})");
    EXPECT_GE(record.blocks, 4);
    EXPECT_EQ(record.stops, 1);
}

// An engine that never answers ends the session with -2 after the answer time; an answer after that
// is dropped. Types the engine does not score start nothing; an engine that cannot be made answers
// nothing.
TEST_F(CloudEngineEvaluation, ASilentEngineEndsWithMinusTwoAndUnscoredTypesDoNotStart) {
    ASSERT_NO_FATAL_FAILURE(Prepare(R"({"silent":true})"));
    vqJson final;
    ASSERT_TRUE(evaluate(R"({"type":"read_sentence","language":"zh_cn","text":"ni hao"})", &final));
    EXPECT_EQ(final.getInt("code", -9), -2);
    EXPECT_FALSE(final.getObject("result", false));
    EXPECT_NE(vendor::ssound::GetSimulatorRecord().request.find("\"coreType\":\"cn.sent.score\""), std::string::npos);

    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_chapter","language":"en_us","text":"a"})"));
    ASSERT_TRUE(vendor::ssound::SetSimulatorScript(R"({"startError":7})"));
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"a"})"));

    ASSERT_TRUE(vendor::ssound::SetSimulatorScript(R"({"createFails":true})"));
    messages.clear();
    platform.PrepareSpeechEvaluator(kConfig);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"a"})"));
}

}  // namespace
