#include "os/ffmpeg/FfmpegLibraries.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using Library = os::FfmpegLibraries::Library;

TEST(FfmpegLibraries, EntriesReachTheLibraryOpenedOnTheirFirstCall) {
    AVFormatContext* context = avformat_alloc_context();
    ASSERT_NE(context, nullptr);
    avformat_close_input(&context);
    char message[128] = {};
    ASSERT_EQ(av_strerror(AVERROR(EINVAL), message, sizeof message), 0);
    EXPECT_FALSE(std::string(message).empty());
    EXPECT_NE(sws_isSupportedInput(AV_PIX_FMT_YUV420P), 0);
}

TEST(FfmpegLibraries, AnEntryTheLibraryLacksIsNull) {
    EXPECT_NE(os::FfmpegLibraries::symbol(Library::Format, "avformat_open_input"), nullptr);
    EXPECT_EQ(os::FfmpegLibraries::symbol(Library::Codec, "avformat_open_input"), nullptr)
        << "each entry is looked up in its own library";
    EXPECT_EQ(os::FfmpegLibraries::symbol(Library::Util, "no_such_entry"), nullptr);
}

}  // namespace
