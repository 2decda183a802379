#include "SyncScreenSvr/media/vqBaseMediaSourceFilter.h"

#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaState.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <cctype>
#include <map>

namespace {

// Seeks land this far before the end at the latest.
constexpr int64_t kEndMargin = 10000;

// Network protocols with the ones they run on.
const std::map<std::string, std::string>& networkProtocols() {
    static const std::map<std::string, std::string> protocols = {
        {"http", "http,tcp"}, {"https", "https,tls,tcp"}, {"rtmp", "rtmp,tcp"},
        {"udp", "udp"},       {"rtp", "rtp,udp"},         {"tcp", "tcp"},
    };
    return protocols;
}

}  // namespace

vqBaseMediaSourceFilter::vqBaseMediaSourceFilter() { setName("vqBaseMediaSourceFilter"); }

vqBaseMediaSourceFilter::~vqBaseMediaSourceFilter() {
    sync_media_log(2, "-------------vqBaseMediaSourceFilter Thread  free......-------------\r\n");
}

const char* vqBaseMediaSourceFilter::formatWhitelist() {
    return "mov,mp4,m4a,3gp,matroska,webm,flv,mpegts,mpeg,mp3,aac,wav,h264";
}

std::string vqBaseMediaSourceFilter::protocolWhitelist(const std::string& url) {
    size_t colon = url.find(':');
    std::string scheme;
    if (colon != std::string::npos && colon > 1) {  // "C:" is no scheme
        scheme = url.substr(0, colon);
        for (char& c : scheme) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (scheme.empty() || scheme == "file") {
        return "file";
    }
    auto found = networkProtocols().find(scheme);
    // An unknown scheme gets a list that names no protocol at all.
    return found != networkProtocols().end() ? found->second : "none";
}

int vqBaseMediaSourceFilter::onOpenSource() {
    postEvent(vqMediaEvent::kOpen, 0, 0, this);
    std::string address = url();
    AVFormatContext* context = getShowManager() && !address.empty() ? newInterruptibleContext() : nullptr;
    bool ok = false;
    if (context) {
        context->format_whitelist = av_strdup(formatWhitelist());
        context->protocol_whitelist = av_strdup(protocolWhitelist(address).c_str());
        // On failure the open frees the context and clears the pointer.
        ok = avformat_open_input(&context, address.c_str(), nullptr, nullptr) == 0 &&
             avformat_find_stream_info(context, nullptr) >= 0;
    }
    if (ok) {
        keepContext(context);
    } else {
        avformat_close_input(&context);
    }
    onOpened(ok);
    postEvent(vqMediaEvent::kOpen, ok ? 1 : -1, 0, this);
    return 0;
}

int vqBaseMediaSourceFilter::readPacket(AVPacket* packet) { return av_read_frame(formatContext(), packet); }

int vqBaseMediaSourceFilter::onEndOfInput() {
    if (!endOfInput() && getState() == kMediaRunning) {
        setEndOfInput(true);
        sendEndMarkers();
        postEvent(vqMediaEvent::kEndOfStream, getSourceId(), 0, this);
    }
    return 10;
}

void vqBaseMediaSourceFilter::onSeeking(int64_t position) {
    AVFormatContext* context = formatContext();
    if (!context) {
        return;
    }
    int64_t duration = getDurationUs();
    if (position > duration - kEndMargin) {
        position = duration - kEndMargin;
    }
    if (position < 0) {
        position = 0;
    }
    int flags = position > duration / 2 ? AVSEEK_FLAG_BACKWARD : 0;
    avformat_seek_file(context, -1, 0, position, duration, flags);
    markDiscontinuity();
}
