#include "base/vqBase64.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/vqJSSpeechRecognition.h"
#include "browser/vqWebViews.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeCloudApi.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeRecognitionStream.h"
#include "testing/RecognitionApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSecretId = "AKIDtest0123456789abcdefghijklmnopqr";
constexpr const char* kSecretKey = "testsecretkey0123456789abcdefghi";
constexpr const char* kAppId = "1300000001";

class SpeechRecognition : public ::testing::Test {
protected:
    SpeechRecognition() {
        app.download = harness.home().root() / "download";
        fs::create_directories(app.download);
        app.speech("cloud_secret_id", kSecretId);
        app.speech("cloud_secret_key", kSecretKey);
        app.speech("cloud_app_id", kAppId);
        app.speech("recognition_endpoint", cloud.baseUrl());
        app.speech("recognition_stream_endpoint", stream.baseUrl());
        owner = new cocos2d::CCObject();
        recognition = vqJSSpeechRecognition::create();
        recognition->retain();
    }
    ~SpeechRecognition() override {
        recognition->release();
        owner->release();
        app.StopClient();
    }

    vqJSSpeechRecognition::ResultCallback record() {
        return [this](int code, const std::string& text) { results.push_back(std::to_string(code) + " " + text); };
    }
    bool has(const std::string& result) const {
        return std::find(results.begin(), results.end(), result) != results.end();
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = harness.home().root() / name;
        EXPECT_TRUE(vq_write_file(path.string().c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
        return path;
    }
    static std::string base64(const std::string& bytes) {
        int size = static_cast<int>(bytes.size());
        char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size);
        std::string text(encoded, static_cast<size_t>(size));
        std::free(encoded);
        return text;
    }
    // Ticks of the recognition's timer until the condition holds.
    bool tickUntil(const std::function<bool()>& condition) {
        return harness.stepUntil([&] {
            harness.advance(vqJSSpeechRecognition::kTickSeconds);
            return condition();
        });
    }

    vqtest::EngineHarness harness;
    vqtest::RecognitionApp app;
    vqtest::RecorderPlatform platform;
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
    vqtest::FakeCloudApi cloud{kSecretId, kSecretKey};
    vqtest::FakeRecognitionStream stream{kAppId, kSecretKey};
    cocos2d::CCObject* owner;
    vqJSSpeechRecognition* recognition;
    std::vector<std::string> results;
};

TEST_F(SpeechRecognition, ARecordedFileIsSentInOneSignedRequestAndItsSentenceReported) {
    cloud.onAction("SentenceRecognition", [](const vqtest::FakeCloudApi::Params&) {
        return std::string(R"({"Result":"good morning","RequestId":"r1"})");
    });
    // Bytes whose Base64 holds "+" and "/", which a form body would otherwise turn into other text.
    const std::string audio = std::string("\xfb\xff\xbf\x00\x10\x83", 6) + "ID3 mp3 audio";
    ASSERT_TRUE(recognition->RecogniseFile(write("sentence.mp3", audio).string(), owner, record()));
    ASSERT_TRUE(harness.stepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<std::string>{"2 good morning"}));
    EXPECT_EQ(cloud.refused(), 0);
    ASSERT_EQ(cloud.accepted().size(), 1u);
    vqtest::FakeCloudApi::Params params = cloud.accepted()[0];
    EXPECT_EQ(params["Action"], "SentenceRecognition");
    EXPECT_EQ(params["VoiceFormat"], "mp3");
    EXPECT_EQ(params["EngSerViceType"], "8k");
    EXPECT_EQ(params["Data"], base64(audio));
    EXPECT_EQ(params["DataLen"], std::to_string(audio.size()));
    EXPECT_EQ(params["UsrAudioKey"].size(), 16u);
    EXPECT_FALSE(cloud.sawCookie());
}

TEST_F(SpeechRecognition, OneShotFailuresReportTheirCodes) {
    vqtest::FakeHttpServer service;
    app.speech("recognition_endpoint", service.baseUrl());
    struct Case {
        int status;
        const char* body;
        const char* result;
    };
    const Case cases[] = {
        {200, R"({"Error":{"Code":"x"}})", "-1 bad result format!"},
        {200, "not json", "-1 bad result format!"},
        {200, R"({"Response":"text, not an object"})", "-1 bad result format!"},
        {200, R"({"Response":{"Result":42}})", "2 "},
        {500, "busy", "-1 busy"},
    };
    const fs::path file = write("a.mp3", "mp3");
    for (const Case& c : cases) {
        vqtest::CannedReply reply;
        reply.status = c.status;
        reply.body = c.body;
        service.on("POST", "/", reply);
        results.clear();
        ASSERT_TRUE(recognition->RecogniseFile(file.string(), owner, record()));
        ASSERT_TRUE(harness.stepUntil([&] { return !results.empty(); })) << c.body;
        EXPECT_EQ(results[0], c.result) << c.body;
    }
}

TEST_F(SpeechRecognition, FilesThatCannotBeSentAreRefusedBeforeAnyRequest) {
    const std::string exactlyOneMebibyte(1 << 20, 'a');
    struct Case {
        const char* what;
        std::string path;
        bool sent;
    };
    const Case cases[] = {
        {"an empty file", write("empty.mp3", "").string(), false},
        {"a file above 1 MiB", write("big.mp3", exactlyOneMebibyte + "b").string(), false},
        {"a missing file", (harness.home().root() / "none.mp3").string(), false},
        {"a file of exactly 1 MiB", write("full.mp3", exactlyOneMebibyte).string(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recognition->RecogniseFile(c.path, owner, record()), c.sent) << c.what;
    app.speech("cloud_secret_key", "");
    EXPECT_FALSE(recognition->RecogniseFile(cases[3].path, owner, record())) << "without credentials";
    EXPECT_TRUE(harness.stepUntil([&] { return cloud.accepted().size() + cloud.refused() == 1; }));
}

TEST_F(SpeechRecognition, LiveAudioGoesOutInSignedChunksWhileThePupilSpeaks) {
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    EXPECT_EQ(platform.format, "1/8000/16");
    platform.feed(1);
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes, '\x01'));
    ASSERT_TRUE(tickUntil([&] { return results.size() >= 2; }));
    // One and a half chunks more in one captured block.
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes * 3 / 2, '\x01'));
    ASSERT_TRUE(tickUntil([&] { return results.size() >= 3; }));
    EXPECT_EQ(results, (std::vector<std::string>{"1 ", "3 chunk 0", "3 chunk 1"}));
    std::vector<vqtest::FakeRecognitionStream::Chunk> chunks = stream.chunks();
    ASSERT_EQ(chunks.size(), 2u);
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].seq, static_cast<int>(i));
        EXPECT_FALSE(chunks[i].end);
        EXPECT_EQ(chunks[i].bytes, static_cast<size_t>(vqJSSpeechRecognition::kChunkBytes));
        EXPECT_EQ(chunks[i].secretId, kSecretId);
        EXPECT_EQ(chunks[i].voiceId.size(), 16u);
    }
    // The half chunk waits for the end of the recording.
    harness.advance(0.5f);
    EXPECT_EQ(stream.chunks().size(), 2u);

    ASSERT_TRUE(recognition->Stop(false));
    EXPECT_EQ(platform.stops, 1);
    // The final text and, while the file is still being written, reports of that.
    ASSERT_TRUE(harness.stepUntil([&] { return has("2 chunk 2") && has(R"(1000 {"res":"","name":""})"); }));
    chunks = stream.chunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_TRUE(chunks[2].end);
    EXPECT_EQ(chunks[2].bytes, static_cast<size_t>(vqJSSpeechRecognition::kChunkBytes / 2));
    EXPECT_EQ(stream.refused(), 0);
    EXPECT_FALSE(stream.sawCookie());

    // The recorded file, once written, is copied as a resource and its original removed.
    platform.encodedPath = write("live.mp3", "recorded").string();
    platform.encodePercent = 100;
    ASSERT_TRUE(harness.stepUntil([&] { return results.back().rfind("1001 ", 0) == 0; }));
    EXPECT_EQ(results.back(), R"(1001 {"res":"imfile:live.mp3","name":"imfile:live.mp3","length":0,"duration":2500})");
    EXPECT_TRUE(fs::exists(app.download / "live.mp3"));
    EXPECT_FALSE(fs::exists(platform.encodedPath));
}

TEST_F(SpeechRecognition, ARecordingShorterThanAChunkGoesOutAsOneFinalChunkOnStop) {
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    platform.feed(3, std::string(100, '\x02'));
    harness.advance(0.5f);
    EXPECT_TRUE(stream.chunks().empty());
    recognition->Stop(false);
    ASSERT_TRUE(harness.stepUntil([&] { return has("2 chunk 0"); }));
    ASSERT_EQ(stream.chunks().size(), 1u);
    EXPECT_TRUE(stream.chunks()[0].end);
    EXPECT_EQ(stream.chunks()[0].bytes, 100u);
    platform.encodePercent = -1;
    ASSERT_TRUE(harness.stepUntil([&] { return results.back().rfind("1002 ", 0) == 0; }));
}

TEST_F(SpeechRecognition, CancellingFreesTheAudioAndCallsNothingBack) {
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    platform.feed(1);
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes * 3, '\x03'));
    recognition->Stop(true);
    EXPECT_EQ(platform.cancels, 1);
    harness.advance(1.0f);
    EXPECT_TRUE(stream.chunks().empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(SpeechRecognition, ChunkRepliesThatAreNotTheTextOfThisUtteranceReportNothingOrAFailure) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> results;
    };
    // The chunk after it is answered with a text, which is reported unless the failure came first.
    const Case cases[] = {
        {"code 112 to an intermediate chunk", R"({"code":112,"message":"silence"})", {"3 after"}},
        {"code 101 to an intermediate chunk", R"({"code":101})", {"3 after"}},
        {"another utterance's voice id", R"({"code":0,"seq":0,"text":"other","voice_id":"ffffffffffffffff"})",
         {"3 after"}},
        {"an unknown code", R"({"code":7})", {"-1 "}},
        {"no JSON", "<html>", {"-1 "}},
    };
    for (const Case& c : cases) {
        stream.setScript([&](const vqtest::FakeRecognitionStream::Chunk& chunk) {
            return vqtest::FakeRecognitionStream::reply(
                chunk.seq == 0 ? c.reply : R"({"code":0,"seq":1,"text":"after","voice_id":")" + chunk.voiceId + "\"}");
        });
        results.clear();
        const size_t before = stream.chunks().size();
        ASSERT_TRUE(recognition->StartLive(owner, record()));
        platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes * 2, '\x04'));
        ASSERT_TRUE(tickUntil([&] { return stream.chunks().size() == before + 2 && !results.empty(); })) << c.what;
        harness.advance(0.5f);
        EXPECT_EQ(results, c.results) << c.what;
        recognition->Stop(true);
    }
}

TEST_F(SpeechRecognition, AFailedChunkIsSentAgainAndGivenUpAfterThreeTries) {
    int failures = 0;
    stream.setScript([&](const vqtest::FakeRecognitionStream::Chunk& chunk) {
        vqtest::CannedReply reply = vqtest::FakeRecognitionStream::reply(
            R"({"code":0,"seq":)" + std::to_string(chunk.seq) + R"(,"text":"ok )" + std::to_string(chunk.seq) + "\"}");
        if (chunk.seq == 0 && failures < 1) {
            failures += 1;
            reply.status = 503;
        }
        return reply;
    });
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes * 2, '\x05'));
    // Whether the second chunk went out before the first was sent again depends on the reply's timing.
    ASSERT_TRUE(tickUntil([&] { return stream.chunks().size() == 3 && !results.empty() && results.back() == "3 ok 1"; }));
    std::multiset<int> sequences;
    for (const auto& chunk : stream.chunks())
        sequences.insert(chunk.seq);
    EXPECT_EQ(sequences, (std::multiset<int>{0, 0, 1}));
    for (const std::string& result : results)
        EXPECT_EQ(result.rfind("3 ok ", 0), 0u) << result;
    recognition->Stop(true);

    // A chunk that always fails is tried three times, then the recognition reports once and stops.
    stream.setScript([](const vqtest::FakeRecognitionStream::Chunk&) {
        vqtest::CannedReply reply;
        reply.status = 500;
        return reply;
    });
    results.clear();
    const size_t before = stream.chunks().size();
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes, '\x06'));
    ASSERT_TRUE(tickUntil([&] { return !results.empty(); }));
    harness.advance(1.0f);
    EXPECT_EQ(results, (std::vector<std::string>{"-1 "}));
    EXPECT_EQ(stream.chunks().size() - before, 3u);
}

TEST_F(SpeechRecognition, NothingIsCalledBackOnceOnlyTheRecognitionHoldsItsOwner) {
    ASSERT_TRUE(recognition->StartLive(owner, record()));
    platform.feed(1);
    platform.feed(3, std::string(vqJSSpeechRecognition::kChunkBytes, '\x07'));
    cocos2d::CCObject* gone = owner;
    owner = new cocos2d::CCObject();
    gone->release();
    ASSERT_TRUE(tickUntil([&] { return stream.chunks().size() == 1; }));
    harness.advance(0.5f);
    EXPECT_TRUE(results.empty());
    recognition->Stop(true);
}

}  // namespace
