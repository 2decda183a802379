#pragma once

#include "SyncScreenSvr/media/vqBaseMediaFileRenderFilter.h"

#include <functional>
#include <mutex>

struct vqSyncMediaData;

// The end of a broadcasting graph: instead of a file, its output is the broadcasting socket. When the
// graph starts sending it sends a format record with one entry per stream, then one packet record per
// packet, in the order it writes them. Its output context is made from public calls only and never
// opens anything.
class vqMediaNetRenderFilter : public vqBaseMediaFileRenderFilter {
public:
    // Queues one record on the connection; false when it was not taken.
    using SendRecord = std::function<bool(vqSyncMediaData* record)>;

    vqMediaNetRenderFilter() = default;
    // Set before the graph runs; what it captures stays alive as long as the filter.
    void setSender(SendRecord send);
    // An output context without a muxer: name only names it in logs.
    AVFormatContext* openOutput(const char* name) override;
    // The format record of the output's streams.
    bool sendFormat(AVFormatContext* context);
    // One packet record.
    bool sendPacket(AVFormatContext* context, AVPacket* packet);

protected:
    ~vqMediaNetRenderFilter() override = default;
    bool writeHeader() override;
    void writePacket(AVPacket* packet) override;

private:
    bool send(vqSyncMediaData* record);

    std::mutex sendLock_;  // the sender is replaced on the graph's thread while this filter's sends
    SendRecord send_;
};
