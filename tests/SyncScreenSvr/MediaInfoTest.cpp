#include "SyncScreenSvr/media/vqMediaInfo.h"
#include "base/vqJson.h"
#include "testing/FfmpegProgram.h"
#include "testing/TempHome.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FreeContext {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
using Context = std::unique_ptr<AVFormatContext, FreeContext>;

std::string textOf(vqJson* json) {
    std::string out;
    json->toString(&out);
    return out;
}

vqJson* streamAt(vqJson* info, int index) {
    std::vector<vqJsonNode*>* streams = info->getArray("streams");
    return streams && index < static_cast<int>(streams->size()) ? (*streams)[static_cast<size_t>(index)]->value.object
                                                                 : nullptr;
}

TEST(MediaInfo, CaptureStreamShowsItsFrameDurationAndBmpCodec) {
    Context context(avformat_alloc_context());
    context->duration = AV_NOPTS_VALUE;  // as a live source leaves them
    context->start_time = AV_NOPTS_VALUE;
    AVStream* stream = avformat_new_stream(context.get(), nullptr);
    stream->time_base = {1, 1000000};
    stream->avg_frame_rate = {1, 12};
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->codec_id = AV_CODEC_ID_BMP;
    stream->codecpar->width = 1920;
    stream->codecpar->height = 1080;
    std::unique_ptr<vqJson> info(vqMediaInfo::buildMediaInfo(context.get()));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getInt("stream_count", -1), 1);
    EXPECT_STREQ(info->getString("duration_tick", ""), "undefined");
    EXPECT_STREQ(info->getString("startTime", ""), "undefined");
    EXPECT_STREQ(info->getString("bit_rate", ""), "undefined");
    vqJson* first = streamAt(info.get(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getString("type", ""), "video");
    EXPECT_EQ(first->getInt("timebase_den", 0), 1000000);
    EXPECT_STREQ(first->getChildString("codec", "name", ""), "bmp");
    EXPECT_NE(textOf(first->getObject("video", false)).find("\"fps\":0.083333"), std::string::npos)
        << textOf(first);
    EXPECT_STREQ(first->getString("IDs", ""), "undefined");
    EXPECT_STREQ(first->getString("disposition", "?"), "");
}

TEST(MediaInfo, DurationsAndStartsAreWrittenInTheirTextForms) {
    Context context(avformat_alloc_context());
    context->duration = 3725500000;  // 1 h 2 min 5.5 s, written with 5 ms added
    context->start_time = -500000;
    context->bit_rate = 128000;
    AVStream* stream = avformat_new_stream(context.get(), nullptr);
    stream->time_base = {1, 90000};
    stream->duration = 900000;
    stream->start_time = 45000;
    stream->disposition = AV_DISPOSITION_DEFAULT | AV_DISPOSITION_FORCED;
    stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    stream->codecpar->sample_rate = 48000;
    av_channel_layout_default(&stream->codecpar->ch_layout, 2);
    stream->codecpar->format = AV_SAMPLE_FMT_S16;
    std::unique_ptr<vqJson> info(vqMediaInfo::buildMediaInfo(context.get()));
    ASSERT_TRUE(info);
    std::string text = textOf(info.get());
    EXPECT_STREQ(info->getString("duration_tick", ""), "3725505000");
    EXPECT_NE(text.find("\"duration_sec\":3725.505000"), std::string::npos) << text;
    EXPECT_STREQ(info->getString("duration_desc", ""), "01:02:05.50");
    EXPECT_STREQ(info->getString("startTime_tick", ""), "-500000");
    EXPECT_STREQ(info->getString("startTime_desc", ""), "0.500000");
    EXPECT_STREQ(info->getString("bit_rate", ""), "128000");
    vqJson* audio = streamAt(info.get(), 0);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->getString("duration_tick", ""), "900000");
    EXPECT_NE(textOf(audio).find("\"duration_sec\":10.000000"), std::string::npos);
    EXPECT_STREQ(audio->getString("duration_desc", ""), "00:00:10.00");
    EXPECT_STREQ(audio->getString("startTime_desc", ""), "0.500000");
    EXPECT_STREQ(audio->getString("disposition", ""), " (default) (forced)");
    vqJson* codec = audio->getObject("codec", false);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->getInt64("bit_rate", 0), 48000 * 2 * 16);
    EXPECT_EQ(codec->getChildInt("audio", "channels", 0), 2);
    EXPECT_STREQ(codec->getChildString("audio", "sample_fmt_name", ""), "s16");
    EXPECT_STREQ(codec->getChildString("audio", "channel_layout", ""), "stereo");
}

TEST(MediaInfo, RealtimeInputsAreThoseOfRtpFormatsOrOpenUdpAddresses) {
    struct Case {
        const char* format;
        const char* url;
        bool withIo;
        int expected;
    } cases[] = {
        {nullptr, "udp://127.0.0.1:5000", false, 0},
        {nullptr, "udp://127.0.0.1:5000", true, 1},
        {nullptr, "rtp://127.0.0.1:5000", true, 1},
        {nullptr, "UDP://127.0.0.1:5000", true, 0},
        {"rtsp", "x", false, 1},
        {"sdp", "x", false, 1},
        {"mpegts", "file:a.ts", true, 0},
    };
    for (const Case& c : cases) {
        Context context(avformat_alloc_context());
        context->url = av_strdup(c.url);
        if (c.format) {
            context->iformat = av_find_input_format(c.format);
            ASSERT_NE(context->iformat, nullptr) << c.format;
        }
        AVIOContext* io = c.withIo ? avio_alloc_context(nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr) : nullptr;
        context->pb = io;
        std::unique_ptr<vqJson> info(vqMediaInfo::buildMediaInfo(context.get()));
        EXPECT_EQ(info->getInt("is_realtime", -1), c.expected) << c.url;
        context->pb = nullptr;
        context->iformat = nullptr;
        avio_context_free(&io);
    }
    EXPECT_EQ(vqMediaInfo::buildMediaInfo(nullptr), nullptr);
    EXPECT_EQ(vqMediaInfo::buildCodecInfo(nullptr), nullptr);
    EXPECT_EQ(vqMediaInfo::buildMetaObject(nullptr), nullptr);
}

TEST(MediaInfo, FileMadeByFfmpegDescribesEveryStream) {
    vqtest::TempHome home;
    std::string path = (home.root() / "clip.mkv").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=44100", "-t", "1", "-c:v", "mpeg4", "-c:a",
                                   "pcm_s16le", "-metadata", "title=Lesson", "-metadata:s:v", "language=eng", path}));
    AVFormatContext* opened = nullptr;
    ASSERT_EQ(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(opened, nullptr), 0);
    std::unique_ptr<vqJson> info(vqMediaInfo::buildMediaInfo(opened));
    EXPECT_STREQ(info->getString("url", ""), path.c_str());
    EXPECT_STREQ(info->getString("name", ""), "matroska,webm");
    EXPECT_STREQ(info->getChildString("meta", "title", ""), "Lesson");
    EXPECT_EQ(info->getInt("stream_count", 0), 2);
    vqJson* video = streamAt(info.get(), 0);
    vqJson* audio = streamAt(info.get(), 1);
    ASSERT_TRUE(video && audio);
    EXPECT_STREQ(video->getChildString("codec", "name", ""), "mpeg4");
    vqJson* picture = video->getObject("codec", false)->getObject("video", false);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getInt("video_width", 0), 320);
    EXPECT_STREQ(picture->getString("pixel_fmt_Name", ""), "yuv420p");
    EXPECT_STREQ(video->getChildString("meta", "language", ""), "eng");
    EXPECT_STREQ(audio->getString("type", ""), "audio");
    EXPECT_EQ(audio->getObject("codec", false)->getChildInt("audio", "sample_rate", 0), 44100);
    avformat_close_input(&opened);
}

}  // namespace
