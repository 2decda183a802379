/*
 * Runs vqSpeechSynthesizer against a scripted speech library and scripted audio players, and
 * compares what it answers and posts. A call answers an id at once, or -1, while the outcome of a
 * spoken text comes later from a worker thread. Tests therefore wait for a number of outcomes and,
 * where they read the library's or the players' records, mostly destroy the synthesizer first,
 * which joins the worker. The simulator's script, its hold switch and its record are shared by all
 * synthesizers, so they have to be set before the calls they are meant for.
 */
#include "platform/win/speech/vqSpeechSynthesizer.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqMediaToolsServices.h"
#include "testing/RecordingAppFolders.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedService.h"
#include "testing/SpeechPlayers.h"
#include "testing/TempHome.h"
#include "vendor/msc/MscSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::Playback;
using vqtest::SpeechPlayers;

// The text is pasted in without escaping, so it must hold no quotes or backslashes.
std::string SpeakJson(const std::string& text) {
    return "{\"info\":{\"text\":\"" + text + "\"}}";
}

// One outcome as a page reads it: "id code msg".
std::string Outcome(const vqtest::PostedReturnBuf& buf) {
    // The fallbacks 99 and "(none)" match no expected outcome, so a missing field shows up as a
    // failed comparison.
    vqJson parsed;
    if (buf.type != vqSpeechSynthesizer::kResultKind || !parsed.parse(buf.text().c_str()))
        return "not an outcome";
    return std::to_string(buf.id) + " " + std::to_string(parsed.getInt("code", 99)) + " " +
           parsed.getString("msg", "(none)");
}

// Members are destroyed in reverse order, so each registration ends before the recorder it points
// to. A synthesizer made in a test body goes earlier still, while the services, the lock and
// nextId that it uses are alive.
class PlatformSpeechSynthesis : public vqtest::TempHomeTest {
protected:
    // A script set by an earlier test, such as one that refuses texts, would otherwise still be in
    // force.
    PlatformSpeechSynthesis() { vendor::msc::SetSimulatorScript("{}"); }

    // Ids come from nextId, so the first accepted call of a test answers 1. The callback captures
    // the fixture, and a test that sets nextId back to 1 gets the same ids again.
    std::unique_ptr<vqSpeechSynthesizer> MakeSynthesizer() {
        vqSpeechSynthesizer::Setup setup{vendor::msc::SimulatorCalls(), "0a1b2c3d",
                                         [this] { return nextId++; }};
        return std::make_unique<vqSpeechSynthesizer>(std::move(setup), lock);
    }

    std::vector<std::string> Outcomes() {
        std::vector<std::string> texts;
        for (const vqtest::PostedReturnBuf& buf : posted.posted())
            texts.push_back(Outcome(buf));
        return texts;
    }
    // Is satisfied by count or more outcomes. A test that must rule out extra ones compares the
    // full list afterwards.
    bool WaitForOutcomes(size_t count) {
        return posted.waitFor(
            [&](const std::vector<vqtest::PostedReturnBuf>& all) { return all.size() >= count; });
    }

    vqtest::RecordingReturnBufs<> posted;
    vqtest::ScopedService<vqReturnBufServices> postedRegistered{&posted};
    vqtest::RecordingAppFolders folders{home.root().string()};
    vqtest::ScopedService<vqAppFolderServices> foldersRegistered{&folders};
    SpeechPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistered{&players};
    vqLockObject lock;
    int nextId = 1;
};

TEST_F(PlatformSpeechSynthesis, SettingsPickTheVoiceSpeedAndVolumeOfTheNextSession) {
    struct Case {
        const char* settings;
        int answer;  // -1, or the id of the posted success
        const char* sessionParams;
    };
    // Numbers out of range are pulled to the nearest end of 0 to 100: a speed of 400 becomes 100
    // and a volume of -3 becomes 0. A missing value, or a speed that is not a number, gives 50.
    // Two settings appear twice because a row looks for one piece of the parameter string.
    const Case cases[] = {
        {"{\"settings\":{\"voicePeople\":1,\"voiceSpeed\":70,\"voiceVolume\":20}}", 1,
         "voice_name = xiaoyan"},
        {"{\"settings\":{\"voicePeople\":1,\"voiceSpeed\":70,\"voiceVolume\":20}}", 1,
         "speed = 70, volume = 20"},
        {"{}", 1, "voice_name = xiaofeng"},
        {"{}", 1, "speed = 50, volume = 50"},
        {"{\"settings\":{\"voiceSpeed\":400,\"voiceVolume\":-3}}", 1, "speed = 100, volume = 0"},
        {"{\"settings\":{\"voiceSpeed\":\"fast\"}}", 1, "speed = 50"},
        {"not json", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        vendor::msc::SetSimulatorScript("{}");
        posted.clear();
        // With the count set back, SetSetting takes id 1 and Speek id 2 in each row.
        nextId = 1;
        auto synthesizer = MakeSynthesizer();
        ASSERT_EQ(c.answer, synthesizer->SetSetting(c.settings));
        if (c.answer < 0) {
            EXPECT_TRUE(posted.posted().empty()) << "an immediate failure posts nothing";
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{"1 0 sucess"}, Outcomes());
        // Settings show in the parameters a session begins with, so a text has to be spoken before
        // they can be read.
        ASSERT_EQ(2, synthesizer->Speek(SpeakJson("ni hao")));
        ASSERT_TRUE(WaitForOutcomes(2));
        const std::vector<std::string> params = vendor::msc::GetSimulatorRecord().ttsParams;
        // Exactly one entry: the sessions of earlier rows must not be in the record any more, or
        // params[0] would belong to another row.
        ASSERT_EQ(1u, params.size());
        EXPECT_NE(std::string::npos, params[0].find(c.sessionParams)) << params[0];
    }
}

TEST_F(PlatformSpeechSynthesis, InitLogsInWithTheApplicationIdAndCloseLogsOut) {
    auto synthesizer = MakeSynthesizer();
    EXPECT_EQ(1, synthesizer->Init(""));
    EXPECT_EQ("appid = 0a1b2c3d, work_dir = .", vendor::msc::GetSimulatorRecord().loginParams);
    // No session is open here, so Close logs out before it returns and the count can be read
    // straight away.
    EXPECT_EQ(2, synthesizer->Close(""));
    EXPECT_EQ(1, vendor::msc::GetSimulatorRecord().logouts);
    // Read without waiting, since Init and Close post their outcomes before they return.
    EXPECT_EQ((std::vector<std::string>{"1 0 sucess", "2 0 sucess"}), Outcomes());
}

TEST_F(PlatformSpeechSynthesis, SpeakRequestsThatFailAtOnceAnswerMinusOneAndPostNothing) {
    // One byte over the limit, the shortest text that is refused for its length.
    const std::string longText(vqSpeechSynthesizer::kMaxTextBytes + 1, 'a');
    const std::string cases[] = {
        "",
        "not json",
        "{\"text\":\"ni hao\"}",
        SpeakJson(""),
        "{\"info\":{\"text\":5}}",
        "{\"info\":\"ni hao\"}",
        SpeakJson(longText),
    };
    auto synthesizer = MakeSynthesizer();
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 40));
        EXPECT_EQ(-1, synthesizer->Speek(json));
    }
    // From here on the request itself is good and the library fails. With nothing else being
    // spoken, Speek begins the session and puts the text itself, so both errors come back as -1
    // instead of as a posted outcome.
    vendor::msc::SetSimulatorScript("{\"ttsBeginError\":10102}");
    EXPECT_EQ(-1, synthesizer->Speek(SpeakJson("ni hao"))) << "the session did not begin";
    vendor::msc::SetSimulatorScript("{\"ttsPutError\":10103}");
    EXPECT_EQ(-1, synthesizer->Speek(SpeakJson("ni hao"))) << "the text was refused";
    // The refused text had already begun a session, and that session must still be ended, with
    // this hint.
    EXPECT_EQ(std::vector<std::string>{"TextPutError"}, vendor::msc::GetSimulatorRecord().ttsHints);
    EXPECT_TRUE(posted.posted().empty());
}

// Texts spoken while the first is still being synthesised wait; a waiting text cuts the one playing
// short, and every text gets exactly one outcome, in the order of their ids.
TEST_F(PlatformSpeechSynthesis, QueuedTextsCutTheOnePlayingShortAndEachGetsItsOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        const char* script;
        std::vector<Playback> players;
        std::vector<std::string> outcomes;
        int cutShort;
    };
    // Follow "three more while the first plays": b waits while a plays, so a is closed early; c
    // does the same to b and d to c; d has nothing behind it and plays to its end, which makes 3.
    // A text that fails before it plays closes no player. When b is refused, a has already been
    // cut short for it and c plays out, so the count is 1. A refusal of a queued text is posted,
    // because its Speek has long since answered an id.
    const Case cases[] = {
        {"two in a row", {"a", "b"}, "{}", {}, {"1 0 sucess", "2 0 sucess"}, 1},
        {"three more while the first plays",
         {"a", "b", "c", "d"},
         "{}",
         {},
         {"1 0 sucess", "2 0 sucess", "3 0 sucess", "4 0 sucess"},
         3},
        {"a player that does not open",
         {"a", "b"},
         "{}",
         {Playback::DoesNotOpen},
         {"1 -2 fail to play!", "2 0 sucess"},
         0},
        {"an audio error",
         {"a", "b"},
         "{\"ttsAudioError\":10114,\"ttsFailText\":\"a\"}",
         {},
         {"1 -10114 audio get error", "2 0 sucess"},
         0},
        {"a queued text refused",
         {"a", "b", "c"},
         "{\"ttsPutError\":10103,\"ttsFailText\":\"b\"}",
         {},
         {"1 0 sucess", "2 -1 text put error!", "3 0 sucess"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vendor::msc::SetSimulatorScript(c.script);
        players.script(c.players);
        posted.clear();
        nextId = 1;
        // The players count closes over the whole test, so a row is judged by the difference.
        const int closesBefore = players.closes();
        auto synthesizer = MakeSynthesizer();
        // Holding synthesis keeps the first text unfinished until the others are queued. Without
        // it, a could play to its end before b arrived and the number cut short would depend on
        // timing.
        vendor::msc::HoldSimulatorSynthesis(true);
        for (size_t i = 0; i < c.texts.size(); ++i)
            ASSERT_EQ(static_cast<int>(i) + 1, synthesizer->Speek(SpeakJson(c.texts[i])));
        vendor::msc::HoldSimulatorSynthesis(false);
        ASSERT_TRUE(WaitForOutcomes(c.outcomes.size()));
        // The worker ends its last session before it leaves; joining it makes the record final.
        synthesizer.reset();
        EXPECT_EQ(c.outcomes, Outcomes());
        EXPECT_EQ(c.cutShort, players.closes() - closesBefore);
        const vendor::msc::SimulatorRecord record = vendor::msc::GetSimulatorRecord();
        EXPECT_EQ(record.ttsParams.size(), record.ttsHints.size()) << "every session begun was ended";
    }
}

// The queue comes first in the playback watch, so a playback error shows only while nothing waits.
TEST_F(PlatformSpeechSynthesis, APlaybackErrorPostsOnlyItsOwnOutcomeAndTheNextTextPlays) {
    // One scripted player: the first to open fails while playing, and the one for the second text
    // behaves normally.
    players.script({Playback::Fails});
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Speek(SpeakJson("a")));
    ASSERT_TRUE(WaitForOutcomes(1));
    ASSERT_EQ(2, synthesizer->Speek(SpeakJson("b")));
    ASSERT_TRUE(WaitForOutcomes(2));
    synthesizer.reset();
    EXPECT_EQ((std::vector<std::string>{"1 -3 error when play!", "2 0 sucess"}), Outcomes());
}

TEST_F(PlatformSpeechSynthesis, TheFilePlayedIsComplete16kMonoPcm) {
    vendor::msc::SetSimulatorScript("{\"ttsBlocks\":3}");
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Speek(SpeakJson("ni hao")));
    ASSERT_TRUE(WaitForOutcomes(1));
    // The worker is joined before the checks, so its cleaning up cannot still be running when the
    // file is looked for.
    synthesizer.reset();
    const std::vector<SpeechPlayers::Opened> opened = players.opened();
    ASSERT_EQ(1u, opened.size());
    EXPECT_TRUE(opened[0].wave16kMono);
    // Each scripted block carries 320 bytes of sound, so three blocks must give 960.
    EXPECT_EQ(3u * 320u, opened[0].dataBytes);
    EXPECT_FALSE(std::filesystem::exists(home.root() / "tmp1.wav")) << "the file goes after playback";
    EXPECT_EQ(std::vector<std::string>{(home.root() / "tmp1.wav").string()}, folders.returned);
}

TEST_F(PlatformSpeechSynthesis, TheBuiltInEngineSpeaksATextIntoTheFilePlayed) {
    // Load() stands where the other tests pass SimulatorCalls(), so this text goes through real
    // synthesis and no script applies.
    vqSpeechSynthesizer::Setup setup{vendor::msc::Load(), "", [this] { return nextId++; }};
    auto synthesizer = std::make_unique<vqSpeechSynthesizer>(std::move(setup), lock);
    ASSERT_EQ(1, synthesizer->Init(""));
    ASSERT_EQ(2, synthesizer->Speek(SpeakJson("\u4f60\u597d")));
    ASSERT_TRUE(WaitForOutcomes(2));
    synthesizer.reset();
    EXPECT_EQ((std::vector<std::string>{"1 0 sucess", "2 0 sucess"}), Outcomes());
    const std::vector<SpeechPlayers::Opened> opened = players.opened();
    ASSERT_EQ(1u, opened.size());
    EXPECT_TRUE(opened[0].wave16kMono);
    // At 16000 samples a second and two bytes a sample, one second takes 32000 bytes, so 16000
    // bytes are half a second.
    EXPECT_GT(opened[0].dataBytes, 16000u) << "two syllables last longer than half a second";
}

TEST_F(PlatformSpeechSynthesis, AWaveFileThatCannotBeCreatedIsReported) {
    vqtest::RecordingAppFolders missing{(home.root() / "no" / "such" / "folder").string()};
    // Registered after the fixture's folders, this service takes their place for the rest of the
    // test. Its folder does not exist, so creating the wave file in it fails.
    vqtest::ScopedService<vqAppFolderServices> missingRegistered{&missing};
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Speek(SpeakJson("ni hao")));
    ASSERT_TRUE(WaitForOutcomes(1));
    synthesizer.reset();
    // Speek has already answered 1 by the time the file is tried, so the failure can reach the
    // page only as an outcome.
    EXPECT_EQ(std::vector<std::string>{"1 -1 fail to open wave file!!"}, Outcomes());
    EXPECT_TRUE(players.opened().empty());
}

TEST_F(PlatformSpeechSynthesis, AtMostThirtyTwoTextsWait) {
    auto synthesizer = MakeSynthesizer();
    // While synthesis is held nothing leaves the queue, so the count below is exact.
    vendor::msc::HoldSimulatorSynthesis(true);
    ASSERT_EQ(1, synthesizer->Speek(SpeakJson("first")));
    // The first text is being synthesised and does not count as waiting. So kMaxQueued more are
    // accepted, with ids from 2 upwards, and the one after them is refused.
    for (int i = 0; i < vqSpeechSynthesizer::kMaxQueued; ++i)
        ASSERT_EQ(i + 2, synthesizer->Speek(SpeakJson("more")));
    EXPECT_EQ(-1, synthesizer->Speek(SpeakJson("one too many")));
    vendor::msc::HoldSimulatorSynthesis(false);
    ASSERT_TRUE(WaitForOutcomes(1 + vqSpeechSynthesizer::kMaxQueued));
}

TEST_F(PlatformSpeechSynthesis, CloseWhileSpeakingLogsOutAfterTheLastSession) {
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Init(""));
    vendor::msc::HoldSimulatorSynthesis(true);
    ASSERT_EQ(2, synthesizer->Speek(SpeakJson("ni hao")));
    EXPECT_EQ(3, synthesizer->Close(""));
    EXPECT_EQ(0, vendor::msc::GetSimulatorRecord().logouts) << "the open session keeps the library logged in";
    vendor::msc::HoldSimulatorSynthesis(false);
    ASSERT_TRUE(WaitForOutcomes(3));
    synthesizer.reset();
    EXPECT_EQ(1, vendor::msc::GetSimulatorRecord().logouts);
    // Close posts its outcome at once, although the logout is put off, so id 3 comes before id 2,
    // whose text is still held.
    EXPECT_EQ((std::vector<std::string>{"1 0 sucess", "3 0 sucess", "2 0 sucess"}), Outcomes());
}

TEST_F(PlatformSpeechSynthesis, InitBeforeTheLastSessionEndsKeepsTheLibraryLoggedIn) {
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Init(""));
    vendor::msc::HoldSimulatorSynthesis(true);
    ASSERT_EQ(2, synthesizer->Speek(SpeakJson("ni hao")));
    ASSERT_EQ(3, synthesizer->Close(""));
    ASSERT_EQ(4, synthesizer->Init(""));
    vendor::msc::HoldSimulatorSynthesis(false);
    // Four outcomes: two from Init, one from Close and one from the text that was held.
    ASSERT_TRUE(WaitForOutcomes(4));
    synthesizer.reset();
    // The second Init calls off the logout that Close left waiting for the session to end.
    // Destroying the synthesizer adds no logout of its own.
    EXPECT_EQ(0, vendor::msc::GetSimulatorRecord().logouts);
}

TEST_F(PlatformSpeechSynthesis, ShutDownWhilePlayingStopsThePlayerAndEndsTheSession) {
    // This player does not finish by itself, so a close can come only from the shutdown.
    players.script({Playback::PlaysOn});
    auto synthesizer = MakeSynthesizer();
    ASSERT_EQ(1, synthesizer->Speek(SpeakJson("ni hao")));
    // Without this wait the synthesizer could be destroyed while the text is still being
    // synthesised, and no player would be there to close.
    ASSERT_TRUE(players.waitForOpened(1));
    synthesizer.reset();
    EXPECT_EQ(1, players.closes());
    // Ending a session leaves one hint in the record, so one hint means the session was ended
    // exactly once.
    EXPECT_EQ(1u, vendor::msc::GetSimulatorRecord().ttsHints.size());
}

// The platform object reads aloud only in the parent program; the student program keeps the defaults.
TEST_F(PlatformSpeechSynthesis, PlatformSpeechOperationsFollowTheEdition) {
    struct Case {
        Edition edition;
        int initAnswer;
    };
    // The student row expects 0 from all three calls and no posts. In the parent row Init takes id
    // 1, the empty text answers -1 without using up an id, and Close therefore gets 2.
    for (const Case& c : {Case{Edition::Student, 0}, Case{Edition::Parent, 1}}) {
        SCOPED_TRACE(c.edition == Edition::Parent ? "parent" : "student");
        vqEdition::ScopedForTest edition(c.edition);
        posted.clear();
        // Created inside the loop, after the edition is set, so each row has its own platform
        // object and the parent's ids start at 1.
        CPlatformInterfaceWin platform;
        EXPECT_EQ(c.initAnswer, platform.speechSynthesizerInit(""));
        EXPECT_EQ(c.initAnswer ? -1 : 0, platform.speechSynthesizerSpeek(SpeakJson("")));
        EXPECT_EQ(c.initAnswer ? 2 : 0, platform.speechSynthesizerClose(""));
        EXPECT_EQ(c.initAnswer ? 2u : 0u, posted.posted().size());
    }
}

}  // namespace
