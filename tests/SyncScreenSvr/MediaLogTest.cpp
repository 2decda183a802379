#include "SyncScreenSvr/media/vqMediaLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Line {
    int level;
    std::string text;
};
std::vector<Line> gLines;

void record(void*, int level, const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof(text), format, arguments);
    gLines.push_back({level, text});
}

class MediaLog : public ::testing::Test {
protected:
    void SetUp() override {
        gLines.clear();
        av_log_set_callback(record);
    }
    void TearDown() override {
        av_log_set_callback(av_log_default_callback);
        vqMediaLog::setEnabled(false);
    }
};

TEST_F(MediaLog, WritesNothingWhileTheSwitchIsOff) {
    EXPECT_FALSE(vqMediaLog::isEnabled());
    EXPECT_FALSE(sync_media_log(2, "Filter [%s] onStart", "vqBaseFilter"));
    EXPECT_TRUE(gLines.empty());
}

TEST_F(MediaLog, WritesToFfmpegsLogAtTheMappedLevel) {
    vqMediaLog::setEnabled(true);
    struct Case {
        int level;
        int ffmpegLevel;
    } cases[] = {{0, AV_LOG_FATAL}, {1, AV_LOG_ERROR}, {2, AV_LOG_WARNING}, {3, AV_LOG_INFO}, {-1, AV_LOG_INFO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        gLines.clear();
        EXPECT_TRUE(sync_media_log(c.level, "Filter [%s] free", "vqBaseFilter"));
        ASSERT_EQ(gLines.size(), 1u);
        EXPECT_EQ(gLines[0].level, c.ffmpegLevel);
        EXPECT_EQ(gLines[0].text, "Filter [vqBaseFilter] free");
    }
}

}  // namespace
