#include "SyncScreenSvr/media/vqSyncMediaSvr.h"

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/vqSyncLogTime.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kBitrateLogSeconds = 10;

bool isFormatMessage(const vqMsgSocket::vqBaseMsg* message) {
    return message->getType() == vqSyncMediaData::kFrameType && message->getPayloadLength() >= 4 &&
           vqWire::littleEndian32(message->getPayload()) == vqSyncMediaData::kFormat;
}

vqMsgSocket::vqBaseMsg* wrapRecord(vqSyncMediaData* record) {
    auto* message = new vqMsgSocket::vqBaseMsg;
    if (!message->build(vqSyncMediaData::kFrameType, record->getData(), record->getSize())) {
        message->release();
        return nullptr;
    }
    return message;
}

}  // namespace

vqSyncMediaSvrClient::vqSyncMediaSvrClient() = default;

vqSyncMediaSvrClient::~vqSyncMediaSvrClient() {
    vqSyncScreenManager::log("Media client is free .  this=0x%8x time=%s\r\n", vqSyncLogTime::objectId(this),
                             vqSyncLogTime::now().c_str());
}

vqSyncMediaSvr* vqSyncMediaSvrClient::mediaServer() const { return static_cast<vqSyncMediaSvr*>(server()); }

bool vqSyncMediaSvrClient::attachSocket(int handle) {
    if (!vqTcpClient::attachSocket(handle)) {
        return false;
    }
    if (vqRef<vqMsgSocket> socket = liveSocket()) {
        socket->setReceiveMaximum(vqSyncMediaSvr::kReceiveMaximum);
    }
    return true;
}

void vqSyncMediaSvrClient::handleMessage(vqBaseMsg* message) {
    if (message->getType() != vqSyncMediaData::kFrameType || message->getPayloadLength() < 4) {
        return;
    }
    vqRef<vqSyncMediaData> record(vqSyncMediaData::create(0, message->getPayload(), message->getPayloadLength()));
    vqSyncMediaSvr* server = mediaServer();
    if (!record || !server) {
        return;
    }
    switch (record->getKind()) {
        case vqSyncMediaData::kBroadcasterHello:
            role_ = kRoleBroadcaster;
            break;
        case vqSyncMediaData::kReceiverHello:
            role_ = kRoleReceiver;
            break;
        case vqSyncMediaData::kFormat:
            if (role_ == kRoleBroadcaster) {
                server->setFormat(static_cast<vqSyncMediaFormatData*>(record.get()), this);
                server->forwardRecord(record.get(), this);
            }
            break;
        case vqSyncMediaData::kPacket:
            if (role_ == kRoleBroadcaster) {
                server->forwardRecord(record.get(), this);
            }
            break;
        default:
            break;
    }
}

size_t vqSyncMediaSvrClient::queueWithin(vqBaseMsg* message, size_t limit) {
    vqRef<vqMsgSocket> socket = liveSocket();
    if (!socket) {
        return 0;
    }
    int length = 0;
    message->getFrame(&length);
    size_t queued = socket->queuedBytes();
    if (queued < limit && static_cast<size_t>(length) <= limit - queued) {
        send(message);
        return 0;
    }
    // Counted as dropped even when nothing but kept messages was queued, so the caller sees the refusal.
    return std::max<size_t>(socket->dropQueued(isFormatMessage), 1);
}

int vqSyncMediaSvrClient::onStep() {
    int wait = vqTcpClient::onStep();
    if (role_ != kRoleUnknown && vqSyncTime::calendarNow() - lastLogTime_ > kBitrateLogSeconds) {
        logBitrate();
    }
    return wait;
}

void vqSyncMediaSvrClient::logBitrate() {
    lastLogTime_ = vqSyncTime::calendarNow();
    int bitrate = getBitrate(3, true);
    vqSyncScreenManager::log("Media %s client bitrate = %dbps  this=0x%8x time=%s\r\n",
                             role_ == kRoleBroadcaster ? "broadcast" : "receiver", bitrate,
                             vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
}

vqSyncMediaSvr::~vqSyncMediaSvr() {
    if (format_) {
        format_->release();
    }
    if (formatMessage_) {
        formatMessage_->release();
    }
}

vqTcpClient* vqSyncMediaSvr::createClient() {
    auto* connection = new vqSyncMediaSvrClient;
    vqSyncScreenManager::log("recv new Media client connect this=0x%8x time=%s\r\n",
                             vqSyncLogTime::objectId(connection), vqSyncLogTime::now().c_str());
    return connection;
}

void vqSyncMediaSvr::removeClient(vqTcpClient* connection) {
    {
        std::lock_guard guard(lock_);
        if (formatSource_ == connection) {
            formatSource_ = nullptr;
        }
    }
    vqTcpServer::removeClient(connection);
}

void vqSyncMediaSvr::setFormat(vqSyncMediaFormatData* record, vqSyncMediaSvrClient* from) {
    vqRef<vqBaseMsg> message(wrapRecord(record));
    if (!message) {
        return;
    }
    record->retain();
    vqSyncMediaFormatData* oldFormat = record;
    vqBaseMsg* oldMessage = message.detach();
    {
        // Replaced under the lock, so a forward on another broadcaster's thread never sees half of it.
        std::lock_guard guard(lock_);
        std::swap(format_, oldFormat);
        std::swap(formatMessage_, oldMessage);
        videoStream_ = format_->firstVideoStream();
        formatSource_ = from;
    }
    if (oldFormat) {
        oldFormat->release();
    }
    if (oldMessage) {
        oldMessage->release();
    }
}

void vqSyncMediaSvr::forwardRecord(vqSyncMediaData* record, vqSyncMediaSvrClient* from) {
    vqRef<vqBaseMsg> message(wrapRecord(record));
    if (!message) {
        return;
    }
    bool isFormat = record->getKind() == vqSyncMediaData::kFormat;
    auto* packet = record->getKind() == vqSyncMediaData::kPacket ? static_cast<vqSyncMediaPacketData*>(record)
                                                                 : nullptr;
    std::vector<std::pair<unsigned, size_t>> fellBehind;
    {
        std::lock_guard guard(lock_);
        if (!format_ || from != formatSource_) {
            return;
        }
        bool key = packet && videoStream_ >= 0 && packet->streamIndex == videoStream_ && packet->isKeyFrame();
        for (vqTcpClient* connection : clientsLocked()) {
            auto* receiver = static_cast<vqSyncMediaSvrClient*>(connection);
            if (!receiver->isReceiver()) {
                continue;
            }
            if (size_t dropped = deliver(receiver, message.get(), key, isFormat)) {
                fellBehind.emplace_back(vqSyncLogTime::objectId(receiver), dropped);
            }
        }
    }
    for (const auto& [id, dropped] : fellBehind) {
        vqSyncScreenManager::log("Media receiver fell behind, dropped %zu queued bytes  this=0x%8x time=%s\r\n",
                                 dropped, id, vqSyncLogTime::now().c_str());
    }
}

size_t vqSyncMediaSvr::deliver(vqSyncMediaSvrClient* receiver, vqBaseMsg* message, bool key, bool isFormat) {
    int32_t state = receiver->getStreamState();
    if (state == vqSyncMediaSvrClient::kStreamNew) {
        receiver->send(formatMessage_);
        receiver->setStreamState(vqSyncMediaSvrClient::kStreamWaitingForKey);
        if (isFormat) {
            return 0;  // the format message is this record
        }
        state = vqSyncMediaSvrClient::kStreamWaitingForKey;
    }
    // A waiting receiver still takes a new format, so the key frame it starts at is decoded with the
    // format of its own stream.
    if (state == vqSyncMediaSvrClient::kStreamWaitingForKey && !key && !isFormat) {
        return 0;
    }
    if (key) {
        receiver->setStreamState(vqSyncMediaSvrClient::kStreamStreaming);
    }
    size_t dropped = receiver->queueWithin(message, receiverQueueLimit_);
    if (dropped == 0) {
        return 0;
    }
    // Its backlog went: the receiver starts again at the next key frame, or at this one.
    receiver->setStreamState(key ? vqSyncMediaSvrClient::kStreamStreaming : vqSyncMediaSvrClient::kStreamWaitingForKey);
    if (key || isFormat) {
        receiver->send(message);
    }
    return dropped;
}
