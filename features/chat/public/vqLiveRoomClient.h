#pragma once

#include <cstdint>
#include <memory>
#include <string>

// What the chat feature offers the live lessons' room: the connection to the room's chat and control
// server. Poll it once per frame from the UI thread; every text is UTF-8.
class vqLiveRoomClient {
public:
    // The record kinds a room tells apart. Chat lines (51, 60) are always other users' words, whatever
    // name they carry; only the server's own records (restrictions, settings, its texts) may command.
    static constexpr int kChat = 51;
    static constexpr int kPrivilegedChat = 60;
    static constexpr int kRestriction = 52;
    static constexpr int kSettings = 62;

    struct Message {
        int kind = 0;
        std::string text;
        std::string senderName;
        int32_t senderId = 0;
        bool restricted = false;
    };
    // The lesson's times, in the order the room server takes them.
    struct Times {
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t viewerEntry = 0;
        uint32_t hostEntry = 0;
        uint32_t roomClose = 0;
    };

    virtual ~vqLiveRoomClient() = default;
    virtual void SetServer(uint32_t roomId, const std::string& host, uint16_t port, uint32_t capacity) = 0;
    virtual void SetUser(const std::string& name, uint32_t userId) = 0;
    virtual void SetTimes(const Times& times) = 0;
    // False when the connection could not even be started.
    virtual bool Connect() = 0;
    virtual bool HasConnection() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // The next record; false when none waits.
    virtual bool Receive(Message* message) = 0;
    virtual bool SendText(const std::string& utf8) = 0;
    virtual void Close() = 0;
};

// A new connection, not started.
std::unique_ptr<vqLiveRoomClient> CreateLiveRoomClient();
