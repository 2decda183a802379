#include "SyncScreenSvr/msg/vqMsgClientSocket.h"

#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "SyncScreenSvr/vqSyncLogTime.h"

namespace {

void forwardState(int state, int argument, vqMsgSocket::vqBaseMsg*, void* user) {
    static_cast<vqMsgClientSocket*>(user)->onState(state, argument);
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

vqMsgClientSocket::vqMsgClientSocket(std::string clientId, EventSink sink, void* user)
    : clientId_(std::move(clientId)), sink_(sink), sinkUser_(user) {
    // Messages arrive through the onMessage override; states through the forwarder.
    setCallbacks(nullptr, forwardState, this);
}

bool vqMsgClientSocket::start(const std::vector<std::string>& addresses, int port, int index, bool threaded) {
    addresses_.clear();
    port_ = port;
    currentIndex_ = index;
    addresses_ = addresses;
    if (addresses_.empty()) {
        return false;
    }
    threaded_ = threaded;
    return connectAny(addresses_, port_, !threaded_);
}

bool vqMsgClientSocket::queueInfo(vqSyncMsgInfo* info) {
    vqRef<vqSyncMsgInfo> owned(info);
    vqRef<vqBaseMsg> frame(vqSyncMsgInfo::toFrame(info));
    return frame && queueMessage(frame.get());
}

bool vqMsgClientSocket::sendMessage(const char* recvId, int msgId, const void* data, int size) {
    auto* info = new vqSyncMsgInfo;
    if (size < 0 || (size > 0 && !data) || !info->build(vqSyncMsgInfo::kMessage, clientId_.c_str(), recvId, msgId, size, data)) {
        info->release();
        return false;
    }
    bool queued = queueInfo(info);
    vqSyncScreenManager::log("client send msg to server this=0x%8x id=%s msgid=%d res=%s time=%s\r\n",
                             vqSyncLogTime::objectId(this), clientId_.c_str(), msgId, yesNo(queued),
                             vqSyncLogTime::now().c_str());
    return queued;
}

bool vqMsgClientSocket::sendHello() {
    auto* info = new vqSyncMsgInfo;
    if (!info->build(vqSyncMsgInfo::kHello, clientId_.c_str(), vqSyncMsgInfo::kServerId, 0, 0, nullptr)) {
        info->release();
        return false;
    }
    bool queued = queueInfo(info);
    vqSyncScreenManager::log("client send token to server this=0x%8x id=%s res=%s time=%s\r\n",
                             vqSyncLogTime::objectId(this), clientId_.c_str(), yesNo(queued),
                             vqSyncLogTime::now().c_str());
    return queued;
}

bool vqMsgClientSocket::sendFile(const char* path, const char* name, int offset, int total, const void* data,
                                 int size) {
    vqSyncMsgInfo* info = vqSyncFilePart::buildMessage(clientId_.c_str(), path, name, offset, total, data, size);
    if (!info) {
        return false;
    }
    bool queued = queueInfo(info);
    vqSyncScreenManager::log("client send http file to server this=0x%8x id=%s res=%s time=%s\r\n",
                             vqSyncLogTime::objectId(this), clientId_.c_str(), yesNo(queued),
                             vqSyncLogTime::now().c_str());
    return queued;
}

void vqMsgClientSocket::onState(int state, int argument) {
    switch (state) {
        case kConnected: {
            currentIndex_ = argument;
            bool known = argument >= 0 && argument < static_cast<int>(addresses_.size());
            const char* address = known ? addresses_[argument].c_str() : "";
            vqSyncScreenManager::log("client connect %s:%d success this=0x%8x time=%s\r\n", address, port_,
                                     vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
            sendHello();
            fireEvent(kEventConnected, address, "", argument, nullptr, 0);
            break;
        }
        case kConnectFailed:
            fireEvent(kEventDisconnected, "", "", kReasonFailed, nullptr, 0);
            break;
        case kClosed:
            fireEvent(kEventDisconnected, "", "", kReasonClosed, nullptr, 0);
            break;
        case kBroken:
            fireEvent(kEventDisconnected, "", "", kReasonBroken, nullptr, 0);
            break;
        default:
            break;
    }
}

void vqMsgClientSocket::onMessage(vqBaseMsg* message) {
    if (message->getType() != 0) {
        return;
    }
    auto* info = new vqSyncMsgInfo;
    vqRef<vqSyncMsgInfo> owned(info);
    if (!info->parse(message->getPayload(), static_cast<size_t>(message->getPayloadLength()))) {
        return;
    }
    vqSyncScreenManager::log("client recv msg from server this=0x%8x msgid=%d recvid=%s sendid=%s time=%s\r\n",
                             vqSyncLogTime::objectId(this), info->msgId(), info->receiverId(), info->senderId(),
                             vqSyncLogTime::now().c_str());
    fireEvent(kEventMessage, info->senderId(), info->receiverId(), info->msgId(), info->data(), info->dataLength());
}

void vqMsgClientSocket::fireEvent(int event, const char* sendId, const char* recvId, int msgId, void* data,
                                  int size) {
    if (sink_) {
        sink_(event, sendId, recvId, msgId, data, size, sinkUser_);
    }
}
