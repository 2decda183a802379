#pragma once

#include "features/chat/liveroom/LiveRoomChat.h"
#include "features/chat/liveroom/UdpClient.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeLiveRoomServer.h"
#include "vendor/liveroom/MessageIdentifiers.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace liveroom_test {

inline int64_t g_now = 1000;
inline int64_t fakeNow() {
    return g_now;
}

// The real text tables, a manual clock for the ten-second waits, and bounded waits for loopback replies.
class LiveRoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/res/TextTables.json");
        std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(json.c_str());
        vqSetTextTables(std::move(tables));
        g_now = 1000;
        SetLiveRoomClock(fakeNow);
    }
    void TearDown() override {
        SetLiveRoomClock(nullptr);
        vqSetTextTables(nullptr);
    }

    static std::string text(const char* key) { return GetMsgString(key); }

    // Pumps the servers and polls until done() holds, collecting every text handed out; bounded in real time.
    bool pollUntil(const std::function<bool(ChatPollRecord*, int*)>& poll, const std::function<bool()>& done,
                   std::vector<std::string>* texts = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            for (auto* server : servers)
                server->pump();
            ChatPollRecord record{};
            int length = 0;
            poll(&record, &length);
            const char* handed = record.text;
            if (length && texts)
                texts->emplace_back(handed, static_cast<size_t>(length));
            if (length)
                last = record;
            if (done())
                return true;
            std::this_thread::yield();
        }
        return false;
    }
    bool pollUntil(LiveRoomChat& chat, const std::function<bool()>& done,
                   std::vector<std::string>* texts = nullptr) {
        return pollUntil([&](ChatPollRecord* r, int* l) { return chat.Poll(r, l); }, done, texts);
    }
    bool pollUntil(UdpClient& client, const std::function<bool()>& done,
                   std::vector<std::string>* texts = nullptr) {
        return pollUntil([&](ChatPollRecord* r, int* l) { return client.Poll(r, l); }, done, texts);
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& wanted) {
        for (const auto& t : texts)
            if (t == wanted)
                return true;
        return false;
    }

    std::vector<vqtest::FakeLiveRoomServer*> servers;
    ChatPollRecord last{};
};

inline vendor::liveroom::Packet asPacket(const vendor::liveroom::BitStream& stream) {
    vendor::liveroom::Packet packet;
    packet.data = stream.bytes();
    return packet;
}

// A room record as the central server sends it, for a room server on 127.0.0.1.
inline void writeRoom(vendor::liveroom::BitStream& out, uint16_t port, const char* password,
                      uint32_t roomId = 77) {
    out.writeString("room-one");
    out.writeString(password);
    out.writeUInt32(roomId);
    // The octets go on the wire last to first.
    out.writeUInt32(0x0100007F);
    out.writeUInt16(port);
    out.writeUInt32(4242);
    for (uint32_t value : {100u, 200u, 3u, 4u, 300u, 6u})
        out.writeUInt32(value);
    out.writeUInt32(500);
}

// Central server answers: login accepted, the room handed out.
inline void scriptCentral(vqtest::FakeLiveRoomServer& central, vqtest::FakeLiveRoomServer& room) {
    central.answerStatus(1, 129, 0);
    central.on(21, [&room](vqtest::FakeLiveRoomServer& server, vendor::liveroom::BitStream&) {
        auto out = vqtest::FakeLiveRoomServer::packet(149);
        out.writeUInt8(0);
        writeRoom(out, room.port(), "room-secret");
        server.send(out);
    });
}

// A user's chat record as the room server relays it: the text, then the name and id the sender's client
// wrote.
inline vendor::liveroom::BitStream userRecord(uint8_t command, const std::string& text,
                                              const std::string& name, uint32_t senderId) {
    vendor::liveroom::BitStream out = vqtest::FakeLiveRoomServer::packet(command);
    out.writeString(text);
    out.writeString(name);
    out.writeUInt32(senderId);
    out.writeUInt32(0);
    out.writeUInt8(0);
    return out;
}

// Room server answers: login accepted, room entered.
inline void scriptRoom(vqtest::FakeLiveRoomServer& room) {
    room.answerStatus(1, 129, 0);
    room.answerStatus(55, 183, 0);
}

}  // namespace liveroom_test
