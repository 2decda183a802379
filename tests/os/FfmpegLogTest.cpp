#include "os/ffmpeg/FfmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A context as FFmpeg's own objects are one: its class first.
struct Reader {
    const AVClass* avClass;
};
const char* readerName(void*) {
    return "hls";
}
const AVClass kReaderClass = {.class_name = "hls", .item_name = readerName, .version = LIBAVUTIL_VERSION_INT};

struct Logged {
    int level;
    std::string line;
};

class FfmpegLogLines : public ::testing::Test {
protected:
    void SetUp() override { route(AV_LOG_WARNING); }
    void TearDown() override { os::FfmpegLog::route({}, AV_LOG_WARNING); }

    void route(int mostDetailed) {
        os::FfmpegLog::route(
            [this](int level, std::string_view line) {
                std::lock_guard<std::mutex> lock(mutex);
                lines.push_back({level, std::string(line)});
            },
            mostDetailed);
    }
    std::string prefix() const {
        char text[64];
        std::snprintf(text, sizeof text, "[hls @ %p] ", static_cast<const void*>(&reader));
        return text;
    }

    Reader reader{&kReaderClass};
    std::mutex mutex;
    std::vector<Logged> lines;
};

TEST_F(FfmpegLogLines, FinishedLinesReachTheSinkFormattedOnceWithTheirContext) {
    struct Call {
        bool inContext;
        int level;
        const char* format;
        std::string argument;
    };
    struct Case {
        const char* what;
        std::vector<Call> calls;
        std::vector<Logged> expected;  // the context's prefix stands in front of lines marked by '@'
    };
    const std::string longText(3000, 'x');
    const Case cases[] = {
        {"a whole line",
         {{true, AV_LOG_ERROR, "Failed to open segment %s of playlist 0\n", "3"}},
         {{AV_LOG_ERROR, "@Failed to open segment 3 of playlist 0"}}},
        {"the parts of a line, joined under one prefix",
         {{true, AV_LOG_WARNING, "Invalid timestamps %s", "stream 0"},
          {true, AV_LOG_WARNING, ", %s\n", "skipped"}},
         {{AV_LOG_WARNING, "@Invalid timestamps stream 0, skipped"}}},
        {"outside text holding conversions stays text",
         {{true, AV_LOG_ERROR, "Opening '%s' for reading\n", "http://h/%n%s%x.m3u8"}},
         {{AV_LOG_ERROR, "@Opening 'http://h/%n%s%x.m3u8' for reading"}}},
        {"a line without a context",
         {{false, AV_LOG_FATAL, "%s\n", "out of memory"}},
         {{AV_LOG_FATAL, "out of memory"}}},
        {"a coloured level counts as its level",
         {{true, AV_LOG_ERROR | AV_LOG_C(134), "%s\n", "coloured"}},
         {{AV_LOG_ERROR, "@coloured"}}},
        {"a line ended by a carriage return too",
         {{true, AV_LOG_WARNING, "%s\r\n", "crlf"}},
         {{AV_LOG_WARNING, "@crlf"}}},
        {"information lines stay out below the level",
         {{true, AV_LOG_INFO, "Skip ('%s')\n", "#EXT-X-VERSION:3"},
          {true, AV_LOG_VERBOSE, "%s\n", "verbose"}},
         {}},
        {"a long line is cut",
         {{false, AV_LOG_ERROR, "%s\n", longText}},
         {{AV_LOG_ERROR, longText.substr(0, os::FfmpegLog::kLongestLine)}}},
        {"a long line is cut at its last whole word",
         {{false, AV_LOG_ERROR, "Failed to open %s\n",
           std::string(1000, 'w') + " rtmp://teacher:s3cret@live.test/s"}},
         {{AV_LOG_ERROR, "Failed to open " + std::string(1000, 'w')}}},
        {"a long line in parts is cut once",
         {{false, AV_LOG_ERROR, "%s", longText},
          {false, AV_LOG_ERROR, "%s\n", "tail"},
          {false, AV_LOG_ERROR, "%s\n", "next"}},
         {{AV_LOG_ERROR, longText.substr(0, os::FfmpegLog::kLongestLine)}, {AV_LOG_ERROR, "next"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        for (const Call& call : c.calls)
            av_log(call.inContext ? &reader : nullptr, call.level, call.format, call.argument.c_str());
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& expected = c.expected[i].line;
            EXPECT_EQ(lines[i].level, c.expected[i].level);
            EXPECT_EQ(lines[i].line, expected.rfind('@', 0) == 0 ? prefix() + expected.substr(1) : expected);
        }
    }
}

TEST_F(FfmpegLogLines, AMoreDetailedLevelLetsInformationThroughAndAnEmptySinkNothing) {
    route(AV_LOG_INFO);
    av_log(&reader, AV_LOG_INFO, "Opening '%s' for reading\n", "seg0.ts");
    av_log(&reader, AV_LOG_VERBOSE, "%s\n", "verbose");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, prefix() + "Opening 'seg0.ts' for reading");
    os::FfmpegLog::route({}, AV_LOG_INFO);
    av_log(&reader, AV_LOG_ERROR, "%s\n", "to stderr");
    EXPECT_EQ(lines.size(), 1u);
}

// The reader and the decoders log at once: each thread's parts make its own lines.
TEST_F(FfmpegLogLines, PartsLoggedOnSeveralThreadsAtOnceStayInTheirOwnLines) {
    constexpr int kLines = 200;
    auto write = [this](const char* name) {
        for (int i = 0; i < kLines; ++i) {
            av_log(&reader, AV_LOG_WARNING, "%s begins", name);
            av_log(&reader, AV_LOG_WARNING, " and %s ends\n", name);
        }
    };
    std::thread first(write, "first");
    std::thread second(write, "second");
    first.join();
    second.join();
    ASSERT_EQ(lines.size(), 2u * kLines);
    for (const Logged& logged : lines) {
        const std::string& line = logged.line;
        EXPECT_TRUE(line == prefix() + "first begins and first ends" ||
                    line == prefix() + "second begins and second ends")
            << line;
    }
}

}  // namespace
