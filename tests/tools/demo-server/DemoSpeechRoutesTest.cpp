#include "base/vqJson.h"
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

class DemoSpeechRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    // The reply's result and audio for a text.
    std::pair<int, std::string> clipOf(const std::string& body) {
        auto answer = client().Post("/speech/voice/getTextVoice", body, "application/json");
        vqJson reply;
        if (!answer || !reply.parse(answer->body.c_str()))
            return {-1, ""};
        return {reply.getInt("result", -1), reply.getString("audio", "")};
    }

    vqtest::DemoPlatform platform;
};

// A text is synthesised once into a WAV clip the server names; the same text gets the same clip. Texts
// that are missing, empty or longer than 8191 bytes are refused, and a clip is found only by a name the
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
                                   R"({"text":")" + std::string(8192, 'a') + R"("})"})
        EXPECT_NE(clipOf(bad).first, 0) << bad.substr(0, 20);
    for (const char* path : {"/rest/speech/..%2Fplatform.db", "/rest/speech/", "/rest/speech/nothing.wav"}) {
        auto answer = client().Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << path;
    }
}

}  // namespace
