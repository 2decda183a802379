#include "SyncScreenSvr/media/vqMediaNetRenderFilter.h"

#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

AVFormatContext* vqMediaNetRenderFilter::openOutput(const char* name) {
    AVFormatContext* context = avformat_alloc_context();
    if (context && name) {
        context->url = av_strdup(name);
    }
    sync_media_log(2, "-------------network output \"mp4\" made for %s-------------\r\n", name ? name : "");
    return context;
}

void vqMediaNetRenderFilter::setSender(SendRecord send) {
    std::lock_guard guard(sendLock_);
    send_ = std::move(send);
}

bool vqMediaNetRenderFilter::send(vqSyncMediaData* record) {
    std::lock_guard guard(sendLock_);
    return send_ && send_(record);
}

bool vqMediaNetRenderFilter::sendFormat(AVFormatContext* context) {
    vqRef<vqSyncMediaFormatData> record(new vqSyncMediaFormatData);
    return record->fillFromStreams(context) && send(record.get());
}

bool vqMediaNetRenderFilter::sendPacket(AVFormatContext*, AVPacket* packet) {
    vqRef<vqSyncMediaPacketData> record(new vqSyncMediaPacketData);
    record->fillFromPacket(packet);
    return send(record.get());
}

bool vqMediaNetRenderFilter::writeHeader() {
    AVFormatContext* context = outputContext();
    if (!context) {
        return false;
    }
    if (!sendFormat(context)) {
        sync_media_log(1, "-------------network output: the format record was not sent-------------\r\n");
    }
    return true;
}

void vqMediaNetRenderFilter::writePacket(AVPacket* packet) {
    if (AVFormatContext* context = outputContext()) {
        sendPacket(context, packet);
    }
}
