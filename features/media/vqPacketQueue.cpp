/*
 * Keeps the packets in three queues, with running totals of bytes and of packets per stream, so
 * Count and Full need not walk them. A packet belongs to the queue from Push until Pop hands it
 * out or Clear frees it. The flush marker is the exception: it is neither freed nor counted.
 */
#include "features/media/vqPacketQueue.h"

#include "os/ffmpeg/InitMediaLibrary.h"

extern "C" {
#include <libavcodec/packet.h>
}

vqPacketQueue::vqPacketQueue(int videoStream, int audioStream, bool videoIsCover)
    : m_videoStream(videoStream), m_audioStream(audioStream), m_videoIsCover(videoIsCover) {}

vqPacketQueue::~vqPacketQueue() {
    Clear();
}

std::optional<vqPacketQueue::Kind> vqPacketQueue::Push(AVPacket* packet, int serial) {
    if (!packet)
        return std::nullopt;
    // A missing stream is held as -1, so a negative index has to be refused first or it would
    // match one.
    if (packet->stream_index < 0 ||
        (packet->stream_index != m_videoStream && packet->stream_index != m_audioStream &&
         packet->stream_index != m_subtitleStream)) {
        av_packet_free(&packet);
        return std::nullopt;
    }
    const Kind kind = KindOf(packet->stream_index);
    m_packets[static_cast<int>(kind)].push_back({packet, serial});
    m_bytes += static_cast<size_t>(packet->size);
    ++CountOf(packet->stream_index);
    return kind;
}

AVPacket* vqPacketQueue::Pop(Kind kind, int* serial) {
    std::deque<Queued>& packets = m_packets[static_cast<int>(kind)];
    if (packets.empty())
        return nullptr;
    const Queued oldest = packets.front();
    packets.pop_front();
    // Flush added nothing to the totals for the marker, so nothing may be taken off for it.
    if (!ff::IsFlushMarker(oldest.packet)) {
        m_bytes -= static_cast<size_t>(oldest.packet->size);
        --CountOf(oldest.packet->stream_index);
    }
    if (serial)
        *serial = oldest.serial;
    return oldest.packet;
}

void vqPacketQueue::Clear() {
    for (std::deque<Queued>& packets : m_packets) {
        for (Queued& queued : packets)
            if (!ff::IsFlushMarker(queued.packet))
                av_packet_free(&queued.packet);
        packets.clear();
    }
    m_bytes = 0;
    m_videoPackets = m_audioPackets = m_subtitlePackets = 0;
}

void vqPacketQueue::Flush(int serial) {
    Clear();
    ff::InitMediaLibrary();
    // Queues without a stream get the marker too. Afterwards Empty is false for each kind while
    // Count and Bytes are 0.
    for (std::deque<Queued>& packets : m_packets)
        packets.push_back({ff::FlushMarker(), serial});
}

int vqPacketQueue::Count() const {
    return m_videoStream >= 0 ? m_videoPackets : m_audioPackets;
}

bool vqPacketQueue::Full(int least, size_t maxBytes) const {
    // Checked first, so reading stops at the byte limit even if one stream is still short of
    // packets.
    if (m_bytes >= maxBytes)
        return true;
    // With least 25, 26 pictures and 25 sound packets are not enough, 26 of each are. A missing
    // stream or a cover counts as filled.
    return (m_videoStream < 0 || m_videoIsCover || m_videoPackets > least) &&
           (m_audioStream < 0 || m_audioPackets > least);
}
