#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include <cstdint>
#include <vector>

// A command travelling as a message: delete, withdraw or mute. Command names are exact (case matters).
class vqWeChatContentCmdInfo : public vqWeChatContentBaseInfor {
public:
    enum Code { kUnknown = 0, kDeleteMessage = 100, kCancelMessage = 101, kBanUser = 102 };
    // "BanUser" lists of more ids than a zone can hold are cut here.
    static constexpr size_t kMaxBannedUsers = 10000;

    bool parse(vqJson* body) override;
    int getChatType() const override { return kChatCommand; }
    bool appendResource(vqJson*) const override { return false; }
    int getKind() const override { return kCommand; }

    int code() const { return m_nCode; }
    const std::vector<int32_t>& bannedUsers() const { return m_bannedUsers; }
    // Seconds, although the field is named in minutes: -1 without end, 0 lifts the ban.
    int32_t banLength() const { return m_nBanLength; }

private:
    int m_nCode = kUnknown;
    std::vector<int32_t> m_bannedUsers;
    int32_t m_nBanLength = 0;
};
