/*
 * Presents a room chat object through the live room's client interface. The adapter owns the chat
 * by value and forwards each call to it, so the chat is stopped when the adapter is destroyed,
 * even if Close was not called.
 */
#include "features/chat/liveroom/LiveRoomChat.h"
#include "features/chat/public/vqLiveRoomClient.h"

namespace {

// The live room's names over the room chat's facade.
class vqLiveRoomClientAdapter : public vqLiveRoomClient {
public:
    ~vqLiveRoomClientAdapter() override { m_chat.Stop(); }
    void SetServer(uint32_t roomId, const std::string& host, uint16_t port, uint32_t capacity) override {
        m_chat.SetServer(roomId, host.c_str(), port, capacity, 0);
    }
    void SetUser(const std::string& name, uint32_t userId) override {
        m_chat.SetUser(name.c_str(), userId, kViewerKind, 0);
    }
    void SetTimes(const Times& times) override {
        m_chat.SetSchedule(times.begin, times.end, times.viewerEntry, times.hostEntry, times.roomClose, 0);
    }
    // True says only that the start did not fail; being in the room is a separate state, told by
    // IsLoggedIn.
    bool Connect() override { return m_chat.Start() != LiveRoomChat::kStartFailed; }
    bool HasConnection() const override { return m_chat.IsActive(); }
    bool IsLoggedIn() const override { return m_chat.IsInRoom(); }
    bool Receive(Message* message) override {
        ChatPollRecord record{};
        int length = 0;
        // A record without text, or with a length of zero or less, gives false just as an empty
        // poll does, and message is left untouched.
        if (!m_chat.Poll(&record, &length) || length <= 0 || !record.text)
            return false;
        message->kind = record.command;
        message->text.assign(record.text, static_cast<size_t>(length));
        // A std::string must not be assigned from a null pointer, so a missing name becomes an
        // empty one.
        message->senderName = record.secondText ? record.secondText : "";
        message->senderId = record.valueA;
        message->restricted = record.flag != 0;
        return true;
    }
    bool SendText(const std::string& utf8) override { return m_chat.SendChat(utf8.c_str()); }
    void Close() override { m_chat.Stop(); }

private:
    static constexpr uint32_t kViewerKind = 1;
    LiveRoomChat m_chat;
};

}  // namespace

std::unique_ptr<vqLiveRoomClient> CreateLiveRoomClient() {
    return std::make_unique<vqLiveRoomClientAdapter>();
}
