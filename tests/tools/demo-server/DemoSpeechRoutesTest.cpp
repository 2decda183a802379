#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>

namespace {

class DemoSpeechRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    // The reply's result and audio for a text, asked by the user.
    std::pair<int, std::string> clipOf(vqtest::DemoPlatformUser& asker, const std::string& body) {
        vqJson reply;
        const int result = asker.postBody("/speech/voice/getTextVoice", body, "application/json", &reply);
        return {result, result == -1 ? "" : reply.getString("audio", "")};
    }
    std::pair<int, std::string> clipOf(const std::string& body) { return clipOf(pupil, body); }
    int64_t storedClipBytes() {
        return demo::DemoDatabase::toInt(
            platform.db().selectOne("SELECT COALESCE(SUM(length(data)), 0) FROM speech_clips WHERE preload = 0", {}));
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser pupil{platform.baseUrl()};
};

// A text is synthesised once into a WAV clip the server names; the same text gets the same clip. Texts
// that are missing, empty or longer than 2000 bytes are refused, and a clip is found only by a name the
// server gave.
TEST_F(DemoSpeechRoutesTest, TextsBecomeOneWavClipEachAndOnlyNamedClipsAreServed) {
    const auto [result, file] = clipOf(R"({"text":"Read after me"})");
    ASSERT_EQ(result, 0);
    EXPECT_EQ(clipOf(R"({"text":"Read after me"})").second, file);
    auto clip = client().Get("/rest/speech/" + file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->status, 200);
    EXPECT_EQ(clip->body.substr(0, 4), "RIFF");
    EXPECT_EQ(clip->body.substr(8, 4), "WAVE");

    for (const std::string& bad : {std::string("not json"), std::string(R"({"text":""})"), std::string("{}"),
                                   R"({"text":")" + std::string(2001, 'a') + R"("})",
                                   R"({"text":")" + std::string(8190, 'a') + R"("})"})
        EXPECT_EQ(clipOf(bad).first, 1) << bad.substr(0, 20);
    for (const char* path : {"/rest/speech/..%2Fplatform.db", "/rest/speech/", "/rest/speech/nothing.wav"}) {
        auto answer = client().Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << path;
    }
}

// Synthesis is work done for a signed-in user or a class board only; without a session nothing is made.
TEST_F(DemoSpeechRoutesTest, OnlyASessionGetsATextReadAloud) {
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_EQ(clipOf(stranger, R"({"text":"Anyone there"})").first, 10101);
    EXPECT_EQ(storedClipBytes(), 0);
    vqtest::DemoPlatformUser board(platform.baseUrl());
    ASSERT_TRUE(board.signIn("22298989898", "board601")) << "the board's device account";
    EXPECT_EQ(clipOf(board, R"({"text":"Good morning class"})").first, 0);
}

// The clips made on request are a cache of a bounded size: past it the oldest give way, the newest is served.
TEST_F(DemoSpeechRoutesTest, TheClipsMadeOnRequestStayWithinTheStore) {
    const auto [first, firstFile] = clipOf(R"({"text":"Number one"})");
    ASSERT_EQ(first, 0);
    const int64_t oneClip = storedClipBytes();
    ASSERT_GT(oneClip, 0);
    const int64_t store = oneClip * 3;
    const std::string preloaded = platform.db().selectOne("SELECT COUNT(*) FROM speech_clips WHERE preload = 1", {});
    platform.db().run("INSERT OR REPLACE INTO meta(key, value) VALUES('speech_store_bytes', ?)",
                      {std::to_string(store)});
    std::string last;
    for (const char* text : {"Number two", "Number three", "Number four", "Number five", "Number six"}) {
        const auto [result, file] = clipOf(std::string(R"({"text":")") + text + R"("})");
        ASSERT_EQ(result, 0) << text;
        last = file;
    }
    EXPECT_LE(storedClipBytes(), store);
    EXPECT_EQ(client().Get("/rest/speech/" + firstFile)->status, 404) << "the oldest gave way";
    EXPECT_EQ(client().Get("/rest/speech/" + last)->status, 200);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM speech_clips WHERE preload = 1", {}), preloaded)
        << "the preloaded clips stay";
}

}  // namespace
