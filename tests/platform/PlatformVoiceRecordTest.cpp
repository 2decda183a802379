/*
 * Exercises the voice recording calls of the platform object, first with no recorder set and then
 * with one that takes samples by hand. Owner objects collect the event numbers sent to them, which
 * shows which of two recordings an event was addressed to. The second test sets a recorder, starts
 * twice without a stop, feeds samples and then stops; its expected event lists depend on that
 * order.
 */
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/devices/CVoiceRecordBase.h"
#include "testing/ScopedAppServices.h"

#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner {
    std::vector<int> events;
    // The user pointer given to StartVoiceRecord comes back here, so one static function can serve
    // both owners.
    static void Callback(void* user, int event, const void*, int) {
        static_cast<Owner*>(user)->events.push_back(event);
    }
};

TEST(PlatformVoiceRecord, WithoutARecordingEveryOperationAnswersFalse) {
    CPlatformInterfaceWin platform;
    std::string path;
    float time = 0, duration = 0;
    int level = 0, percent = 0;
    EXPECT_FALSE(platform.StopVoiceRecord(&path));
    EXPECT_FALSE(platform.CancelVoiceRecord());
    EXPECT_FALSE(platform.PauseVoiceRecord(&path));
    EXPECT_FALSE(platform.ResumeVoiceRecord());
    EXPECT_FALSE(platform.ResetVoiceRecord());
    EXPECT_FALSE(platform.SetVoiceRecordPosition(0));
    EXPECT_FALSE(platform.GetVoiceRecordLevel(&time, &level));
    EXPECT_FALSE(platform.GetVoiceEncodeProgress(&percent, &path, &duration));
    EXPECT_EQ(nullptr, platform.GetSpeechRecorder());
}

TEST(PlatformVoiceRecord, ANewRecordingEndsTheRunningOneUnderItsOwnCallback) {
    vqtest::TempHome home;
    vqtest::RecordingAppFolders names{home.root()};
    vqtest::ScopedAppServices registered{&names};
    CPlatformInterfaceWin platform;
    // A recorder whose device opens without a microphone.
    ASSERT_TRUE(platform.SetSpeechRecorder(new CVoiceRecordBase()));
    Owner chat, page;
    ASSERT_TRUE(platform.StartVoiceRecord(1, 16000, 16, false, 1, &Owner::Callback, &chat));
    // No stop comes first: the running recording has to be aborted towards chat, while page hears
    // nothing but its own start.
    ASSERT_TRUE(platform.StartVoiceRecord(1, 16000, 16, true, 0, &Owner::Callback, &page));
    EXPECT_EQ((std::vector<int>{CVoiceRecordBase::kStarted, CVoiceRecordBase::kAborted}), chat.events);
    EXPECT_EQ(std::vector<int>{CVoiceRecordBase::kStarted}, page.events);

    // 16000 * 0.128 gives 2048 samples. OnData takes its length in bytes, hence the size times 2,
    // and the 4096 bytes are expected to raise exactly one kBlock.
    const std::vector<int16_t> tone = vqtest::Tone(16000, 0.128);
    platform.GetSpeechRecorder()->OnData(tone.data(), static_cast<int>(tone.size() * 2), 0);
    std::string path;
    ASSERT_TRUE(platform.StopVoiceRecord(&path));
    EXPECT_EQ(".mp3", std::filesystem::path(path).extension());
    EXPECT_EQ((std::vector<int>{CVoiceRecordBase::kStarted, CVoiceRecordBase::kBlock}), page.events);
    EXPECT_EQ(2u, chat.events.size()) << "the ended recording hears nothing more";
}

}  // namespace
