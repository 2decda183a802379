#include "base/vqJson.h"
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

class DemoRecognitionRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The reply as JSON text; empty when there was none.
    std::string post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
        auto answer = client.Post(path, body, "application/x-www-form-urlencoded");
        return answer && answer->status == 200 ? answer->body : std::string();
    }
    std::string secretId() {
        return platform.db().selectOne("SELECT value FROM meta WHERE key = 'recognition_secret_id'", {});
    }

    vqtest::DemoPlatform platform;
};

// The stand-in answers the demo's own secret id with a sentence for a recorded file and a text for each
// live chunk, the whole sentence for the last one; another id or account is refused.
TEST_F(DemoRecognitionRoutesTest, RecognisesForTheDemosOwnSecretIdOnly) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(post("/asr/sentence/", "Action=SentenceRecognition&SecretId=" + secretId() +
                                                       "&Data=SUQz&UsrAudioKey=k1").c_str()));
    ASSERT_NE(reply.getObject("Response", false), nullptr);
    EXPECT_STREQ(reply.getObject("Response", false)->getString("Result", ""), "Good morning, teacher.");
    ASSERT_TRUE(reply.parse(post("/asr/sentence/", "Action=SentenceRecognition&SecretId=other&Data=SUQz").c_str()));
    EXPECT_NE(reply.getObjectPath("Response", "Error", false), nullptr);

    const std::string account = platform.db().selectOne("SELECT value FROM meta WHERE key = 'recognition_app_id'", {});
    ASSERT_TRUE(reply.parse(post("/asr/v1/" + account + "?seq=3&end=1&voice_id=v1&secretid=" + secretId(), "pcm").c_str()));
    EXPECT_EQ(reply.getInt("code", -1), 0);
    EXPECT_EQ(reply.getInt("seq", -1), 3);
    EXPECT_STREQ(reply.getString("text", ""), "Good morning, teacher.");
    EXPECT_STREQ(reply.getString("voice_id", ""), "v1");
    ASSERT_TRUE(reply.parse(post("/asr/v1/999?seq=0&end=0&voice_id=v1&secretid=" + secretId(), "pcm").c_str()));
    EXPECT_NE(reply.getInt("code", -1), 0);
}

}  // namespace
