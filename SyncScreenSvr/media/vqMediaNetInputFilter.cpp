/*
 * Feeds a media graph from records received over the network, in the place of a demuxer. The
 * format must be set before the input is opened, since the FFmpeg streams are built from it; from
 * then on one side pushes retained records into a queue, and the reading side copies them into
 * packets and moves the reference clock. The queue, its byte count and the closing, dropped and
 * key-frame flags are shared under one lock, while the clock flag belongs to the reading side
 * alone.
 */
#include "SyncScreenSvr/media/vqMediaNetInputFilter.h"

#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "base/vqJson.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

#include <cstring>

namespace {

constexpr auto kReadWait = std::chrono::milliseconds(20);
// A video packet this far ahead of the clock means the stream jumped: the clock follows it.
constexpr int64_t kClockJumpUs = 1000000;

bool within(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

bool acceptsEntry(const vqSyncMediaStreamEntry& entry) {
    // Time stamps are rescaled by this time base later, so both terms must be positive. The ranges
    // below include their ends: a width of 16 passes, 15 does not.
    if (entry.timeBaseNum <= 0 || entry.timeBaseDen <= 0) {
        return false;
    }
    if (entry.codecId == vqSyncMediaWire::kCodecH264) {
        return entry.codecType == vqSyncMediaWire::kMediaVideo && within(entry.width, 16, 8192) &&
               within(entry.height, 16, 8192);
    }
    if (entry.codecId == vqSyncMediaWire::kCodecAac) {
        return entry.codecType == vqSyncMediaWire::kMediaAudio && within(entry.sampleRate, 8000, 192000) &&
               within(entry.channels, 1, 8);
    }
    return false;
}

}  // namespace

vqMediaNetInputFilter::vqMediaNetInputFilter() {
    setName("vqMediaNetInputFilter");
}

vqMediaNetInputFilter::~vqMediaNetInputFilter() {
    dropBacklog();
    if (format_) {
        format_->release();
    }
}

bool vqMediaNetInputFilter::acceptsFormat(const vqSyncMediaFormatData& format) {
    if (format.getStreamCount() < 1) {
        return false;
    }
    for (int32_t i = 0; i < format.getStreamCount(); ++i) {
        if (!acceptsEntry(format.entry(i))) {
            return false;
        }
    }
    return true;
}

bool vqMediaNetInputFilter::setFormat(vqSyncMediaFormatData* format) {
    // A format is taken once and kept until destruction: pushPacket reads it before it takes the
    // lock, and queued records index into it.
    if (!format || format_) {
        return false;
    }
    format->retain();
    format_ = format;
    return true;
}

bool vqMediaNetInputFilter::openInput(const std::string& url, AVFormatContext* context) {
    if (!format_ || !acceptsFormat(*format_)) {
        return false;
    }
    sync_media_log(2, "-------------vqNetInput opens %s-------------\r\n", url.c_str());
    context->url = av_strdup(url.c_str());
    context->duration = AV_NOPTS_VALUE;
    context->start_time = AV_NOPTS_VALUE;
    return addStreams(*format_, context);
}

bool vqMediaNetInputFilter::addStreams(const vqSyncMediaFormatData& format, AVFormatContext* context) {
    // Streams are added in entry order, so that a record's stream index is valid for the FFmpeg
    // context too.
    for (int32_t i = 0; i < format.getStreamCount(); ++i) {
        const vqSyncMediaStreamEntry& entry = format.entry(i);
        AVStream* stream = avformat_new_stream(context, nullptr);
        if (!stream) {
            return false;
        }
        stream->time_base = {entry.timeBaseNum, entry.timeBaseDen};
        stream->avg_frame_rate = {entry.frameRateNum, entry.frameRateDen};
        AVCodecParameters* codec = stream->codecpar;
        codec->codec_type = static_cast<AVMediaType>(vqSyncMediaWire::mediaTypeFromWire(entry.codecType));
        codec->codec_id = static_cast<AVCodecID>(vqSyncMediaWire::codecIdFromWire(entry.codecId));
        bool audio = codec->codec_type == AVMEDIA_TYPE_AUDIO;
        codec->format = audio ? vqSyncMediaWire::sampleFormatFromWire(entry.format)
                              : vqSyncMediaWire::pixelFormatFromWire(entry.format);
        codec->width = entry.width;
        codec->height = entry.height;
        codec->bit_rate = entry.bitRate;
        codec->sample_rate = entry.sampleRate;
        // The channel count is the one checked: a layout that disagrees with it is not taken.
        if (audio && (!vqSyncMediaWire::channelLayoutFromWire(entry.channelLayout, &codec->ch_layout) ||
                      codec->ch_layout.nb_channels != entry.channels)) {
            // A layout taken from the wire may own memory, which must be freed before the default
            // overwrites it.
            av_channel_layout_uninit(&codec->ch_layout);
            av_channel_layout_default(&codec->ch_layout, entry.channels);
        }
    }
    return true;
}

int64_t vqMediaNetInputFilter::recordTimeUs(const vqSyncMediaPacketData& record) const {
    const vqSyncMediaStreamEntry& entry = format_->entry(record.streamIndex);
    // The decoding stamp comes first because it rises in decoding order, while presentation stamps
    // jump back where frames are reordered. With a time base of 1/90000, 180000 becomes 2000000
    // us.
    int64_t stamp = record.dts != AV_NOPTS_VALUE ? record.dts : record.pts;
    return stamp == AV_NOPTS_VALUE
               ? AV_NOPTS_VALUE
               : av_rescale_q(stamp, {entry.timeBaseNum, entry.timeBaseDen}, {1, 1000000});
}

// Gives back the queue's reference to each record. The caller holds queueLock_, except in the
// destructor, where no other user is left.
void vqMediaNetInputFilter::dropBacklog() {
    for (vqSyncMediaPacketData* queued : queue_) {
        queued->release();
    }
    queue_.clear();
    queuedBytes_ = 0;
}

void vqMediaNetInputFilter::pushPacket(vqSyncMediaPacketData* record) {
    if (!record || !format_ || record->streamIndex < 0 || record->streamIndex >= format_->getStreamCount()) {
        return;
    }
    bool videoKey =
        record->isKeyFrame() && format_->entry(record->streamIndex).codecType == vqSyncMediaWire::kMediaVideo;
    {
        vqCondLockObject::Guard guard = queueLock_.lock();
        if (waitForKeyFrame_ && !videoKey) {
            return;
        }
        waitForKeyFrame_ = false;
        size_t bytes = static_cast<size_t>(record->getPayloadSize());
        int64_t at = recordTimeUs(*record);
        int64_t first = queue_.empty() ? AV_NOPTS_VALUE : recordTimeUs(*queue_.front());
        // The span runs from the oldest queued record to the new one. If either has no stamp, the
        // byte limit alone decides.
        bool tooLong = at != AV_NOPTS_VALUE && first != AV_NOPTS_VALUE && at - first > kMaxQueuedUs;
        if (queuedBytes_ + bytes > kMaxQueuedBytes || tooLong) {
            sync_media_log(
                1, "-------------vqNetInput: %zu bytes of stream dropped, decoding too slow-------------\r\n",
                queuedBytes_);
            // The queue goes as a whole, because later frames may depend on those dropped. A video
            // key frame can start decoding afresh, so it is queued at once.
            dropBacklog();
            backlogDropped_ = true;
            if (!videoKey) {
                waitForKeyFrame_ = true;
                return;
            }
        }
        record->retain();
        queue_.push_back(record);
        queuedBytes_ += bytes;
        queueLock_.signalAll();
    }
    wake();
}

size_t vqMediaNetInputFilter::queuedBytes() {
    vqCondLockObject::Guard guard = queueLock_.lock();
    return queuedBytes_;
}

bool vqMediaNetInputFilter::enterClosed() {
    {
        vqCondLockObject::Guard guard = queueLock_.lock();
        // Set and signalled before the base class closes, so that a reader waiting on the empty
        // queue wakes and ends.
        closing_ = true;
        queueLock_.signalAll();
    }
    return vqBaseInputSourceFilter::enterClosed();
}

int vqMediaNetInputFilter::readPacket(AVPacket* packet) {
    vqSyncMediaPacketData* record = nullptr;
    bool dropped = false;
    {
        vqCondLockObject::Guard guard = queueLock_.lock();
        if (queue_.empty() && !closing_) {
            queueLock_.waitFor(guard, kReadWait);
        }
        if (queue_.empty()) {
            // Records still queued at closing are read out first; end of file comes after the last
            // one. EAGAIN also covers a wait that ended early.
            return closing_ ? AVERROR_EOF : AVERROR(EAGAIN);
        }
        record = queue_.front();
        queue_.pop_front();
        queuedBytes_ -= static_cast<size_t>(record->getPayloadSize());
        dropped = backlogDropped_;
        backlogDropped_ = false;
    }
    // The first packet after a drop does not continue the one before it: the break is marked, and
    // the next stamped packet of any stream sets the clock again.
    if (dropped) {
        markDiscontinuity();
        clockSet_ = false;
    }
    if (!fillPacket(*record, packet)) {
        record->release();
        return AVERROR(ENOMEM);
    }
    followClock(*record);
    record->release();
    return 0;
}

bool vqMediaNetInputFilter::fillPacket(const vqSyncMediaPacketData& record, AVPacket* packet) {
    int size = record.getPayloadSize();
    if (size < 0 || av_new_packet(packet, size) < 0) {
        return false;
    }
    if (size > 0) {
        std::memcpy(packet->data, record.getPayload(), static_cast<size_t>(size));
    }
    // Filled in after av_new_packet, which resets the packet's fields.
    packet->pts = record.pts;
    packet->dts = record.dts;
    packet->stream_index = record.streamIndex;
    packet->duration = record.duration;
    packet->pos = record.pos;
    packet->flags = record.isKeyFrame() ? AV_PKT_FLAG_KEY : 0;
    return true;
}

void vqMediaNetInputFilter::followClock(const vqSyncMediaPacketData& record) {
    vqReferenceClock* clock = getClock();
    int64_t at = recordTimeUs(record);
    if (!clock || at == AV_NOPTS_VALUE) {
        return;
    }
    bool video = format_->entry(record.streamIndex).codecType == vqSyncMediaWire::kMediaVideo;
    // With the clock at 5000000, a video packet at 6200000 moves it and one at 5900000 does not.
    // Audio sets the clock only while it is unset, and once set, a stamp behind the clock leaves
    // it alone.
    if (!clockSet_ || (video && at > clock->time() + kClockJumpUs)) {
        clock->setValue(at);
        clockSet_ = true;
    }
}
