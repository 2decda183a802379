#pragma once

#include "runtime/im/CBSDSocket.h"

#include <cstddef>
#include <string>
#include <vector>

class vqJson;

// The PC's end of the classroom relay: one TCP connection on which the PC registers under its server id
// and exchanges frames (a 4-byte big-endian length, then one JSON object as text) with the relay.
//
// One thread reads and, at any moment, one thread sends; the owner guarantees both. Only the reader's
// thread closes; any thread may Shutdown, which makes a blocked read fail.
class CVQTCPSocket {
public:
    static constexpr size_t kMaxSendText = 0x7FFFF;
    // One more than a sender may send, as the relay's peers accept it.
    static constexpr size_t kMaxReceiveText = 0x80000;
    static constexpr size_t kLoggedText = 1024;
    static constexpr int kConnectTimeout = 20;
    static constexpr int kConnectedReadTimeout = 86400;
    // A relay that stops reading must not hold the sender for the read time-out.
    static constexpr int kSendTimeoutMs = 10000;

    CVQTCPSocket() = default;
    ~CVQTCPSocket();
    CVQTCPSocket(const CVQTCPSocket&) = delete;
    CVQTCPSocket& operator=(const CVQTCPSocket&) = delete;

    // "server://classtool/<user id>".
    static std::string MakeServerId(int userId);
    // What a send logs of its text: the text itself, or "to large" past kLoggedText.
    static std::string DescribeSend(const std::string& text);

    // Stores the server id and connects to the relay. User 0 (nobody signed in) is refused: every
    // signed-out PC would share that id.
    bool Create(const std::string& host, int port, int userId);
    // Takes a connected handle (tests, the fuzz target).
    bool Attach(int handle, int userId);
    bool Listen();
    // Keep-alive with a first probe after 5 s of silence and probes every second.
    bool SetKeepAlive();
    // Reads may wait a day while a send still gives up after kSendTimeoutMs.
    bool UseConnectedTimeouts();
    bool SendToClients(const std::string& message, const std::vector<std::string>& clientIds);
    // Whether the "sendtoc" envelope of the message stays within one frame.
    static bool FitsFrame(const std::string& message, const std::vector<std::string>& clientIds);
    bool SendJson(const vqJson& object);
    bool SendText(const std::string& text);
    // One frame parsed as a JSON object; false on a close, an error, a bad length or bad JSON.
    bool RecvJson(vqJson& out);
    // RecvJson, then the envelope's "cmd" text ("" when absent).
    bool RecvCmd(std::string& command, vqJson& out);
    // Reader's thread only.
    void Close();
    // Any thread: a blocked read or send returns at once.
    void Shutdown();

    bool IsOpen() const { return m_socket.IsOpen(); }
    const std::string& GetServerId() const { return m_strServerId; }

private:
    bool ReceiveAll(char* buffer, size_t length);

    CBSDSocket m_socket;
    std::string m_strServerId;
    std::string m_strClientId;
};
