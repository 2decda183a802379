/*
 * Opens a local media file through FFmpeg, reads its stream information and copies the results
 * into plain structs. Both probes go through OpenLocal, which turns playlists away, restricts
 * protocols and starts a time limit, then through avformat_find_stream_info. They close the
 * context before returning, so no FFmpeg pointer reaches their callers. vqStreamQuarterTurns also
 * works alone on a stream the caller holds open.
 */
#include "runtime/vqMediaProbe.h"

#include "runtime/vqMediaLibrary.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// A probe that takes longer gives up, as for a file that does not open.
constexpr auto kProbeLimit = std::chrono::seconds(10);

// FFmpeg calls this during blocking work and abandons the operation on a nonzero answer.
int PastDeadline(void* deadline) {
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline)
               ? 1
               : 0;
}

// Playlists name other files and addresses, which a probe of one local file must not read.
bool IsPlaylist(const std::string& path) {
    // Looks at no more than the first 1023 bytes. A file that cannot be opened gives an empty text
    // and counts as no playlist, so the error then comes from avformat_open_input.
    std::ifstream file(path, std::ios::binary);
    char head[1024] = {};
    file.read(head, sizeof head - 1);
    const std::string text(head, static_cast<size_t>(file.gcount()));
    return text.rfind("#EXTM3U", 0) == 0 || text.rfind("ffconcat", 0) == 0 ||
           text.find("<MPD") != std::string::npos;
}

// Opens a local media file only: the "file" protocol, no playlist, within the time limit.
int OpenLocal(const std::string& path, AVFormatContext** context,
              std::chrono::steady_clock::time_point* deadline) {
    if (IsPlaylist(path))
        return AVERROR_INVALIDDATA;
    // Must come before the other FFmpeg calls so that their messages already go to the engine's
    // log.
    vqInitMediaLibrary();
    *context = avformat_alloc_context();
    if (!*context)
        return AVERROR(ENOMEM);
    *deadline = std::chrono::steady_clock::now() + kProbeLimit;
    (*context)->interrupt_callback = AVIOInterruptCB{&PastDeadline, deadline};
    // The context keeps a pointer to the caller's deadline, which therefore has to outlive it. One
    // limit covers both opening and the later stream search, since the deadline is set only here.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure this call frees the context and nulls the pointer, so callers close it only after
    // a successful open.
    const int code = avformat_open_input(context, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    return code;
}

// At most 1,024 characters of the library's text.
void Explain(int code, std::string* error) {
    if (!error)
        return;
    char text[1025] = {};
    av_strerror(code, text, sizeof text - 1);
    *error = text;
}

}  // namespace

int vqStreamQuarterTurns(const AVStream* stream) {
    const auto* matrix =
        reinterpret_cast<const int32_t*>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    // The matrix turns counterclockwise.
    const double degrees = av_display_rotation_get(matrix);
    if (std::isnan(degrees))
        return 0;
    // The minus sign turns counterclockwise into clockwise, and the remainder may be negative: 90
    // degrees gives -1 and then 3, -90 gives 1, and 180 gives -2 and then 2.
    const long quarters = -std::lround(degrees / 90) % 4;
    return static_cast<int>(quarters < 0 ? quarters + 4 : quarters);
}

bool vqProbeMedia(const std::string& path, vqMediaFacts* facts, std::string* error) {
    AVFormatContext* context = nullptr;
    std::chrono::steady_clock::time_point deadline;
    int code = OpenLocal(path, &context, &deadline);
    if (code != 0) {
        Explain(code, error);
        return false;
    }
    code = avformat_find_stream_info(context, nullptr);
    bool read = code >= 0;
    // The context is open by now, so a failure here runs on to the close below instead of
    // returning early. The caller's facts stay untouched on failure.
    if (!read)
        Explain(code, error);
    if (read) {
        *facts = vqMediaFacts();
        if (context->duration != AV_NOPTS_VALUE && context->duration > 0)
            facts->durationSeconds = static_cast<double>(context->duration) / AV_TIME_BASE;
        int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        // A negative index means there is no video stream; the sizes then stay 0 and the probe
        // still succeeds, as for a sound file.
        if (video >= 0) {
            facts->width = context->streams[video]->codecpar->width;
            facts->height = context->streams[video]->codecpar->height;
            // An odd number of quarter turns swaps the sides: 1920 x 1080 with one turn is shown
            // as 1080 x 1920, with two turns as 1920 x 1080.
            const bool turned = vqStreamQuarterTurns(context->streams[video]) % 2 != 0;
            facts->displayWidth = turned ? facts->height : facts->width;
            facts->displayHeight = turned ? facts->width : facts->height;
        }
    }
    avformat_close_input(&context);
    return read;
}

int vqProbeMediaStreams(const std::string& path, std::vector<vqMediaStream>* streams, int64_t* durationMicros) {
    AVFormatContext* context = nullptr;
    std::chrono::steady_clock::time_point deadline;
    if (OpenLocal(path, &context, &deadline) != 0)
        return -1;
    if (avformat_find_stream_info(context, nullptr) < 0) {
        avformat_close_input(&context);
        return -1;
    }
    // Cleared only once the file has been read, so a result of -1 leaves the caller's list and
    // duration as they were.
    streams->clear();
    *durationMicros = context->duration != AV_NOPTS_VALUE && context->duration > 0 ? context->duration : 0;
    for (unsigned at = 0; at < context->nb_streams; ++at) {
        const AVStream* stream = context->streams[at];
        const AVCodecParameters* codec = stream->codecpar;
        vqMediaStream record;
        record.index = stream->index;
        record.id = stream->id;
        record.kind = codec->codec_type;
        record.frames = stream->nb_frames;
        record.bitrate = codec->bit_rate;
        record.width = codec->width;
        record.height = codec->height;
        record.sampleRate = codec->sample_rate;
        record.bitsPerSample = codec->bits_per_coded_sample;
        record.codec = codec->codec_id;
        streams->push_back(record);
    }
    avformat_close_input(&context);
    return static_cast<int>(streams->size());
}
