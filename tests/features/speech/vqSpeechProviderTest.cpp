#include "features/speech/vqSpeechProvider.h"

#include "app/public/CResourceRef.h"
#include "app/switches/vqClientSwitches.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "platform/win/devices/CVoiceRecordTest.h"
#include "runtime/CPlatformInterface.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The platform's evaluation operations, recorded.
class EvaluationPlatform : public CPlatformInterface {
public:
    void PrepareSpeechEvaluator(const std::string& config) override { calls.push_back("prepare " + config); }
    bool StartSpeechEvaluation(const std::string& request) override {
        calls.push_back("start " + request);
        return true;
    }
    bool StopSpeechEvaluation() override {
        calls.push_back("stop");
        return true;
    }
    std::vector<std::string> calls;
};

class RecordingPage : public vqSpeechPage {
public:
    bool ReturnResult(const std::string& callbackId, vqJson* result) override {
        std::string text;
        result->toString(&text);
        answers.push_back(callbackId + " " + text);
        return true;
    }
    std::vector<std::string> answers;
};

class NativeReceiver : public cocos2d::CCObject {
public:
    void OnResult(int code, vqJson* message) {
        std::string text;
        message->toString(&text);
        results.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> results;
};

class SpeechProviders : public vqtest::SignedInScreenFixture {
protected:
    SpeechProviders() {
        launch(app,
               R"({"speech":{"xunfei_appid":"0a1b2c3d","xiansheng_appkey":"k4k4",)"
               R"("xiansheng_secretkey":"0123456789abcdef0123456789abcdef","xiansheng_userid":"u-7",)"
               R"("xiansheng_server":"wss://engine.example","scoring_url":"wss://score.example","scoring_appkey":"a1b2"}})",
               PlatformAnswer::None);
    }
    ~SpeechProviders() override { ReleaseSpeechProvider(); }

    void chooseKind(int kind) {
        const std::string ext = R"({"AppExtInfo":{"speechprovider":)" + std::to_string(kind) + "}}";
        stores.Switches().OnAppExtInfo(0, nullptr, ext.c_str());
    }
    // A provider of the kind, attached to the page and told by its recorder that it is ready.
    vqSpeechProvider* readyProvider(int kind) {
        chooseKind(kind);
        vqSpeechProvider* provider = GetSpeechProvider();
        EXPECT_NE(provider, nullptr);
        provider->AttachJsCall(page, "cb1");
        provider->OnEvaluationMessage(R"({"code":0,"status":100})");
        page->answers.clear();
        platform.calls.clear();
        return provider;
    }
    // A recording that a recorder of this run made.
    std::string ownRecording(const std::string& bytes) {
        const std::string path = (settingsFile().parent_path() / "tmp3.mp3").string();
        std::ofstream(path, std::ios::binary) << bytes;
        CVoiceRecordTest::NoteOwnRecording(path);
        return path;
    }

    vqtest::TestAppBase app;
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistration{stores};
    EvaluationPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{platform};
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
};

// Each vendor's provider sends its own initialisation, with the deployment's keys where it needs them;
// without them it says at once that it is not initialised.
TEST_F(SpeechProviders, EachKindInitialisesItsRecorderWithTheDeploymentsKeys) {
    struct Row {
        int kind;
        const char* expected;
    } rows[] = {
        {0, R"(prepare {"company":0})"},
        {2, R"(prepare {"company":2})"},
        {3, R"(prepare {"company":3,"secertKey":"0123456789abcdef0123456789abcdef","userId":"u-7","appsign":"k4k4",)"
            R"("server":"wss://engine.example"})"},
        {4, R"(prepare {"company":4,"url":"wss://score.example","appkey":"a1b2","allowPlain":false})"},
    };
    for (const Row& row : rows) {
        platform.calls.clear();
        chooseKind(row.kind);
        ASSERT_NE(GetSpeechProvider(), nullptr);
        GetSpeechProvider()->AttachJsCall(page, "cb");
        EXPECT_EQ(platform.calls, std::vector<std::string>{row.expected}) << row.kind;
    }
    EXPECT_TRUE(page->answers.empty());

    chooseKind(1);
    GetSpeechProvider()->AttachJsCall(page, "cb");
    EXPECT_EQ(page->answers,
              std::vector<std::string>{R"(cb {"code":102,"status":100,"msg":"provider not initialize!"})"});

    chooseKind(7);
    EXPECT_EQ(GetSpeechProvider(), nullptr);
}

// A start before the recorder said it is ready starts nothing; after it the request goes out with the
// vendor's company and id; the library's XML result reaches the page as the common result with the
// recorder's own audio taken into the download cache.
TEST_F(SpeechProviders, AReadingIsStartedAndItsResultReachesThePageInTheCommonForm) {
    chooseKind(0);
    vqSpeechProvider* provider = GetSpeechProvider();
    provider->AttachJsCall(page, "cb1");
    platform.calls.clear();
    EXPECT_FALSE(provider->Start(R"({"type":"read_word","language":"en_us","text":"cat"})"));
    EXPECT_TRUE(platform.calls.empty());

    provider->OnEvaluationMessage(R"({"code":0,"status":100})");
    EXPECT_TRUE(provider->IsInitialised());
    ASSERT_TRUE(provider->Start(R"({"type":"read_word","language":"en_us","text":"cat"})"));
    EXPECT_EQ(platform.calls, std::vector<std::string>{R"(start {"type":"read_word","language":"en_us",)"
                                                       R"("text":"cat","appsign":"0a1b2c3d","company":0})"});
    const std::string recording = ownRecording("mp3 bytes");
    vqJson final;
    final.setString("result",
                    "<xml_result><read_word><rec_paper><read_word total_score=\"4.5\"><sentence end_pos=\"80\">"
                    "<word content=\"cat\" total_score=\"4.5\" dp_message=\"0\"/></sentence></read_word>"
                    "</rec_paper></read_word></xml_result>");
    final.setInt("rettype", 2);
    final.setInt("status", 2);
    final.setInt("code", 0);
    final.setStdString("audio", recording);
    final.setString("audioType", "mp3");
    final.setString("language", "en_us");
    std::string text;
    final.toString(&text);
    page->answers.clear();
    provider->OnEvaluationMessage(text.c_str());

    ASSERT_EQ(page->answers.size(), 1u);
    vqJson answer;
    ASSERT_TRUE(answer.parse(page->answers[0].substr(4).c_str()));
    EXPECT_EQ(answer.getInt("status", 0), 2);
    std::string result;
    answer.getObject("result", false)->toString(&result);
    EXPECT_EQ(result, R"({"total_score":90,"time_len":0.800000,"words":[{"word":"cat","total_score":90}]})");
    const std::string cached = answer.getString("audio", "");
    EXPECT_NE(cached, recording);
    std::ifstream copy(CResourceRef("imfile", cached.c_str()).GetLocalPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "mp3 bytes");
}

// A page's "userdata" comes back in every message of its evaluation up to the final one, and in none
// after it.
TEST_F(SpeechProviders, ThePagesUserDataIsEchoedUpToTheFinalMessage) {
    vqSpeechProvider* provider = readyProvider(4);
    ASSERT_TRUE(provider->Start(R"({"type":"read_word","language":"en_us","text":"a","userdata":{"q":3}})"));
    provider->OnEvaluationMessage(R"({"status":0,"code":0,"volume":12,"userdata":"forged"})");
    provider->OnEvaluationMessage(R"({"status":2,"code":-2})");
    provider->OnEvaluationMessage(R"({"status":0,"code":0,"volume":3})");
    EXPECT_EQ(page->answers, (std::vector<std::string>{
                                 R"(cb1 {"status":0,"code":0,"volume":12,"userdata":{"q":3}})",
                                 R"(cb1 {"status":2,"code":-2,"userdata":{"q":3}})",
                                 R"(cb1 {"status":0,"code":0,"volume":3})",
                             }));
}

// Bad recorder messages give the page a clear error: not JSON, an unreadable result, or audio that no
// recorder of this run made (a page must not have any file of the user's copied to the cache).
TEST_F(SpeechProviders, BadRecorderMessagesGiveTheirErrorsAndCopyNothing) {
    vqSpeechProvider* provider = readyProvider(3);
    provider->OnEvaluationMessage("not json");
    provider->OnEvaluationMessage("[1,2]");
    provider->OnEvaluationMessage(R"({"status":2,"code":0,"rettype":1,"result":"{broken","language":"en_us"})");
    provider->OnEvaluationMessage(R"({"status":2,"code":0,"audio":"/etc/passwd"})");
    provider->OnEvaluationMessage(std::string(vqSpeechProvider::kMaxMessageBytes + 1, ' ').c_str());
    EXPECT_EQ(page->answers, (std::vector<std::string>{
                                 R"(cb1 {"code":2,"msg":"return data error!"})",
                                 R"(cb1 {"code":2,"msg":"return data error!"})",
                                 R"(cb1 {"status":2,"code":2,"rettype":1,"result":{"total_score":0},)"
                                 R"("language":"en_us","msg":"return data error!"})",
                                 R"(cb1 {"status":-1,"code":0,"audio":"/etc/passwd","msg":"dump file error!"})",
                                 R"(cb1 {"code":2,"msg":"return data error!"})",
                             }));
}

// Changing the setting between two evaluations gives a new provider; the old one hears nothing more.
TEST_F(SpeechProviders, ChangingTheSettingGivesANewProviderAndTheOldOneHearsNothing) {
    vqSpeechProvider* first = readyProvider(3);
    first->retain();
    auto otherPage = std::make_shared<RecordingPage>();
    chooseKind(4);
    vqSpeechProvider* second = GetSpeechProvider();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetKind(), 4);
    second->AttachJsCall(otherPage, "cb2");
    GetSpeechProvider()->OnEvaluationMessage(R"({"status":0,"code":0,"volume":5})");
    EXPECT_TRUE(page->answers.empty());
    EXPECT_EQ(otherPage->answers, std::vector<std::string>{R"(cb2 {"status":0,"code":0,"volume":5})"});
    first->release();
}

// A page that went stops its evaluation and hears nothing; a native screen gets the messages through
// its target while it is held by someone else.
TEST_F(SpeechProviders, APageThatWentStopsItsEvaluationAndANativeTargetHearsWhileHeld) {
    vqSpeechProvider* provider = readyProvider(3);
    page.reset();
    provider->OnEvaluationMessage(R"({"status":0,"code":0,"volume":1})");
    EXPECT_EQ(platform.calls, std::vector<std::string>{"stop"});

    auto* receiver = new NativeReceiver();
    provider->AttachJsCall({}, "null");
    provider->SetResultTarget(receiver, speechresult_selector(NativeReceiver::OnResult));
    provider->OnEvaluationMessage(R"({"status":0,"code":0,"volume":2})");
    EXPECT_EQ(receiver->results, std::vector<std::string>{R"(0 {"status":0,"code":0,"volume":2})"});
    receiver->release();  // the provider is the only holder now
    provider->OnEvaluationMessage(R"({"status":0,"code":0,"volume":3})");
    EXPECT_EQ(receiver->results.size(), 1u);
    provider->SetResultTarget(nullptr, nullptr);
}

}  // namespace
