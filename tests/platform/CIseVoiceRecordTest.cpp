#include "platform/win/devices/CIseVoiceRecord.h"

#include "base/vqJson.h"
#include "os/CodePage.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"
#include "vendor/msc/MscSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The microphone is SDL's disk driver reading a tone; the library is the simulator.
class SpeechLibraryEvaluation : public ::testing::Test {
protected:
    void Prepare(const char* script) {
        ASSERT_TRUE(vendor::msc::SetSimulatorScript(script));
        platform.PrepareSpeechEvaluator(R"({"company":0})");
        ASSERT_EQ(std::vector<std::string>{R"({"code":0,"status":100})"}, messages.Texts());
    }

    vqtest::TempHome home;
    vqtest::EvaluationMessages messages{home.root()};
    vqtest::ScopedAppServices registered{&messages};
    vqtest::DiskMicrophone microphone{home.root(), vqtest::Tone(16000, 2.0)};
    CPlatformInterfaceWin platform;
};

TEST_F(SpeechLibraryEvaluation, AReadingIsScoredAndTheXmlResultComesWithTheRecording) {
    Prepare(R"({"result":"<rec_paper><read_word total_score=\"4.5\"/></rec_paper>","pollsBeforeComplete":2})");
    ASSERT_TRUE(platform.StartSpeechEvaluation(
        R"({"type":"read_word","language":"zh_cn","text":"你好","appsign":"app-1","audio":"/etc/passwd"})"));
    ASSERT_TRUE(messages.WaitForProgress(3));
    EXPECT_FALSE(platform.StopSpeechEvaluation());
    vqJson final;
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_STREQ("<rec_paper><read_word total_score=\"4.5\"/></rec_paper>", final.getString("result", ""));
    EXPECT_EQ(2, final.getInt("rettype", 0));
    EXPECT_EQ(0, final.getInt("code", -9));
    EXPECT_STREQ("mp3", final.getString("audioType", ""));
    EXPECT_STREQ("zh_cn", final.getString("language", ""));
    const std::string audio = final.getString("audio", "");
    EXPECT_EQ(".mp3", std::filesystem::path(audio).extension()) << "the recorder's own recording";
    EXPECT_GT(std::filesystem::file_size(audio), 0u);
    EXPECT_TRUE(CVoiceRecordTest::TakeOwnRecording(audio)) << "a provider may take it over";
    EXPECT_FALSE(CVoiceRecordTest::TakeOwnRecording("/etc/passwd"));

    const vendor::msc::SimulatorRecord record = vendor::msc::GetSimulatorRecord();
    EXPECT_EQ("appid = app-1, work_dir = .", record.loginParams);
    EXPECT_EQ("sub=ise,category=read_word,language=zh_cn,aue=speex-wb;7,auf=audio/L16;rate=16000",
              record.sessionParams);
    EXPECT_EQ(os::CodePage::utf8ToGbk("你好"), record.text);
    ASSERT_GE(record.audioStatuses.size(), 4u);
    EXPECT_EQ(1, record.audioStatuses.front());
    EXPECT_EQ(4, record.audioStatuses.back());
    for (size_t i = 1; i + 1 < record.audioStatuses.size(); ++i)
        EXPECT_EQ(2, record.audioStatuses[i]);
    EXPECT_EQ(1, record.sessionsEnded);
    EXPECT_EQ(1, record.logouts);
}

TEST_F(SpeechLibraryEvaluation, TheEndOfSpeechStopsTheRecordingWithoutACallFromThePage) {
    Prepare(R"({"result":"<r/>","endpointAfter":3})");
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_sentence","language":"en_us","text":"Good morning"})"));
    vqJson final;
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_EQ(0, final.getInt("code", -9));
    const vendor::msc::SimulatorRecord record = vendor::msc::GetSimulatorRecord();
    EXPECT_EQ((std::vector<int>{1, 2, 2, 4}), record.audioStatuses);
    EXPECT_EQ("Good morning", record.text) << "other languages pass unchanged";
    EXPECT_FALSE(platform.StopSpeechEvaluation());
    EXPECT_EQ(1, vendor::msc::GetSimulatorRecord().sessionsEnded) << "one session, one end";
}

TEST_F(SpeechLibraryEvaluation, StoppingBeforeAnyAudioStillEndsTheSessionWithTheRecording) {
    Prepare(R"({"result":"<r/>"})");
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"cat"})"));
    platform.StopSpeechEvaluation();
    vqJson final;
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_FALSE(std::string(final.getString("audio", "")).empty());
    const vendor::msc::SimulatorRecord record = vendor::msc::GetSimulatorRecord();
    EXPECT_EQ(4, record.audioStatuses.back());
    EXPECT_EQ(1, record.sessionsEnded);
}

TEST_F(SpeechLibraryEvaluation, AFailingResultPollEndsWithCodeMinusOne) {
    Prepare(R"({"resultError":10114})");
    ASSERT_TRUE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"cat"})"));
    platform.StopSpeechEvaluation();
    vqJson final;
    ASSERT_TRUE(messages.WaitForFinal(&final));
    EXPECT_EQ(-1, final.getInt("code", 0));
    EXPECT_EQ(1, vendor::msc::GetSimulatorRecord().sessionsEnded);
}

TEST_F(SpeechLibraryEvaluation, ASessionTheLibraryRefusesDoesNotStart) {
    Prepare(R"({"beginError":10107})");
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"type":"read_word","language":"en_us","text":"cat"})"));
    EXPECT_EQ(1u, messages.Texts().size()) << "nothing is posted";
    EXPECT_EQ(1, vendor::msc::GetSimulatorRecord().logouts);
}

TEST(SpeechEvaluator, ACompanyWithoutARecorderIsAnsweredAndCannotStart) {
    vqtest::TempHome home;
    vqtest::EvaluationMessages messages{home.root()};
    vqtest::ScopedAppServices registered{&messages};
    CPlatformInterfaceWin platform;
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"text":"cat"})"));
    platform.PrepareSpeechEvaluator(R"({"company":7})");
    platform.PrepareSpeechEvaluator("not json");
    EXPECT_EQ((std::vector<std::string>{R"({"code":0,"status":100})", R"({"code":0,"status":100})"}),
              messages.Texts());
    EXPECT_FALSE(platform.StartSpeechEvaluation(R"({"text":"cat"})"));
    EXPECT_FALSE(platform.StopSpeechEvaluation());
}

}  // namespace
