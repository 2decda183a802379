#pragma once

#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/net/vqTcpClient.h"
#include "SyncScreenSvr/net/vqTcpServer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

struct vqSyncMediaData;
class vqSyncMediaFormatData;
class vqSyncMediaSvr;

// One client of the media relay: silent until its hello says whether it broadcasts or receives.
class vqSyncMediaSvrClient : public vqTcpClient {
public:
    enum Role : int32_t { kRoleUnknown = -1, kRoleReceiver = 0, kRoleBroadcaster = 1 };
    enum StreamState : int32_t { kStreamNew = 0, kStreamWaitingForKey = 1, kStreamStreaming = 2 };

    vqSyncMediaSvrClient();

    bool attachSocket(int handle) override;
    void handleMessage(vqBaseMsg* message) override;
    virtual bool isReceiver() const { return role_.load() == kRoleReceiver; }
    virtual int32_t getStreamState() const { return streamState_.load(); }
    virtual void setStreamState(int32_t state) { streamState_ = state; }
    int32_t getRole() const { return role_.load(); }

    // Queues a media message unless it would take the receiver's queue past limit; then every queued
    // message but a half-sent one and the format records is dropped instead, and the bytes dropped are
    // the answer (0 when the message was queued).
    size_t queueWithin(vqBaseMsg* message, size_t limit);

protected:
    ~vqSyncMediaSvrClient() override;
    // Steps the socket and logs the connection's bit rate when its role is known, then every 10 s.
    int onStep() override;

private:
    vqSyncMediaSvr* mediaServer() const;
    void logBitrate();

    std::atomic<int32_t> role_{kRoleUnknown};
    std::atomic<int32_t> streamState_{kStreamNew};
    int64_t lastLogTime_ = 0;  // calendar seconds; touched only by the connection's own step
};

// The media relay: broadcasters send a format record and encoded packets once; every receiver gets them,
// starting with the current format and then the next video key frame. A receiver's queue is bounded, so a
// stalled receiver never makes the relay hold more than the limit for it. Any client may say it
// broadcasts: the relay carries no authentication, as the classroom peers expect.
class vqSyncMediaSvr : public vqTcpServer {
public:
    using vqBaseMsg = vqMsgSocket::vqBaseMsg;
    // Encoded key frames are large: media connections take frames of up to 2 MiB.
    static constexpr int kReceiveMaximum = 0x200000;

    vqSyncMediaSvr() = default;

    vqTcpClient* createClient() override;
    void removeClient(vqTcpClient* connection) override;
    // Sends record to the receivers, each by its stream state. Packets are forwarded only from the
    // connection whose format is current, so two broadcasters' streams never mix on one receiver.
    virtual void forwardRecord(vqSyncMediaData* record, vqSyncMediaSvrClient* from);
    // Makes record the format that joining receivers get first.
    virtual void setFormat(vqSyncMediaFormatData* record, vqSyncMediaSvrClient* from);

    void setReceiverQueueLimit(size_t bytes) { receiverQueueLimit_ = bytes; }
    size_t receiverQueueLimit() const { return receiverQueueLimit_; }

protected:
    ~vqSyncMediaSvr() override;

private:
    // Sends message to one receiver by its stream state; the bytes of its backlog dropped, or 0.
    size_t deliver(vqSyncMediaSvrClient* receiver, vqBaseMsg* message, bool key, bool isFormat);

    // Guarded by lock_, which also guards the connection list the forward loop walks.
    vqSyncMediaFormatData* format_ = nullptr;
    vqBaseMsg* formatMessage_ = nullptr;
    int32_t videoStream_ = -1;
    const vqTcpClient* formatSource_ = nullptr;  // no reference: cleared when that connection leaves
    std::atomic<size_t> receiverQueueLimit_{vqSyncSettings::kDefaultMaxReceiverQueueBytes};
};
