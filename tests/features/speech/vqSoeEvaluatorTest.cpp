#include "features/speech/vqSoeEvaluator.h"

#include "app/public/CReturnBuf.h"
#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/FakeCloudApi.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSecretId = "AKIDoral000000000000000000000000000";
constexpr const char* kSecretKey = "oral-secret-key-0000000000000000";

class Messages : public cocos2d::CCObject {
public:
    void OnMessage(int, int, CReturnBuf* buf) { texts.emplace_back(buf->m_pData, static_cast<size_t>(buf->m_nLength)); }
    bool Has(const std::string& part) const {
        for (const std::string& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> texts;
};

std::string decoded(const std::string& base64) {
    int size = static_cast<int>(base64.size());
    char* bytes = vq_base64_decode(base64.c_str(), &size);
    std::string out = bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
    std::free(bytes);
    return out;
}

// The microphone is SDL's disk driver reading a tone; the API is the fake, which checks every signature.
class OralEvaluation : public vqtest::SignedInScreenFixture {
protected:
    OralEvaluation() {
        launch(app,
               R"({"speech":{"oral_endpoint":")" + api.baseUrl() + R"(/","oral_endpoints":"api.example",)"
                   R"("cloud_secret_id":")" + kSecretId + R"(","cloud_secret_key":")" + kSecretKey + R"("}})",
               PlatformAnswer::None);
        app.GetReturnBufs().WaitForReturnBuf(2000, 0, messages, (SEL_ReturnBuf)&Messages::OnMessage);
        evaluator->retain();
        api.onAction("InitOralProcess", [](const vqtest::FakeCloudApi::Params&) {
            return std::string(R"({"SessionId":"s","RequestId":"r"})");
        });
        api.onAction("TransmitOralProcess", [](const vqtest::FakeCloudApi::Params& params) {
            const std::string word = R"({"Word":"w)" + params.at("SeqId") + R"(","PronAccuracy":80})";
            return params.at("IsEnd") == "1"
                       ? R"({"Words":[)" + word + R"(],"PronAccuracy":88.5,"PronFluency":0.5,"PronCompletion":1})"
                       : R"({"Words":[)" + word + "]}";
        });
    }
    ~OralEvaluation() override {
        app.GetReturnBufs().CancelWaitForReturnBuf(2000, 0, messages);
        evaluator->release();
        messages->release();
    }

    vqtest::FakeCloudApi api{kSecretId, kSecretKey};
    vqtest::DiskMicrophone microphone{harness.home().root(), vqtest::Tone(16000, 2.0)};
    CPlatformInterfaceWin platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{platform};
    vqtest::TestAppBase app;
    Messages* messages = new Messages();
    vqSoeEvaluator* evaluator = vqSoeEvaluator::create();
};

// A signed GET opens the session with the reference text (an "&" in it stays in its parameter); the
// audio goes as signed chunks of 4096 bytes in sequence, the last one padded with 0xFF; the final message
// comes once every chunk was answered and holds all their words and the last answer's scores.
TEST_F(OralEvaluation, AReadingGoesAsSignedChunksAndEveryAnswerIsInTheResult) {
    ASSERT_EQ(evaluator->Start(R"({"company":2,"language":"en_us","type":"read_word","text":"fish & chips"})"), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return messages->Has("\"volume\""); }));
    ASSERT_TRUE(harness.stepUntil([&] { return api.accepted().size() >= 4; }));
    ASSERT_EQ(evaluator->Stop(), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return messages->Has("\"status\":2"); }));

    std::vector<vqtest::FakeCloudApi::Params> sent = api.accepted();
    ASSERT_GE(sent.size(), 3u);
    vqtest::FakeCloudApi::Params init = sent.front();
    EXPECT_EQ(init["Action"], "InitOralProcess");
    EXPECT_EQ(init["RefText"], "fish & chips");
    EXPECT_EQ(init["EvalMode"], "0");
    EXPECT_EQ(init["ScoreCoeff"], "1.2");
    EXPECT_EQ(init["SessionId"].size(), 32u);
    // Several chunks may be in flight at once; their sequence numbers order them.
    std::sort(sent.begin() + 1, sent.end(), [](auto& a, auto& b) { return std::stoi(a["SeqId"]) < std::stoi(b["SeqId"]); });
    for (size_t i = 1; i < sent.size(); ++i) {
        vqtest::FakeCloudApi::Params chunk = sent[i];
        EXPECT_EQ(chunk["Action"], "TransmitOralProcess");
        EXPECT_EQ(chunk["SessionId"], init["SessionId"]);
        EXPECT_EQ(chunk["SeqId"], std::to_string(i));
        EXPECT_EQ(chunk["IsEnd"], i + 1 == sent.size() ? "1" : "0");
        const std::string audio = decoded(chunk["UserVoiceData"]);
        ASSERT_EQ(audio.size(), vqSpeechEvaluator::kChunkBytes) << i;
        if (i + 1 == sent.size()) {
            EXPECT_EQ(static_cast<unsigned char>(audio.back()), 0xFF) << "the last chunk is padded";
        }
    }
    vqJson final;
    for (const std::string& text : messages->texts) {
        if (text.find("\"status\":2") != std::string::npos) {
            ASSERT_TRUE(final.parse(text.c_str()));
        }
    }
    EXPECT_EQ(final.getInt("code", -9), 0);
    EXPECT_EQ(final.getInt("company", 0), 2);
    vqJson result;
    ASSERT_TRUE(result.parse(final.getString("result", "")));
    EXPECT_EQ(result.getArray("Words")->size(), sent.size() - 1);
    EXPECT_FLOAT_EQ(result.getFloat("PronAccuracy", 0), 88.5f);
    EXPECT_TRUE(messages->Has(R"("code":0,"status":1)")) << "the recording's end";
}

// A request without text, and an error object in an answer, end the evaluation with {"code":-1}; a page
// may not send the signed requests elsewhere.
TEST_F(OralEvaluation, FailuresEndWithCodeMinusOneAndPagesCannotRedirectTheRequests) {
    EXPECT_EQ(evaluator->Start(R"({"company":2,"language":"en_us"})"), -4);
    harness.steps(2);
    ASSERT_TRUE(messages->Has(R"({"code":-1,"language":"en_us","company":2})"));
    EXPECT_TRUE(api.accepted().empty());

    api.onAction("InitOralProcess", [](const vqtest::FakeCloudApi::Params&) {
        return std::string(R"({"Error":{"Code":"InvalidParameter","Message":"bad text"}})");
    });
    messages->texts.clear();
    ASSERT_EQ(evaluator->Start(R"({"company":2,"language":"zh_cn","text":"ni hao"})"), 0);
    ASSERT_TRUE(harness.stepUntil([&] { return messages->Has("\"code\":-1"); }));
    EXPECT_FALSE(messages->Has("\"status\":2"));

    const std::string configured = api.baseUrl() + "/";
    EXPECT_EQ(vqSoeEvaluator::ChosenEndpoint("https://api.example/"), "https://api.example/");
    EXPECT_EQ(vqSoeEvaluator::ChosenEndpoint("https://evil.example/"), configured);
    EXPECT_EQ(vqSoeEvaluator::ChosenEndpoint("http://api.example/"), configured) << "https only";
    EXPECT_EQ(vqSoeEvaluator::ChosenEndpoint(""), configured);
}

}  // namespace
