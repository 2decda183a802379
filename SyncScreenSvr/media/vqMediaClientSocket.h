#pragma once

#include "SyncScreenSvr/net/vqClientSocket.h"

#include <mutex>
#include <string>
#include <vector>

struct vqSyncMediaData;
class vqMediaNetBasePlayer;
class vqRefObject;
class vqSyncMediaFormatData;
class vqSyncMediaPacketData;

// A client's connection to the media relay, broadcasting or receiving for its whole life. It owns its
// player and drives it through the player's events, so that the graph is built and torn down on the roll,
// never on the socket's thread. The host learns of connection changes through its media callback:
// 1 connected, 2 attempt failed, 3 broken by an error, 4 closed. Media connections carry no
// authentication, as the relay's: the classroom peers rely on that.
class vqMediaClientSocket : public vqClientSocket {
public:
    enum HostEvent { kHostConnected = 1, kHostConnectFailed = 2, kHostBroken = 3, kHostClosed = 4 };
    // The socket's own player events (code 100) and their values.
    static constexpr int32_t kSocketEvent = 100;
    enum SocketEventValue { kEventConnected = 0, kEventClosed = 1, kEventBroken = 2, kEventFormat = 3 };

    explicit vqMediaClientSocket(bool broadcaster);
    bool isBroadcaster() const { return broadcaster_; }
    // Makes the player and connects to the first of addresses that answers.
    bool start(const std::vector<std::string>& addresses, int port, bool threaded);
    // Closes the connection or attempt; the player is released on the roll in any case.
    void shutDown();

    void onMessage(vqBaseMsg* message) override;
    virtual void onRecvMsg(vqBaseMsg* message);
    virtual void onStateChanged(int state, int argument);
    virtual void onMediaRecord(vqSyncMediaData* record);
    // Queues the record's bytes as one frame of type 1; false without the library or when not queued.
    virtual bool sendMediaRecord(vqSyncMediaData* record);
    virtual bool sendHello(int32_t kind);
    // Every event the player processes; source is the event's (a format record for kEventFormat).
    virtual void onPlayerEvent(vqMediaNetBasePlayer* player, int32_t code, int64_t value,
                               vqRefObject* source);
    virtual void onFormatRecord(vqSyncMediaFormatData* record);
    virtual void onPacketRecord(vqSyncMediaPacketData* record);
    virtual void notifyHost(int event);
    virtual void onConnected();
    virtual void onDisconnected();
    virtual bool startBroadcast();
    virtual void releasePlayer();
    // The player the socket drives; empty once it was released.
    vqRef<vqMediaNetBasePlayer> player();

protected:
    ~vqMediaClientSocket() override;

private:
    void postToPlayer(int64_t value, vqRefObject* source);
    // Whether a broadcast packet may be queued: past the queue limit the packets not yet leaving go
    // and sending starts again at the next video key frame, which the encoder is asked for.
    bool admitPacket(const vqSyncMediaPacketData& packet, size_t bytes);

    const bool broadcaster_;
    std::mutex lock_;
    vqMediaNetBasePlayer* player_ = nullptr;  // one reference
    bool formatSeen_ = false;  // the socket's step only
    // The sending thread's (the broadcasting graph's output):
    int32_t videoStream_ = -1;
    bool waitingForKey_ = false;
    size_t sendLimit_ = 0;
};
