/*
 * Covers the path of a transcode from command line to finished file, and the reading of facts
 * about media files. Text tests check how a line is split and how times are found in the program's
 * messages. The runner tests then start a shell script in place of the real program, so that
 * progress, failure and stopping are repeatable, and compare the (kind, value) reports given to
 * the callback. The chosen program is shared by the whole process and is therefore cleared after
 * each runner test. The last tests make small clips with ffmpeg and read back their sizes,
 * durations and streams.
 */
#include "features/media/vqMediaFileInfo.h"
#include "features/media/vqTranscodeCommand.h"
#include "features/media/vqTranscodeRunner.h"

#include "testing/FfmpegProgram.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(TranscodeCommand, SplitsALineIntoItsArguments) {
    // Double quotes group words and are removed, even in the middle of an argument, as in title="a
    // b". Text stuck to the closing quote of an argument that began with one is dropped, so "tail"
    // vanishes. Single quotes are ordinary characters, and an unclosed quote runs to the end of
    // the line.
    const std::pair<std::string, Words> cases[] = {
        {"ffmpeg -i \"/home/pupil/my clip.mp4\" -y out.mp4",
         {"ffmpeg", "-i", "/home/pupil/my clip.mp4", "-y", "out.mp4"}},
        {"\"quoted\"tail last", {"quoted", "last"}},
        {"   -i   a.mp4  ", {"-i", "a.mp4"}},
        {"", {}},
        {"a 'b c'", {"a", "'b", "c'"}},
        {"-metadata title=\"a b\" x", {"-metadata", "title=a b", "x"}},
        {"\"unclosed quote", {"unclosed quote"}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(vqSplitTranscodeCommand(line), words) << line;
}

TEST(TranscodeCommand, KnowsTheProgramNameOnly) {
    // Just the last part of the path counts, after either kind of slash and with or without .exe;
    // a folder called ffmpeg does not make its contents the program.
    for (const char* name : {"ffmpeg", "/usr/bin/ffmpeg", "C:\\tools\\ffmpeg.exe"})
        EXPECT_TRUE(vqIsTranscoderProgramName(name)) << name;
    for (const char* other : {"-i", "ffmpegx", "/tmp/ffmpeg/clip.mp4", ""})
        EXPECT_FALSE(vqIsTranscoderProgramName(other)) << other;
}

TEST(TranscodeCommand, ReadsDurationAndTimeLines) {
    // A duration must end in a comma and a time must follow a space. 00:01:30.50 becomes 90 * 1000
    // + 500 = 90500 ms. Numbers with too many digits are refused instead of overflowing, both in
    // the hours and in the fraction.
    const struct {
        std::string text;
        bool duration;
        bool found;
        long long millis;
    } cases[] = {
        {"  Duration: 00:01:30.50, start: 0.000000", true, true, 90500},
        {"Duration: 01:00:00.00,", true, true, 3600000},
        {"Duration: N/A, bitrate", true, false, 0},
        {"Duration: 00:00:10.00 no comma", true, false, 0},
        {"Duration: 99999999999:00:00.00,", true, false, 0},
        {"frame=1 time=00:00:45.25 bitrate", false, true, 45250},
        {"time=00:00:45.25 no space before", false, false, 0},
        {"size= time=00:00:01.99999999999999999999999999999999999999 x", false, false, 0},
    };
    for (const auto& c : cases) {
        // Starting from 0 lets the millis check below also prove that a failed search stores no
        // partial value.
        long long millis = 0;
        size_t rest = 0;
        const bool found = c.duration ? vqFindTranscodeDuration(c.text, &millis, &rest)
                                      : vqFindTranscodeTime(c.text, &millis, &rest);
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(millis, c.millis) << c.text;
    }
}

class TranscodeRunner : public ::testing::Test {
protected:
    // An empty name drops the script's path, so the next test does not inherit a program from this
    // one's folder.
    void TearDown() override { SetTranscoderProgram(""); }

    // A stand-in for the program: records its arguments, tells a duration of 10 s and two steps, may wait
    // for one byte on its input, then ends as told.
    void StandIn(const std::string& ending, bool waitsForInput = false) {
        const std::string dir = home.root().string();
        // Each argument is printed on its own line, so one containing a space can be told from
        // two. The duration goes to the error stream and the steps to standard output; 2500000 of
        // 10000000 microseconds gives the reported 0.25, and 5000000 gives 0.5.
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir + "/args'\n" +
                             "echo '  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s' >&2\n" +
                             "echo out_time_us=2500000\necho progress=continue\n" +
                             "echo out_time_us=5000000\necho progress=continue\n";
        // dd blocks until a byte arrives, so such a run ends only if the runner really writes to
        // the program's input. The byte is kept in a file for the test to read.
        if (waitsForInput)
            script += "dd bs=1 count=1 2>/dev/null > '" + dir + "/input'\n";
        script += ending + "\n";
        const std::string path = home.writeFile("transcoder.sh", script).string();
        ::chmod(path.c_str(), 0755);
        SetTranscoderProgram(path);
    }

    // The kinds and values reported; answers a non-zero for the kind-3 report numbered stopAt.
    std::vector<std::pair<int, float>> Run(const char* line, int stopAt = -1, int* result = nullptr) {
        std::vector<std::pair<int, float>> reports;
        int progress = 0;
        // The counter moves on kind-3 reports alone, because && skips the increment for the
        // others. With stopAt 0 the first progress report is answered with 1; the default -1 never
        // matches.
        const int answer = RunTranscodeCommand(line, [&](int kind, float value) {
            reports.emplace_back(kind, value);
            return kind == 3 && progress++ == stopAt ? 1 : 0;
        });
        if (result)
            *result = answer;
        return reports;
    }

    vqtest::TempHome home;
};

using Reports = std::vector<std::pair<int, float>>;

TEST_F(TranscodeRunner, ReportsStartProgressAndHowItEnded) {
    // Each run opens with kind 1 and closes with {2, 1.0}, whether it worked or not. Failure and
    // stopping differ by the kind-4 report just before the end. In the third case the shell kills
    // itself, which shows that death by a signal counts like a non-zero exit code.
    const struct {
        const char* ending;
        bool waits;
        int stopAt;
        Reports reports;
    } cases[] = {
        {"exit 0", false, -1, {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {2, 1.0f}}},
        {"exit 1", false, -1, {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {4, 0.0f}, {2, 1.0f}}},
        {"kill -9 $$", false, -1, {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {4, 0.0f}, {2, 1.0f}}},
        // A megabyte of messages without a line end holds nothing up and no memory.
        {"head -c 1048576 /dev/zero | tr '\\0' x >&2; exit 0",
         false,
         -1,
         {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {2, 1.0f}}},
        // Stopped: "q" ends it with 0, and still it did not finish.
        {"exit 0", true, 0, {{1, 0.0f}, {3, 0.25f}, {4, 0.0f}, {2, 1.0f}}},
    };
    for (const auto& c : cases) {
        StandIn(c.ending, c.waits);
        // -9 is no answer the runner gives here, so a result left unset would show. The expected 0
        // holds for failed programs too: it says that the run took place, not that it succeeded.
        int result = -9;
        EXPECT_EQ(Run("ffmpeg -i \"in put.mp4\" -y out.mp4", c.stopAt, &result), c.reports) << c.ending;
        EXPECT_EQ(result, 0) << c.ending;
        if (c.waits) {
            EXPECT_EQ(home.readFile("input"), "q");
        }
    }
    // The program's name is replaced by the program; progress goes to a pipe first.
    EXPECT_EQ(home.readFile("args"), "-progress\npipe:1\n-nostats\n-i\nin put.mp4\n-y\nout.mp4\n");
}

// For shut-down: a stop asked for before the program has started still stops that run (its program
// hears "q"), one asked for while nothing runs stops nothing, and a non-zero answer to the first report
// starts nothing.
TEST_F(TranscodeRunner, StopsARunBeforeItsProgramStartsAndNoLaterOne) {
    // The order of the cases matters: the second run follows a stopped one and must not inherit
    // its stop. The first case still reports both steps, since StopTranscodeCommand does not cut
    // off progress the script has already written, while a non-zero answer to a progress report
    // does end further ones.
    const struct {
        const char* name;
        bool waits;
        bool stopAtFirst;
        int answerFirst;
        Reports reports;
    } cases[] = {
        {"stopped", true, true, 0, {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {4, 0.0f}, {2, 1.0f}}},
        {"the next run", false, false, 0, {{1, 0.0f}, {3, 0.25f}, {3, 0.5f}, {2, 1.0f}}},
        {"refused", false, false, 1, {{1, 0.0f}, {4, 0.0f}, {2, 1.0f}}},
    };
    for (const auto& c : cases) {
        StandIn("exit 0", c.waits);
        // The previous case may have left this file behind; without removing it, its existence
        // would not prove that this run started the program.
        std::filesystem::remove(home.root() / "args");
        // Nothing is running here, so this request must leave no mark that would stop the run
        // below.
        StopTranscodeCommand();
        Reports reports;
        const int result = RunTranscodeCommand("ffmpeg -y out.mp4", [&](int kind, float value) {
            reports.emplace_back(kind, value);
            // Kind 1 is reported before the program is started, so this stop arrives when there is
            // no process to write to yet and has to be remembered until there is one.
            if (kind == 1 && c.stopAtFirst)
                StopTranscodeCommand();
            return kind == 1 ? c.answerFirst : 0;
        });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_EQ(std::filesystem::exists(home.root() / "args"), c.answerFirst == 0) << c.name;
        if (c.waits) {
            EXPECT_EQ(home.readFile("input"), "q") << c.name;
        }
    }
}

TEST_F(TranscodeRunner, RefusesANullOrOverlongLineAndASecondTranscode) {
    StandIn("exit 0");
    int result = 0;
    EXPECT_TRUE(Run(nullptr, -1, &result).empty());
    EXPECT_EQ(result, -1);
    std::string overlong = "ffmpeg";
    // Together with the name this makes 65 words in 262 characters. The line is refused with -1
    // before any report is sent, just like a null line.
    for (int i = 0; i < 64; ++i)
        overlong += " -y";
    EXPECT_TRUE(Run(overlong.c_str(), -1, &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(std::filesystem::exists(home.root() / "args")) << "nothing ran";

    // The second call is made from inside the first one's callback, on the same thread. It has to
    // return -2 at once; waiting for the first run to end would hang, as that run is waiting for
    // this callback.
    int second = 0;
    const int first = RunTranscodeCommand("ffmpeg -y out.mp4", [&](int kind, float) {
        if (kind == 1)
            second = RunTranscodeCommand("ffmpeg -y other.mp4", [](int, float) { return 0; });
        return 0;
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -2);
    EXPECT_EQ(home.readFile("args"), "-progress\npipe:1\n-nostats\n-y\nout.mp4\n") << "the first ran alone";
}

// The program is never one of the working folder: a relative name runs nothing, and the search path's
// relative folders are passed over.
TEST_F(TranscodeRunner, NeverRunsAProgramOfTheWorkingFolder) {
    StandIn("exit 0");
    // The working folder and PATH belong to the whole process, so both are saved here and put back
    // at the end for the tests that follow.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(home.root());
    SetTranscoderProgram("transcoder.sh");
    EXPECT_EQ(TranscoderProgram(), "");
    // With "." at the front of PATH, an ordinary search would find this executable copy first.
    std::filesystem::copy_file(home.root() / "transcoder.sh", home.root() / "ffmpeg");
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (".:" + path).c_str(), 1);
    SetTranscoderProgram("");
    // Inequality is checked because the machine may have its own ffmpeg or none; what matters is
    // that neither spelling of the local copy is chosen.
    EXPECT_NE(TranscoderProgram(), (home.root() / "ffmpeg").string());
    EXPECT_NE(TranscoderProgram(), "./ffmpeg");
    setenv("PATH", path.c_str(), 1);
    std::filesystem::current_path(working);
}

TEST_F(TranscodeRunner, TranscodesAClipWithTheFfmpegProgram) {
    const std::string in = (home.root() / "in clip.mp4").string();
    const std::string out = (home.root() / "out.mp4").string();
    // ffmpeg's lavfi test source generates the input, so no media file has to be kept with the
    // tests.
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "3", "-c:v", "mpeg4", in}));
    Reports reports;
    // This overload takes the arguments ready split and without the program's name, so the space
    // in "in clip.mp4" needs no quotes.
    ASSERT_EQ(RunTranscodeCommand(Words{"-i", in, "-c:v", "mpeg4", "-y", out},
                                  [&](int kind, float value) {
                                      reports.emplace_back(kind, value);
                                      return 0;
                                  }),
              0);
    // How many progress reports come depends on the speed of the encoder, so just the first, the
    // last and the absence of kind 4 are checked.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().first, 1);
    EXPECT_EQ(reports.back(), std::make_pair(2, 1.0f));
    for (const auto& [kind, value] : reports)
        EXPECT_NE(kind, 4);
    EXPECT_GT(std::filesystem::file_size(out), 0u);
}

class MediaFileInfo : public ::testing::Test {
protected:
    vqtest::TempHome home;
};

TEST_F(MediaFileInfo, ReportsTheShownOrStoredSizeAndTheDuration) {
    const std::string plain = (home.root() / "plain.mp4").string();
    const std::string turned = (home.root() / "turned.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-t", "2", "-c:v", "mpeg4", plain}));
    // Copying the stream with a rotate tag leaves the pixels stored at 320x240 while players show
    // 240x320. The last argument of GetVideoFileInfo chooses: false gives the shown size, true the
    // stored one.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=90", turned}));
    int width = 0, height = 0;
    double duration = 0;
    ASSERT_TRUE(GetVideoFileInfo(turned, &width, &height, &duration, false));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(240, 320));
    EXPECT_NEAR(duration, 2, 0.1);
    ASSERT_TRUE(GetVideoFileInfo(turned, &width, &height, &duration, true));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(320, 240));

    // A bare H.264 stream has no container to carry a duration, so the call succeeds and sets 0,
    // replacing the 2 seconds left from the clip before.
    const std::string raw = (home.root() / "raw.h264").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "1", "-c:v", "libx264", raw}));
    ASSERT_TRUE(GetVideoFileInfo(raw, &width, &height, &duration, false));
    EXPECT_EQ(duration, 0.0) << "a stream without a duration";
}

TEST_F(MediaFileInfo, AnswersFalseOrMinusOneForWhatIsNoVideoOrDoesNotOpen) {
    const std::string sound = (home.root() / "tone.m4a").string();
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440", "-t", "1", "-c:a", "aac", sound}));
    const std::string clip = (home.root() / "clip.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "1", "-c:v", "mpeg4", clip}));
    // A "video" that is a playlist naming another file is not followed.
    const std::string playlist =
        home.writeFile("list.mp4",
                       "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" + clip + "\n#EXT-X-ENDLIST\n")
            .string();
    const std::string text = home.writeFile("notes.mp4", "not a video").string();
    for (const std::string& path : {sound, playlist, text, (home.root() / "missing.mp4").string()}) {
        // Unlikely starting values reveal any output that is written before the call fails.
        int width = 7, height = 8;
        double duration = 9;
        EXPECT_FALSE(GetVideoFileInfo(path, &width, &height, &duration, false)) << path;
        EXPECT_EQ(std::make_tuple(width, height, duration), std::make_tuple(7, 8, 9.0)) << path;
    }
    // The vector starts with one element so that clearing or filling it on failure would change
    // its size.
    std::vector<ff::MediaStreamInfo> streams(1);
    for (const std::string& path : {playlist, text})
        EXPECT_EQ(GetMediaStreams(path, &streams), -1) << path;
    EXPECT_EQ(streams.size(), 1u) << "left as it was";
}

TEST_F(MediaFileInfo, ListsEveryStreamOfAFile) {
    const std::string clip = (home.root() / "clip.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=22050", "-t", "2", "-c:v", "mpeg4", "-c:a",
                                   "aac", clip}));
    std::vector<ff::MediaStreamInfo> streams;
    // The answer is the number of streams, here the video first and the sound second, in the order
    // of the inputs.
    ASSERT_EQ(GetMediaStreams(clip, &streams), 2);
    EXPECT_EQ(streams[0].mediaType, 0);
    EXPECT_EQ(std::make_pair(streams[0].width, streams[0].height), std::make_pair(320, 240));
    EXPECT_EQ(streams[1].mediaType, 1);
    EXPECT_EQ(streams[1].sampleRate, 22050);
    EXPECT_EQ(streams[1].index, 1);
    // Two seconds are 2e6 microseconds; the tolerance of 0.1 s allows for sound being coded in
    // whole frames, which rarely end exactly at the requested time.
    EXPECT_NEAR(static_cast<double>(streams[1].durationMicros), 2e6, 1e5);
    EXPECT_GT(streams[0].frameCount, 0);
}

}  // namespace
