#pragma once

#include "SyncScreenSvr/core/vqCondLockObject.h"
#include "SyncScreenSvr/media/vqBaseInputSourceFilter.h"

#include <atomic>
#include <cstddef>
#include <deque>

class vqSyncMediaFormatData;
class vqSyncMediaPacketData;

// The head of a receiving graph: its streams come from the broadcaster's format record and its packets
// from the packet records the receiving socket pushes. The queue between the socket and the graph is
// bounded: a receiver that decodes too slowly loses its backlog and starts again at the next video key
// frame, behind a flush marker. The graph's clock follows the stream, so a late joiner plays at once.
class vqMediaNetInputFilter : public vqBaseInputSourceFilter {
public:
    static constexpr size_t kMaxQueuedBytes = 8 * 1024 * 1024;
    static constexpr int64_t kMaxQueuedUs = 4000000;

    // The address the filter opens: it only names the filter in logs and the graph's dump.
    static constexpr char kAddress[] = "vqnet://receiver";

    vqMediaNetInputFilter();
    // Whether a receiver takes the streams: H.264 video and AAC sound of sane sizes only, at least one.
    static bool acceptsFormat(const vqSyncMediaFormatData& format);
    // The streams of an accepted format record, added to context in entry order.
    static bool addStreams(const vqSyncMediaFormatData& format, AVFormatContext* context);
    // A packet with the record's stamps, flags and a copy of its payload; false when it cannot be made.
    static bool fillPacket(const vqSyncMediaPacketData& record, AVPacket* packet);
    // Keeps the record (once) that the open of kAddress, through the graph, makes the streams from.
    bool setFormat(vqSyncMediaFormatData* format);
    // Queues a record for the graph (retained); records of streams the format lacks are dropped.
    void pushPacket(vqSyncMediaPacketData* record);
    size_t queuedBytes();
    // Ends a read that waits for a record, which then answers end of stream.
    bool enterClosed() override;

protected:
    ~vqMediaNetInputFilter() override;
    bool openInput(const std::string& url, AVFormatContext* context) override;
    const char* inputName() const override { return "vqNetInput"; }
    int readPacket(AVPacket* packet) override;
    int waitAfterPacket() const override { return 0; }

private:
    int64_t recordTimeUs(const vqSyncMediaPacketData& record) const;
    void dropBacklog();
    void followClock(const vqSyncMediaPacketData& record);

    vqSyncMediaFormatData* format_ = nullptr;  // one reference; set once before the open
    vqCondLockObject queueLock_;
    std::deque<vqSyncMediaPacketData*> queue_;  // one reference each, oldest first
    size_t queuedBytes_ = 0;
    bool waitForKeyFrame_ = false;  // after a dropped backlog: until the next video key frame
    std::atomic<bool> closing_{false};
    bool clockSet_ = false;        // the reader's: the clock took a packet's time since the open or a drop
    bool backlogDropped_ = false;  // guarded by queueLock_: the reader sets the clock again
};
