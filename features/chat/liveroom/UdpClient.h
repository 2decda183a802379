#pragma once

#include "features/chat/liveroom/LiveRoomRecords.h"
#include "features/chat/liveroom/NoticeBox.h"
#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/Packet.h"
#include "vendor/liveroom/Peer.h"

#include <cstdint>
#include <memory>
#include <string>

// Seconds on a monotonic clock; tests replace it (null restores the real one).
void SetLiveRoomClock(int64_t (*clock)());
int64_t LiveRoomNow();

// The connection layer both live-room clients share: one peer to one server, reconnects (at most three in
// a row), ten-second waits for answers, and the notice box. Everything runs on the UI thread.
class UdpClient {
public:
    enum State { kConnecting = 1, kConnected = 2, kDisconnected = 3 };
    static constexpr int kMaxRetries = 3;
    static constexpr int64_t kAnswerWaitSeconds = 10;

    UdpClient() = default;
    virtual ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    virtual bool Poll(ChatPollRecord* record, int* length) = 0;
    virtual bool HandleUserPacket(const vendor::liveroom::Packet& packet, ChatPollRecord* record,
                                  int* length) = 0;

    bool SetServer(const char* host, uint16_t port, const char* password);
    bool Connect(bool retry);
    void Disconnect();
    bool Reconnect(bool resetCount);

    bool IsActive() const { return m_bActive; }
    bool IsClosed() const { return m_bClosed; }
    bool MustReenter() const { return m_bMustReenter; }
    int GetState() const { return m_nState; }
    int GetRetryCount() const { return m_nRetryCount; }
    const std::string& GetHost() const { return m_strHost; }
    uint16_t GetPort() const { return m_nPort; }

protected:
    virtual bool OnTimeout(ChatPollRecord* record, int* length);
    virtual void OnConnected();
    virtual void OnDisconnected(uint8_t identifier, ChatPollRecord* record, int* length);
    virtual void OnConnectFailed(uint8_t identifier, ChatPollRecord* record, int* length);
    virtual void OnInvalidPassword(ChatPollRecord* record, int* length);

    // One packet, or a time-out, or the pending notice.
    bool ProcessPacket(ChatPollRecord* record, int* length);
    void Send(const vendor::liveroom::BitStream& stream);
    void SendLogin(uint8_t privileged);
    void SetOutputText(const std::string& utf8, ChatPollRecord* record, int* length);
    void PostNotice(const std::string& utf8);
    void Touch() { m_nLastActivity = LiveRoomNow(); }
    void ClearTouch() { m_nLastActivity = 0; }
    void SetState(int state) { m_nState = state; }
    // The working state was reached: the next failure starts a fresh round of retries.
    void ResetRetries() { m_nRetryCount = 0; }
    // Ends the retries with the retry-failed notice when they are spent; true while one more may be made.
    bool CountRetry();
    // A wait of a logged-in state ran out: reconnects afresh with the text, or ends the wait.
    bool RetryAfresh(const std::string& utf8, ChatPollRecord* record, int* length);
    // A string read from a packet, as valid UTF-8 cut to maxBytes.
    static std::string Received(const std::string& bytes, size_t maxBytes);

    bool m_bClosed = false;
    bool m_bMustReenter = false;
    bool m_bActive = false;

private:
    void Dispatch(uint8_t identifier, ChatPollRecord* record, int* length);

    std::string m_strText;
    int64_t m_nLastActivity = 0;
    int m_nRetryCount = 0;
    int m_nState = kDisconnected;
    NoticeBox m_notice;
    std::string m_strHost;
    uint16_t m_nPort = 0;
    std::string m_strPassword;
    std::unique_ptr<vendor::liveroom::Peer> m_peer;
    int m_nAttempts = 12;
    int m_nAttemptInterval = 20;
};
