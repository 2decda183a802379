#include "runtime/vqMediaLibrary.h"

#include "engine/core/CCCommon.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Http {
    const AVClass* avClass;
};
const char* httpName(void*) {
    return "http";
}
const AVClass kHttpClass = {.class_name = "http", .item_name = httpName, .version = LIBAVUTIL_VERSION_INT};

class MediaLibraryLog : public ::testing::Test {
protected:
    void SetUp() override {
        vqInitMediaLibrary();
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    std::string prefix() const {
        char text[64];
        std::snprintf(text, sizeof text, "ffmpeg: [http @ %p] ", static_cast<const void*>(&http));
        return text;
    }

    Http http{&kHttpClass};
    std::mutex mutex;
    std::vector<std::string> lines;
};

// FFmpeg's lines name the addresses it opens, with what they carry, and outside text in its own words.
TEST_F(MediaLibraryLog, LinesReachTheEngineLogWithoutQueriesCredentialsOrControls) {
    struct Part {
        const char* format;
        const char* argument;
    };
    struct Case {
        std::vector<Part> parts;
        const char* shown;
    } cases[] = {
        {{{"Opening '%s' for reading\n", "http://127.0.0.1:8123/cam/1/index.m3u8?ticket=abc"}},
         "Opening 'http://127.0.0.1:8123/cam/1/index.m3u8' for reading"},
        {{{"Failed to open %s\n", "rtmp://teacher:s3cret@live.test/live/s"}},
         "Failed to open rtmp://***@live.test/live/s"},
        {{{"HTTP error 403 for %s", "https://cdn.test/v.mp4?auth_key=k3y"}, {" (%s)\n", "Forbidden"}},
         "HTTP error 403 for https://cdn.test/v.mp4 (Forbidden)"},
        {{{"Cookie: %s\n", "sid=c00kie"}}, "Cookie: ***"},
        {{{"Unknown option '%s'\n", "%n%s%x"}}, "Unknown option '%n%s%x'"},
        {{{"Invalid header '%s'\n", "a\nforged line\x1b[2J"}}, "Invalid header 'a\\nforged line\\x1B[2J'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        lines.clear();
        for (const Part& part : c.parts)
            av_log(&http, AV_LOG_ERROR, part.format, part.argument);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], prefix() + c.shown);
    }
}

TEST_F(MediaLibraryLog, KeepsWarningsAndErrorsAndInformationOnlyInDebugBuilds) {
    av_log(&http, AV_LOG_WARNING, "%s\n", "warned");
    av_log(&http, AV_LOG_INFO, "%s\n", "informed");
    av_log(&http, AV_LOG_VERBOSE, "%s\n", "verbose");
    av_log(&http, AV_LOG_DEBUG, "%s\n", "debugged");
#ifdef NDEBUG
    const std::vector<std::string> expected = {prefix() + "warned"};
#else
    const std::vector<std::string> expected = {prefix() + "warned", prefix() + "informed"};
#endif
    EXPECT_EQ(lines, expected);
}

}  // namespace
