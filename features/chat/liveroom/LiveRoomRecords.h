#pragma once

#include <cstdint>

// What a poll hands to the live-lesson room. The room tells room settings from chat by the command byte
// alone: only command 62 carries the settings word (text "<zo_chat_cfg>{"all":N}", null second text).
#pragma pack(push, 1)
struct ChatPollRecord {
    uint8_t reserved;
    uint8_t command;
    const char* text;
    const char* secondText;
    int32_t valueA;
    int32_t valueB;
    uint8_t flag;
};
#pragma pack(pop)

struct LiveSchedule {
    uint32_t beginTime = 0;
    uint32_t endTime = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    uint32_t closeTime = 0;
    uint32_t value6 = 0;
};

struct ChatUserInfo {
    uint32_t userId = 0;
    uint32_t userKind = 0;
    uint8_t privileged = 0;
    char name[64] = {};
    uint8_t padding[3] = {};
};

struct ChatRoomInfo {
    char roomName[64] = {};
    char roomPassword[64] = {};
    uint32_t roomId = 0;
    uint32_t serverAddress = 0;
    uint16_t serverPort = 0;
    LiveSchedule schedule;
    uint32_t serverProcessId = 0;
    uint32_t maxConnections = 0;

    bool IsFilled() const { return roomName[0] || roomName[1] || roomName[2] || roomName[3]; }
};
