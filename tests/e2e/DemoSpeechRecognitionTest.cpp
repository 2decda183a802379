#include "base/vqFileSystem.h"
#include "browser/vqJSSpeechRecognition.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pupil's recorded reading is recognised by the demo's stand-in for the cloud recognition, with the
// endpoints and credentials the platform wrote into the client's settings and the client's own client
// for outside hosts.
class DemoSpeechRecognition : public vqtest::DemoPlatformSession {};

TEST_F(DemoSpeechRecognition, APupilsRecordingIsRecognisedWithTheSettingsThePlatformGave) {
    ASSERT_TRUE(signIn("pupil04", "pupil123"));
    const std::string file = (harness.home().root() / "reading.mp3").string();
    ASSERT_TRUE(vq_write_file(file.c_str(), "ID3 reading", 11));
    auto* owner = new cocos2d::CCObject();
    vqJSSpeechRecognition* recognition = vqJSSpeechRecognition::create();
    recognition->retain();
    std::vector<std::string> results;
    ASSERT_TRUE(recognition->RecogniseFile(file, owner, [&](int code, const std::string& text) {
        results.push_back(std::to_string(code) + " " + text);
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<std::string>{"2 Good morning, teacher."}));
    recognition->release();
    owner->release();
}

}  // namespace
