#pragma once

#include <cstddef>
#include <deque>
#include <optional>

struct AVPacket;

// Packets read from an input and not yet decoded, one queue per kind of stream in the order of the
// input, each packet with the serial of the seek it was read after; a seek's packets follow the flush
// marker (ff::FlushMarker) in every queue, which tells each decoder to empty itself. Not locked: its owner
// guards it.
class vqPacketQueue {
public:
    enum class Kind { Video, Audio, Subtitle };

    // Packets of other streams are not taken. videoIsCover: the picture stream is one attached picture (an
    // MP3's cover), which never fills its queue.
    vqPacketQueue(int videoStream, int audioStream, bool videoIsCover = false);
    ~vqPacketQueue();
    vqPacketQueue(const vqPacketQueue&) = delete;
    vqPacketQueue& operator=(const vqPacketQueue&) = delete;

    // A picture stream that opened after the others: its packets are taken from now on.
    void SetVideoStream(int stream) { m_videoStream = stream; }
    // Subtitle packets are taken too, but count neither towards Count nor towards Full: a sparse stream
    // would keep the reading going for good.
    void SetSubtitleStream(int stream) { m_subtitleStream = stream; }
    // Takes the packet, or frees it when it is of another stream; the kind it was queued as, none when freed.
    std::optional<Kind> Push(AVPacket* packet, int serial);
    // The oldest packet of that kind, which the caller frees unless it is the flush marker, and its serial;
    // null when there is none.
    AVPacket* Pop(Kind kind, int* serial);
    void Clear();
    // Drops every packet and queues the flush marker with the serial of the packets that follow it.
    void Flush(int serial);
    bool Empty(Kind kind) const { return m_packets[static_cast<int>(kind)].empty(); }
    // Packets of the picture stream, or of the sound when there are no pictures.
    int Count() const;
    // Every stream but a cover holds more than least packets, or they hold maxBytes together.
    bool Full(int least, size_t maxBytes) const;
    size_t Bytes() const { return m_bytes; }

private:
    struct Queued {
        AVPacket* packet;
        int serial;
    };
    int& CountOf(int stream) {
        return stream == m_videoStream   ? m_videoPackets
               : stream == m_audioStream ? m_audioPackets
                                         : m_subtitlePackets;
    }
    Kind KindOf(int stream) const {
        return stream == m_videoStream ? Kind::Video : stream == m_audioStream ? Kind::Audio : Kind::Subtitle;
    }

    int m_videoStream;
    int m_audioStream;
    int m_subtitleStream = -1;
    int m_subtitlePackets = 0;
    bool m_videoIsCover;
    std::deque<Queued> m_packets[3];
    size_t m_bytes = 0;
    int m_videoPackets = 0;
    int m_audioPackets = 0;
};
