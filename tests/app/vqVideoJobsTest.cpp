#include "app/video/vqVideoJobs.h"

#include "features/media/vqMediaTools.h"
#include "features/media/vqTranscodeRunner.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingMediaTools.h"
#include "testing/RecordingVideoJobs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using vqtest::RunFfmpeg;

// What a job's handler heard, in order.
struct Heard {
    std::vector<std::pair<int, int>> calls;
    bool ended() const { return !calls.empty() && calls.back().first != 1; }
    int last() const { return calls.empty() ? -1 : calls.back().first; }
};

class VideoJobs : public vqtest::AppTestFixture {
protected:
    VideoJobs() : jobs([this] { return downloads; }) {
        downloads = (harness.home().root() / "download").string() + "/";
        fs::create_directories(downloads);
    }
    ~VideoJobs() override { SetTranscoderProgram(""); }

    // A clip of `seconds` with a test picture and a tone.
    std::string clip(const std::string& name, int seconds, const char* size = "160x90") {
        std::string path = downloads + name;
        std::string length = std::to_string(seconds);
        EXPECT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=" + length + ":size=" + size + ":rate=10",
                               "-f", "lavfi", "-i", "sine=duration=" + length, "-c:v", "libx264", "-g", "5", "-c:a",
                               "aac", "-shortest", path}));
        return path;
    }
    vqVideoJobServices::Handler recorder(Heard& heard) {
        return [&heard](int code, int value) { heard.calls.emplace_back(code, value); };
    }
    bool finish(const Heard& heard) { return harness.stepUntil([&] { return heard.ended(); }); }

    vqtest::TestAppBase app;
    std::string downloads;
    vqMediaTools media;
    vqtest::ScopedService<vqMediaToolsServices> mediaRegistered{media};
    vqVideoJobs jobs;
    vqtest::ScopedService<vqVideoJobServices> registered{jobs};
};

// Upload workers ask for a transcode from their own thread: the job starts, and answers, on the UI thread.
TEST_F(VideoJobs, ATranscodeAskedFromAWorkerRunsOnTheUiThread) {
    vqtest::RecordingVideoJobs recording;
    vqtest::ScopedService<vqVideoJobServices> recorded{recording};
    std::vector<int> codes;
    std::thread::id answeredOn;
    std::thread worker([&] {
        EXPECT_TRUE(GetVideoToolServices().TranscodeVideo("in.mp4", "out.vqv", 720, 404, [&](int code, int) {
            codes.push_back(code);
            answeredOn = std::this_thread::get_id();
        }));
    });
    worker.join();
    ASSERT_TRUE(harness.stepUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"in.mp4 720x404 out.vqv"}, recording.transcodes);
    EXPECT_EQ(std::this_thread::get_id(), recording.transcodeThread);
    EXPECT_EQ(std::this_thread::get_id(), answeredOn);
    EXPECT_EQ(std::vector<int>{0}, codes);
}

// A stand-in for the ffmpeg program that writes each run's arguments, one a line, then "--", and leaves a
// one-byte output file, so each job's command line can be read back exactly as the program got it.
class VideoJobCommandLines : public VideoJobs {
protected:
    VideoJobCommandLines() { StandIn("for last; do :; done\nprintf x > \"$last\""); }
    // The stand-in logs its arguments, then does `rest`; it is the program the settings name.
    void StandIn(const std::string& rest) {
        log = downloads + "runs.txt";
        const std::string program = downloads + "ffmpeg-stand-in";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" -- >> '" << log << "'\n" << rest << "\n";
        fs::permissions(program, fs::perms::owner_all);
        settings.settings.setStdString("media.ffmpeg_path", program);
    }
    // The runs since the last call, each as its argument list.
    std::vector<std::vector<std::string>> runs() {
        std::vector<std::vector<std::string>> all(1);
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line == "--")
                all.emplace_back();
            else
                all.back().push_back(line);
        }
        all.pop_back();
        fs::remove(log);
        return all;
    }
    std::vector<std::string> line(std::vector<std::string> args) {
        args.insert(args.begin(), {"-progress", "pipe:1", "-nostats"});
        return args;
    }

    vqtest::FakeSettingsDocuments settings;
    std::string log;
};

// Paths go to the program as arguments of their own, blanks and quotes as they are: nothing is split again.
TEST_F(VideoJobCommandLines, EachJobRunsItsFixedCommandLine) {
    const std::string in = downloads + "my clip's.mp4";
    const std::string out = downloads + "out put.mp4";
    const std::string voice = downloads + "voice 1.m4a";
    const std::string music = downloads + "music.m4a";
    const std::string list = downloads + "hlstomp4.ts";
    struct Case {
        const char* name;
        std::function<void(vqVideoJobServices::Handler)> start;
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        // As a background video transfer, which reads the program's messages instead of a progress pipe.
        {"transcode",
         [&](auto handler) { jobs.TranscodeVideo(in, 720, 404, out, handler); },
         {std::vector<std::string>({"-y", "-i", in, "-max_muxing_queue_size", "8192", "-b:v", "2048k", "-b:a",
                                    "128k", "-s", "720x404", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-f",
                                    "mp4", out})}},
        {"mix with one audio",
         [&](auto handler) { jobs.MixAudioIntoVideo(voice, in, "", out, handler); },
         {line({"-i", in, "-i", voice, "-c:v", "copy", "-c:a", "aac", "-strict", "experimental", "-map",
                "0:v:0", "-map", "1:a:0", "-f", "mp4", out})}},
        {"mix with two audios",
         [&](auto handler) { jobs.MixAudioIntoVideo(voice, in, music, out, handler); },
         {line({"-i",
                in,
                "-i",
                voice,
                "-i",
                music,
                "-filter_complex",
                "[1:a][2:a]amix=inputs=2[aout]",
                "-c:v",
                "copy",
                "-c:a",
                "aac",
                "-strict",
                "experimental",
                "-map",
                "0:v:0",
                "-map",
                "[aout]",
                "-f",
                "mp4",
                out})}},
        {"merge",
         [&](auto handler) { jobs.MergeVideos({downloads + "a.ts"}, out, 0, handler); },
         {line({"-protocol_whitelist", "http,file,tcp", "-nostdin", "-f", "concat", "-safe", "0", "-i", list,
                "-c", "copy", "-movflags", "faststart", "-f", "mp4", "-y", out})}},
        {"merge with a start offset, then its cut",
         [&](auto handler) { jobs.MergeVideos({downloads + "a.ts"}, out, 2500, handler); },
         {line({"-protocol_whitelist", "http,file,tcp", "-nostdin", "-f", "concat", "-safe", "0", "-i", list,
                "-c", "copy", "-movflags", "faststart", "-f", "mp4", "-y", out + ".bak"}),
          line({"-ss", "2.500", "-accurate_seek", "-i", out + ".bak", "-c", "copy", "-avoid_negative_ts", "1",
                "-y", out})}},
    };
    for (const Case& c : cases) {
        Heard heard;
        c.start(recorder(heard));
        ASSERT_TRUE(finish(heard)) << c.name;
        EXPECT_EQ(0, heard.last()) << c.name;
        EXPECT_EQ(c.expected, runs()) << c.name;
        EXPECT_TRUE(fs::exists(out)) << c.name;
        EXPECT_FALSE(fs::exists(out + ".bak")) << c.name;
        fs::remove(out);
    }
}

// A transcode goes to the background video transfer, whose return buffers reach the handler; only a
// transfer that cannot start leaves the transcode to the runner, with the same command line.
TEST_F(VideoJobCommandLines, ATranscodeRunsAsAVideoTransferWhenOneStarts) {
    const std::string in = downloads + "my clip's.mp4";
    const std::string out = downloads + "out put.mp4";
    const std::vector<std::string> args = {"-y",      "-i",   in,        "-max_muxing_queue_size",
                                           "8192",    "-b:v", "2048k",   "-b:a",
                                           "128k",    "-s",   "720x404", "-pix_fmt",
                                           "yuv420p", "-c:v", "libx264", "-f",
                                           "mp4",     out};
    // Records the transfers asked for; transcodes go to the real transcoder, with the real settings.
    struct Tools : vqtest::RecordingMediaTools {
        explicit Tools(vqMediaTools& real) : real(real) {}
        int RunTranscodeCommand(const std::vector<std::string>& arguments,
                                const std::function<int(int, float)>& callback) override {
            return real.RunTranscodeCommand(arguments, callback);
        }
        void ApplyMediaSettings() override { real.ApplyMediaSettings(); }
        vqMediaTools& real;
    };
    for (bool starts : {true, false}) {
        Tools tools{media};
        tools.transferStarts = starts;
        vqtest::ScopedService<vqMediaToolsServices> media{tools};
        Heard heard, refused;
        jobs.TranscodeVideo(in, 720, 404, out, recorder(heard));
        ASSERT_EQ(1u, tools.transfers.size()) << starts;
        EXPECT_EQ(in, tools.transfers[0].sourcePath);
        EXPECT_EQ(args, tools.transfers[0].arguments);
        if (starts) {
            jobs.MixAudioIntoVideo(in, in, "", out, recorder(refused));
            EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 0}}), refused.calls);
            const int id = tools.transfers[0].requestId;
            GetReturnBufServices().PostReturnBuf(vqVideoJobs::kTranscodeOrMix, id + 1, 0, 0, 0, nullptr);
            GetReturnBufServices().PostReturnBuf(vqVideoJobs::kTranscodeOrMix, id, 1, 40, 0, nullptr);
            GetReturnBufServices().PostReturnBuf(vqVideoJobs::kTranscodeOrMix, id, 0, 0, 0, nullptr);
        }
        ASSERT_TRUE(finish(heard)) << starts;
        using Calls = std::vector<std::pair<int, int>>;
        using Runs = std::vector<std::vector<std::string>>;
        const Calls expectedCalls = starts ? Calls{{1, 40}, {0, 0}} : Calls{{0, 0}};
        EXPECT_EQ(expectedCalls, heard.calls) << starts;
        EXPECT_EQ(starts ? Runs{} : Runs{line(args)}, runs()) << starts;
        fs::remove(out);
    }
}

// A job finishes only with a non-empty output from a transcoder that ran; any other end fails it and
// frees its slot for the next job.
TEST_F(VideoJobCommandLines, AJobWithoutATranscoderOrAnOutputFails) {
    const std::string in = downloads + "in.mp4";
    const std::string out = downloads + "out.mp4";
    vqMediaToolsServices none;
    const struct {
        const char* name;
        const char* script;
        bool transcoder;
    } cases[] = {
        {"an empty output", "for last; do :; done\n: > \"$last\"", true},
        {"no output", "exit 0", true},
        {"an output, then a failure", "for last; do :; done\nprintf x > \"$last\"\nexit 1", true},
        {"no transcoder", "exit 0", false},
    };
    for (const auto& c : cases) {
        StandIn(c.script);
        std::optional<vqtest::ScopedService<vqMediaToolsServices>> without;
        if (!c.transcoder)
            without.emplace(none);
        for (auto start : std::initializer_list<std::function<void(vqVideoJobServices::Handler)>>{
                 [&](auto handler) { jobs.MixAudioIntoVideo(in, in, "", out, handler); },
                 [&](auto handler) { jobs.MergeVideos({downloads + "a.ts"}, out, 0, handler); }}) {
            Heard heard;
            start(recorder(heard));
            ASSERT_TRUE(finish(heard)) << c.name;
            EXPECT_EQ(2, heard.last()) << c.name;
            EXPECT_FALSE(fs::exists(downloads + "hlstomp4.ts")) << c.name;
            fs::remove(out);
        }
        EXPECT_EQ(c.transcoder ? 2u : 0u, runs().size()) << c.name;
    }
}

// Closing the jobs stops the run under way, even a merge whose length is never known, and one that has
// not started yet; the stand-in waits for the transcoder's own stop word on its input. A job asked for
// once they are closed fails without a run.
TEST_F(VideoJobCommandLines, ClosingStopsTheJobUnderWay) {
    const std::string input = downloads + "input";
    StandIn("dd bs=1 count=1 2>/dev/null > '" + input + "'");
    for (bool started : {true, false}) {
        {
            vqVideoJobs closing([this] { return downloads; });
            closing.MergeVideos({downloads + "a.ts"}, downloads + "out.mp4", 0, [](int, int) {});
            if (started) {
                ASSERT_TRUE(harness.stepUntil([&] { return fs::exists(log); }));
            }
        }
        if (started || fs::exists(log)) {
            std::ifstream read(input);
            EXPECT_EQ("q", std::string(std::istreambuf_iterator<char>(read), {})) << started;
        }
        fs::remove(input);
        fs::remove(log);
    }
    jobs.Close();
    Heard heard;
    jobs.MergeVideos({downloads + "a.ts"}, downloads + "out.mp4", 0, recorder(heard));
    ASSERT_TRUE(finish(heard));
    EXPECT_EQ(2, heard.last());
    EXPECT_FALSE(fs::exists(log));
}

// Jobs of different slots asked for together take turns at the transcoder, which runs one command at a
// time, and both finish; each runs the program the settings name, which no player or transfer took first.
TEST_F(VideoJobCommandLines, JobsAskedTogetherTakeTurnsAtTheSettingsTranscoder) {
    SetTranscoderProgram("");
    // Each run holds the transcoder until the test lets it go.
    const std::string release = downloads + "release";
    StandIn("while [ ! -e '" + release +
            "' ]; do sleep 0.01; done\nfor last; do :; done\nprintf x > \"$last\"");
    const std::string in = downloads + "in.mp4";
    Heard mixed, merged;
    jobs.MixAudioIntoVideo(in, in, "", downloads + "mix.mp4", recorder(mixed));
    ASSERT_TRUE(harness.stepUntil([&] { return fs::exists(log); }));
    jobs.MergeVideos({downloads + "a.ts"}, downloads + "merged.mp4", 0, recorder(merged));
    std::ofstream(release).put('x');
    ASSERT_TRUE(finish(mixed));
    ASSERT_TRUE(finish(merged));
    EXPECT_EQ(0, mixed.last());
    EXPECT_EQ(0, merged.last());
    EXPECT_EQ(2u, runs().size());
}

TEST(VideoJobLists, SegmentsInTheFolderAreNamedFromItAndQuotesAreEscaped) {
    EXPECT_EQ(vqVideoJobs::ConcatList({"/d/a.ts", "/d/b.ts", "/d/c.ts"}, "/d/"),
              "file './a.ts'\r\nfile './b.ts'\r\nfile './c.ts'\r\n");
    EXPECT_EQ(vqVideoJobs::ConcatList({"/elsewhere/x.ts", "/d/it's.ts"}, "/d/"),
              "file '/elsewhere/x.ts'\r\nfile './it'\\''s.ts'\r\n");
}

TEST_F(VideoJobs, TranscodeReportsPercentBelowHundredThenTheSmallerVideo) {
    std::string input = clip("in.mp4", 2, "320x180");
    std::string output = downloads + "small.mp4";
    Heard heard;
    jobs.TranscodeVideo(input, 160, 90, output, recorder(heard));
    ASSERT_TRUE(finish(heard));
    EXPECT_EQ(0, heard.last());
    for (size_t i = 0; i + 1 < heard.calls.size(); ++i) {
        EXPECT_EQ(1, heard.calls[i].first);
        EXPECT_TRUE(heard.calls[i].second >= 0 && heard.calls[i].second <= 99) << heard.calls[i].second;
    }
    vqMediaFacts facts;
    ASSERT_TRUE(vqProbeMedia(output, &facts));
    EXPECT_EQ(160, facts.width);
    EXPECT_EQ(90, facts.height);
}

// One slot, one job: a mix asked for while a transcode runs is refused at once; a failed run frees the slot.
TEST_F(VideoJobs, ABusySlotRefusesAndAFailedRunFreesIt) {
    Heard failed, refused, next;
    jobs.TranscodeVideo(downloads + "missing.mp4", 160, 90, downloads + "out.mp4", recorder(failed));
    jobs.MixAudioIntoVideo(downloads + "a.m4a", downloads + "v.mp4", "", downloads + "mix.mp4", recorder(refused));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 0}}), refused.calls);
    ASSERT_TRUE(finish(failed));
    EXPECT_EQ(2, failed.last());
    EXPECT_FALSE(fs::exists(downloads + "out.mp4"));

    std::string video = clip("v.mp4", 1);
    std::string tone = downloads + "tone.m4a";
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", tone}));
    jobs.MixAudioIntoVideo(tone, video, tone, downloads + "mix.mp4", recorder(next));
    ASSERT_TRUE(finish(next));
    EXPECT_EQ(0, next.last());
}

// Segments merge into one MP4; with a start offset the merge goes to "<output>.bak", the offset is cut off
// into the output and the ".bak" file and the list file are gone at the end.
TEST_F(VideoJobs, MergeJoinsSegmentsAndCutsAStartOffset) {
    std::string whole = clip("whole.mp4", 4);
    ASSERT_TRUE(RunFfmpeg({"-i", whole, "-c", "copy", "-f", "segment", "-segment_time", "1", downloads + "seg%d.ts"}));
    std::vector<std::string> segments;
    for (int i = 0; fs::exists(downloads + "seg" + std::to_string(i) + ".ts"); ++i)
        segments.push_back(downloads + "seg" + std::to_string(i) + ".ts");
    ASSERT_GE(segments.size(), 2u);
    struct Case {
        const char* output;
        int offsetMs;
    };
    for (const Case c : {Case{"joined.mp4", 0}, Case{"trimmed.mp4", 2500}}) {
        Heard heard;
        std::string output = downloads + c.output;
        jobs.MergeVideos(segments, output, c.offsetMs, recorder(heard));
        ASSERT_TRUE(finish(heard)) << c.output;
        EXPECT_EQ(0, heard.last()) << c.output;
        vqMediaFacts facts;
        ASSERT_TRUE(vqProbeMedia(output, &facts)) << c.output;
        EXPECT_EQ(c.offsetMs == 0, facts.durationSeconds > 3.5) << c.output << " " << facts.durationSeconds;
        EXPECT_FALSE(fs::exists(output + ".bak")) << c.output;
        EXPECT_FALSE(fs::exists(downloads + "hlstomp4.ts")) << c.output;
    }
}

}  // namespace
