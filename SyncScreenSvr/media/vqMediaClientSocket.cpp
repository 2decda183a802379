#include "SyncScreenSvr/media/vqMediaClientSocket.h"

#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaNetInputFilter.h"
#include "SyncScreenSvr/media/vqMediaNetPlayer.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"
#include "SyncScreenSvr/vqSyncLogTime.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"

#include <cstring>

namespace {

void forwardState(int state, int argument, vqMsgSocket::vqBaseMsg*, void* user) {
    static_cast<vqMediaClientSocket*>(user)->onStateChanged(state, argument);
}

uint32_t readKind(const uint8_t* payload) {
    return static_cast<uint32_t>(payload[0]) | static_cast<uint32_t>(payload[1]) << 8 |
           static_cast<uint32_t>(payload[2]) << 16 | static_cast<uint32_t>(payload[3]) << 24;
}

}  // namespace

vqMediaClientSocket::vqMediaClientSocket(bool broadcaster) : broadcaster_(broadcaster) {
    setCallbacks(nullptr, forwardState, this);
    setReceiveMaximum(vqSyncMediaSvr::kReceiveMaximum);
}

vqMediaClientSocket::~vqMediaClientSocket() {
    if (player_) {
        player_->release();
    }
}

bool vqMediaClientSocket::start(const std::vector<std::string>& addresses, int port, bool threaded) {
    if (addresses.empty() || player()) {
        return false;
    }
    auto* made = broadcaster_ ? static_cast<vqMediaNetBasePlayer*>(new vqMediaNetBroadcast) : new vqMediaNetPlayer;
    made->setSocket(this);
    made->open(nullptr, false);  // joins the roll without a source
    {
        std::lock_guard guard(lock_);
        player_ = made;  // the creation reference
    }
    if (!connectAny(addresses, port, !threaded)) {
        shutDown();
        return false;
    }
    return true;
}

void vqMediaClientSocket::shutDown() {
    bool wasActive = isConnected() || isConnecting();
    close();
    // A connection's close reaches the player by itself; an idle socket's player is told here.
    if (!wasActive) {
        postToPlayer(kEventClosed, nullptr);
    }
}

vqRef<vqMediaNetBasePlayer> vqMediaClientSocket::player() {
    std::lock_guard guard(lock_);
    return vqRef<vqMediaNetBasePlayer>::retained(player_);
}

void vqMediaClientSocket::onMessage(vqBaseMsg* message) {
    onRecvMsg(message);
}

void vqMediaClientSocket::onRecvMsg(vqBaseMsg* message) {
    if (message->getType() != vqSyncMediaData::kFrameType || message->getPayloadLength() < 4) {
        return;
    }
    const uint8_t* payload = message->getPayload();
    uint32_t kind = readKind(payload);
    if (kind != vqSyncMediaData::kBroadcasterHello && kind != vqSyncMediaData::kReceiverHello &&
        kind != vqSyncMediaData::kFormat && kind != vqSyncMediaData::kPacket) {
        return;
    }
    vqRef<vqSyncMediaData> record(
        vqSyncMediaData::create(static_cast<int32_t>(kind), payload, message->getPayloadLength()));
    if (!record) {
        return;
    }
    vqSyncScreenManager::log("client recv media msg from server this=0x%8x time=%s\r\n",
                             vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
    onMediaRecord(record.get());
}

void vqMediaClientSocket::onMediaRecord(vqSyncMediaData* record) {
    if (record->getKind() == vqSyncMediaData::kFormat) {
        onFormatRecord(static_cast<vqSyncMediaFormatData*>(record));
    } else if (record->getKind() == vqSyncMediaData::kPacket) {
        onPacketRecord(static_cast<vqSyncMediaPacketData*>(record));
    }
}

void vqMediaClientSocket::onFormatRecord(vqSyncMediaFormatData* record) {
    // A broadcaster never receives media; a receiver follows one stream a connection, and only the
    // streams a broadcaster of ours sends.
    if (broadcaster_ || formatSeen_ || !vqMediaNetInputFilter::acceptsFormat(*record)) {
        vqSyncScreenManager::log("media client refuses a format record this=0x%8x time=%s\r\n",
                                 vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
        close();
        return;
    }
    formatSeen_ = true;
    // The graph takes the source in on the roll; the packets behind the record wait in it meanwhile.
    vqRef<vqMediaNetBasePlayer> current = player();
    if (auto* receiving = dynamic_cast<vqMediaNetPlayer*>(current.get())) {
        receiving->takeFormat(record);
    }
    postToPlayer(kEventFormat, record);
}

void vqMediaClientSocket::onPacketRecord(vqSyncMediaPacketData* record) {
    if (broadcaster_) {
        close();
        return;
    }
    vqRef<vqMediaNetBasePlayer> current = player();
    if (auto* receiving = dynamic_cast<vqMediaNetPlayer*>(current.get())) {
        receiving->pushPacket(record);
    }
}

bool vqMediaClientSocket::sendMediaRecord(vqSyncMediaData* record) {
    if (!record || !vqSyncScreenManager::current()) {
        return false;
    }
    if (broadcaster_ && record->getKind() == vqSyncMediaData::kFormat) {
        videoStream_ = static_cast<vqSyncMediaFormatData*>(record)->firstVideoStream();
    }
    size_t bytes = static_cast<size_t>(record->getSize()) + kFrameHeader;
    if (broadcaster_ && record->getKind() == vqSyncMediaData::kPacket &&
        !admitPacket(*static_cast<vqSyncMediaPacketData*>(record), bytes)) {
        return false;
    }
    vqRef<vqBaseMsg> message(new vqBaseMsg);
    return message->build(vqSyncMediaData::kFrameType, record->getData(), record->getSize()) &&
           queueMessage(message.get());
}

bool vqMediaClientSocket::admitPacket(const vqSyncMediaPacketData& packet, size_t bytes) {
    bool videoKey = packet.isKeyFrame() && packet.streamIndex == videoStream_;
    if (waitingForKey_ && !videoKey) {
        return false;
    }
    waitingForKey_ = false;
    if (sendLimit_ == 0) {
        sendLimit_ = vqSyncSettings::load().maxSendQueueBytes;
    }
    if (queuedBytes() + bytes <= sendLimit_) {
        return true;
    }
    // Everything but the format and the hellos may go: a receiver needs the format to decode anything.
    size_t dropped = dropQueued([](const vqBaseMsg* message) {
        const uint8_t* payload = message->getPayload();
        return message->getPayloadLength() < 4 || readKind(payload) != vqSyncMediaData::kPacket;
    });
    vqSyncScreenManager::log(
        "media broadcast dropped %zu bytes: the relay reads too slowly this=0x%8x time=%s\r\n", dropped,
        vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
    vqRef<vqMediaNetBasePlayer> current = player();
    if (auto* broadcast = dynamic_cast<vqMediaNetBroadcast*>(current.get())) {
        broadcast->requestKeyFrame();
    }
    waitingForKey_ = !videoKey;
    return videoKey;
}

bool vqMediaClientSocket::sendHello(int32_t kind) {
    if (!vqSyncScreenManager::current()) {
        return false;
    }
    vqRef<vqSyncMediaData> hello(vqSyncMediaData::create(kind, nullptr, 0));
    return hello && sendMediaRecord(hello.get());
}

void vqMediaClientSocket::notifyHost(int event) {
    if (vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current()) {
        manager->fireMediaEvent(event, broadcaster_);
    }
}

void vqMediaClientSocket::postToPlayer(int64_t value, vqRefObject* source) {
    vqRef<vqMediaNetBasePlayer> current = player();
    if (vqMediaEventQueue* queue = current ? current->getEventQueue() : nullptr) {
        queue->post(kSocketEvent, value, 0, source);
    }
}

void vqMediaClientSocket::onStateChanged(int state, int) {
    switch (state) {
        case kConnected:
            vqSyncScreenManager::log("media client connect success this=0x%8x time=%s\r\n",
                                     vqSyncLogTime::objectId(this), vqSyncLogTime::now().c_str());
            notifyHost(kHostConnected);
            postToPlayer(kEventConnected, nullptr);
            break;
        case kConnectFailed:
            notifyHost(kHostConnectFailed);
            break;
        case kClosed:
            notifyHost(kHostClosed);
            postToPlayer(kEventClosed, nullptr);
            break;
        case kBroken:
            notifyHost(kHostBroken);
            postToPlayer(kEventBroken, nullptr);
            break;
        default:
            break;
    }
}

void vqMediaClientSocket::onPlayerEvent(vqMediaNetBasePlayer* player, int32_t code, int64_t value,
                                        vqRefObject* source) {
    if (code == vqMediaEvent::kOpen) {
        if (value == 1) {
            player->play();
        } else if (value != 0) {
            // A broadcast whose source or encoder does not open sends nothing: the host must know.
            releasePlayer();
            close();
        }
        return;
    }
    if (code != kSocketEvent) {
        return;
    }
    switch (value) {
        case kEventConnected:
            onConnected();
            break;
        case kEventClosed:
        case kEventBroken:
            onDisconnected();
            break;
        case kEventFormat:
            if (auto* receiving = dynamic_cast<vqMediaNetPlayer*>(player)) {
                if (!receiving->createInput(static_cast<vqSyncMediaFormatData*>(source))) {
                    releasePlayer();
                    close();
                }
            }
            break;
        default:
            break;
    }
}

void vqMediaClientSocket::onConnected() {
    sendHello(broadcaster_ ? vqSyncMediaData::kBroadcasterHello : vqSyncMediaData::kReceiverHello);
    startBroadcast();
}

void vqMediaClientSocket::onDisconnected() {
    releasePlayer();
}

bool vqMediaClientSocket::startBroadcast() {
    if (!broadcaster_) {
        return false;
    }
    vqRef<vqMediaNetBasePlayer> current = player();
    auto* broadcast = dynamic_cast<vqMediaNetBroadcast*>(current.get());
    if (!broadcast) {
        return false;
    }
    vqSyncSettings settings = vqSyncSettings::load();
    std::string screen = "vqinput://dxgi_capture?monitor=" + std::to_string(settings.monitor) +
                         "&frame_rate=" + std::to_string(settings.frameRate);
    std::string sound = "vqinput://SoundLoopBack_Device?speaker=" + settings.speaker;
    if (!broadcast->buildSendingGraph(screen, sound)) {
        releasePlayer();
        close();
        return false;
    }
    return true;
}

void vqMediaClientSocket::releasePlayer() {
    vqMediaNetBasePlayer* released = nullptr;
    {
        std::lock_guard guard(lock_);
        released = std::exchange(player_, nullptr);
    }
    if (!released) {
        return;
    }
    released->setSocket(nullptr);
    // The player goes by itself once its graph has closed: our reference passes to it.
    if (!released->closeAndRelease()) {
        released->release();
    }
}
