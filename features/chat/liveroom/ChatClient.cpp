/*
 * Runs the session in one chat room: login, entry, then messages, mutes, settings and schedule
 * changes. HandleUserPacket reads each incoming command and either fills the caller's poll record
 * or posts a notice. The handlers also keep the closed, re-entry, mute and permission state, which
 * SendChat consults to refuse a message before anything is sent. The connection state records
 * which answer is awaited, and OnTimeout uses it to choose between sending a schedule again and
 * starting the session afresh.
 */
#include "features/chat/liveroom/ChatClient.h"

#include "features/chat/liveroom/LiveRoomCodePage.h"
#include "features/chat/liveroom/LiveRoomPackets.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <cstring>
#include <set>

using vendor::liveroom::BitStream;

namespace {

// A message that starts with this goes out as command 60 and is checked against the content rules
// below.
constexpr const char* kExtMarker = "<zo_chat_ext>";
// Separate bits, so that lifting the mute on everyone leaves the user's own mute standing.
constexpr uint32_t kAllMuted = 1;
constexpr uint32_t kSelfMuted = 2;

// A set flag in m_nPermissions refuses messages that hold the pattern; a clear one lets them
// through.
struct ContentRule {
    const char* pattern;
    uint32_t flag;
    const char* refusal;
};
// In this order: the first pattern a message holds decides alone.
constexpr ContentRule kContentRules[] = {
    {"\"Type\":\"voice\"", 4, "@lrc_no_voice"},
    {"\"Type\":\"image\"", 2, "@lrc_no_image"},
    {"\"Type\":\"doc\"", 8, "@lrc_no_doc"},
    {"\"Type\":\"gift\"", 16, "@lrc_no_gift"},
};

// The key is the setting's number in command 62, and its permission bit is 1 << key: key 1 is bit
// 2, key 8 is bit 256. A key without a row here still changes its bit but gets the general notice.
struct SettingNotice {
    uint8_t key;
    const char* format;
    const char* onWord;
    const char* offWord;
};
constexpr SettingNotice kSettingNotices[] = {
    {1, "@lrc_cfg_image", "@lrc_word_on", "@lrc_word_off"},
    {2, "@lrc_cfg_voice", "@lrc_word_on", "@lrc_word_off"},
    {3, "@lrc_cfg_doc", "@lrc_word_on", "@lrc_word_off"},
    {8, "@lrc_cfg_hide_image", "@lrc_word_set", "@lrc_word_unset"},
    {9, "@lrc_cfg_hide_doc", "@lrc_word_set", "@lrc_word_unset"},
    {10, "@lrc_cfg_hide_voice", "@lrc_word_set", "@lrc_word_unset"},
    {11, "@lrc_cfg_hide_text", "@lrc_word_set", "@lrc_word_unset"},
};

// The text is shown when the bit's state equals whenSet. For the word 4 the voice line is left
// out, the image and doc lines appear since their bits are clear, and the four hide lines stay
// out.
struct SummaryLine {
    uint32_t bit;
    bool whenSet;
    const char* key;
};
constexpr SummaryLine kSummaryLines[] = {
    {4, false, "@lrc_sum_voice"},        {2, false, "@lrc_sum_image"},       {8, false, "@lrc_sum_doc"},
    {1024, true, "@lrc_sum_hide_voice"}, {256, true, "@lrc_sum_hide_image"}, {512, true, "@lrc_sum_hide_doc"},
    {2048, true, "@lrc_sum_hide_text"},
};

// TrimRight edits a C string in place, hence the writable copy with its own terminator, which also
// covers an empty summary. The line feed is trimmed before the carriage return because it comes
// last in a "\r\n" ending.
std::string summaryOf(uint32_t word) {
    std::string text;
    for (const auto& line : kSummaryLines)
        if (((word & line.bit) != 0) == line.whenSet)
            text += GetMsgString(line.key);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    TrimRight(buffer.data(), '\n');
    TrimRight(buffer.data(), '\r');
    return buffer.data();
}

// A malformed packet is dropped and logged once per command.
void logMalformed(uint8_t command) {
    static std::set<uint8_t> logged;
    if (logged.insert(command).second)
        std::fprintf(stderr, "liveroom: dropped a malformed packet of command %u\n", command);
}

}  // namespace

bool ChatClient::Poll(ChatPollRecord* record, int* length) {
    return ProcessPacket(record, length);
}

// The class id goes out before the login, and is skipped when it is zero.
void ChatClient::OnConnected() {
    UdpClient::OnConnected();
    if (m_nClassId) {
        BitStream out = LiveRoomPackets::Begin(63);
        out.writeUInt32(m_nClassId);
        Send(out);
    }
    SendLogin(m_user.privileged);
    SetState(kLoggingIn);
}

// A handler returns false for a packet to be dropped. The record is then reset, so the caller
// doesn't see the command or half-read values.
bool ChatClient::HandleUserPacket(const vendor::liveroom::Packet& packet, ChatPollRecord* record,
                                  int* length) {
    BitStream in(packet.data.data(), packet.data.size());
    uint8_t identifier = 0, command = 0;
    if (!in.readUInt8(&identifier) || !in.readUInt8(&command))
        return false;
    record->command = command;
    bool handled = true;
    switch (command) {
        case 51:
        case 60:
            handled = OnMessage(in, record, length);
            break;
        case 52:
            handled = OnMute(in, record, length);
            break;
        case 180:
            PostNotice(GetMsgString("@lrc_no_right"));
            break;
        // Outside the room the text isn't even read, so the drop does not count as malformed.
        // Command 53 takes the same text in or out of the room.
        case 58:
        case 59:
            handled = m_bInRoom && OnText(in, record, length);
            break;
        case 53:
            handled = OnText(in, record, length);
            break;
        case 54:
            handled = OnText(in, record, length);
            // Acts only once the text has been read: a malformed 54 neither disconnects nor blocks
            // sending.
            if (handled) {
                m_bMustReenter = true;
                Disconnect();
                PostNotice(GetMsgString("@lrc_reenter_notice"));
            }
            break;
        case 56:
            // From here SendChat refuses until a successful entry answer (183) clears the flag.
            m_bClosed = true;
            break;
        case 62:
            handled = OnRoomSetting(in, record, length);
            break;
        case 190:
            PostNotice(GetMsgString("@lrc_no_set_right"));
            break;
        case 129:
        case 130:
        case 183:
        case 191:
        case 179:
        case 188:
            handled = OnAnswer(command, in, record, length);
            break;
        // An unknown command counts as handled: the user gets a notice with its number and the
        // record keeps the command.
        default: {
            std::string text;
            PostNotice(FormatMsgString(&text, "@lrc_unknown_command", command));
            break;
        }
    }
    if (!handled) {
        // Tells a truncated packet from one that was refused because the user isn't in the room;
        // the latter is dropped without a log line.
        if (in.failed())
            logMalformed(command);
        *record = ChatPollRecord{};
        *length = 0;
    }
    return handled;
}

bool ChatClient::OnText(BitStream& in, ChatPollRecord* record, int* length) {
    std::string text;
    if (!LiveRoomPackets::ReadText(in, 4095, &text))
        return false;
    SetOutputText(text, record, length);
    return true;
}

// Messages that arrive before entry are dropped unread. The second text is read straight into its
// member because the record only points to it.
bool ChatClient::OnMessage(BitStream& in, ChatPollRecord* record, int* length) {
    if (!m_bInRoom)
        return false;
    std::string text;
    uint32_t senderId = 0, valueB = 0;
    uint8_t flag = 0;
    if (!LiveRoomPackets::ReadText(in, 4095, &text) || !LiveRoomPackets::ReadText(in, 63, &m_strSecondText) ||
        !in.readUInt32(&senderId) || !in.readUInt32(&valueB) || !in.readUInt8(&flag))
        return false;
    // Chat keeps its own command even when it looks like room settings; only command 62 carries those.
    SetOutputText(text, record, length);
    record->secondText = m_strSecondText.c_str();
    record->valueA = static_cast<int32_t>(senderId);
    record->valueB = static_cast<int32_t>(valueB);
    record->flag = flag;
    return true;
}

// User id 0 stands for everyone and has no name after it, so the name is read for other ids alone;
// reading it for 0 would fail on a correct packet.
bool ChatClient::OnMute(BitStream& in, ChatPollRecord* record, int* length) {
    uint8_t flag = 0;
    uint32_t userId = 0;
    std::string name;
    if (!in.readUInt8(&flag) || !in.readUInt32(&userId) ||
        (userId && !LiveRoomPackets::ReadText(in, 63, &name)))
        return false;
    // Only 1 mutes; other flag values lift the mute.
    const bool muted = flag == 1;
    std::string text;
    if (userId == 0 || userId == m_user.userId) {
        const uint32_t bit = userId == 0 ? kAllMuted : kSelfMuted;
        // With both mutes on the flags are 3; lifting the one on everyone gives 3 & ~1 = 2, and
        // the user stays muted.
        m_nMuteFlags = muted ? m_nMuteFlags | bit : m_nMuteFlags & ~bit;
        text = GetMsgString(userId == 0 ? (muted ? "@lrc_all_muted" : "@lrc_all_unmuted")
                                        : (muted ? "@lrc_self_muted" : "@lrc_self_unmuted"));
    } else if (muted) {
        FormatMsgString(&text, "@lrc_other_muted", name.c_str());
    }
    // Lifting another user's mute produces no text, but the record still carries the id and the
    // flag.
    if (!text.empty())
        SetOutputText(text, record, length);
    record->valueA = static_cast<int32_t>(userId);
    record->flag = flag;
    return true;
}

bool ChatClient::OnRoomSetting(BitStream& in, ChatPollRecord* record, int* length) {
    uint8_t key = 0;
    uint32_t value = 0;
    if (!in.readUInt8(&key) || !in.readUInt32(&value))
        return false;
    std::string notice;
    // Key 255 replaces the whole permission word; other keys change at most one bit.
    if (key == 255) {
        m_nPermissions = value;
        notice = summaryOf(m_nPermissions);
    } else {
        const SettingNotice* known = nullptr;
        for (const auto& setting : kSettingNotices)
            if (setting.key == key)
                known = &setting;
        // Shifting a 32-bit value by 32 or more is undefined, so keys 32 to 254 just give a
        // notice. Below that a nonzero value sets the bit and zero clears it: key 9 with value 5
        // sets 512.
        if (key < 32) {
            const uint32_t bit = 1u << key;
            m_nPermissions = value ? m_nPermissions | bit : m_nPermissions & ~bit;
        }
        if (known)
            FormatMsgString(&notice, known->format, GetMsgString(value ? known->onWord : known->offWord));
        else
            FormatMsgString(&notice, "@lrc_cfg_unknown", key);
    }
    PostNotice(notice);
    // Reports the whole word even after a change of one bit: key 1 switched on in an empty word
    // gives {"all":2}.
    SetOutputText("<zo_chat_cfg>{\"all\":" + std::to_string(m_nPermissions) + "}", record, length);
    record->secondText = nullptr;
    return true;
}

// Each of these answers begins with a status byte, where zero means success for the commands that
// test it.
bool ChatClient::OnAnswer(uint8_t command, BitStream& in, ChatPollRecord* record, int* length) {
    uint8_t status = 0;
    if (!in.readUInt8(&status))
        return false;
    switch (command) {
        case 129:
            // The state check keeps a repeated login answer from entering twice: EnterRoom has
            // already moved the state to kEntering.
            if (status)
                SetOutputText(GetMsgString("@lrc_login_failed"), record, length);
            else if (GetState() == kLoggingIn)
                EnterRoom();
            return true;
        case 130: {
            ClearTouch();
            // An answer that comes in another state, for example after the repeats ran out, must
            // not change that state.
            if (GetState() == kSendingSchedule)
                SetState(kInRoom);
            if (status) {
                SetOutputText(GetMsgString("@lrc_chat_schedule_failed"), record, length);
                return true;
            }
            if (!LiveRoomPackets::ReadSchedule(in, &m_room.schedule))
                return false;
            const LiveSchedule& s = m_room.schedule;
            // Six numbers of up to 10 digits, five commas and the terminator need 66 bytes, so the
            // text can't be cut.
            char text[80];
            std::snprintf(text, sizeof text, "%u,%u,%u,%u,%u,%u", s.beginTime, s.endTime, s.value3, s.value4,
                          s.closeTime, s.value6);
            SetOutputText(text, record, length);
            // Marks the record's text as a schedule rather than a chat line.
            m_strSecondText = "reset_schedule";
            record->secondText = m_strSecondText.c_str();
            return true;
        }
        case 183:
            // A refused entry leaves the state and the touch alone; m_bInRoom also keeps its value
            // from before.
            if (status) {
                SetOutputText(GetMsgString("@lrc_enter_failed"), record, length);
                return true;
            }
            SetOutputText(GetMsgString("@lrc_entered"), record, length);
            ClearTouch();
            SetState(kInRoom);
            m_bClosed = false;
            // Messages and the texts of 58 and 59 are accepted from now on. The flag, unlike the
            // state, still tells SendChat after a lost connection that the user had been in the
            // room.
            m_bInRoom = true;
            ResetRetries();
            return true;
        case 191:
            if (status)
                SetOutputText(GetMsgString("@lrc_class_failed"), record, length);
            return true;
        default:
            // Commands 179 and 188 arrive here: their status is read past, and the text after it
            // is shown whatever the status was.
            return OnText(in, record, length);
    }
}

// Sent after a successful login; the answer is command 183. The new state makes OnTimeout treat a
// missing answer like a failed login.
void ChatClient::EnterRoom() {
    BitStream out = LiveRoomPackets::Begin(55);
    out.writeUInt32(m_user.userId);
    out.writeString(m_user.name);
    out.writeString("");
    out.writeUInt32(kClientVersion);
    Send(out);
    SetState(kEntering);
    Touch();
}

// Returns false so that SendChat can post the reason and leave in one statement.
bool ChatClient::Refuse(const char* key) {
    PostNotice(GetMsgString(key));
    return false;
}

// True means the message was passed to Send, not that the server has it. After a false the user
// has been given a notice, and the message is not kept for later.
bool ChatClient::SendChat(const char* utf8) {
    if (m_bClosed)
        return Refuse("@lrc_send_closed");
    if (m_bMustReenter)
        return Refuse("@lrc_send_reenter");
    if (!IsActive()) {
        // The user was in the room but the connection is gone: this starts a reconnect, and the
        // caller has to send the message again afterwards.
        if (m_bInRoom) {
            PostNotice(GetMsgString("@lrc_send_reconnecting"));
            Reconnect(true);
            return false;
        }
        // A host of four characters or fewer, such as an empty one, counts as no room having been
        // set.
        return Refuse(GetHost().size() > 4 ? "@lrc_send_not_in_room" : "@lrc_send_no_room");
    }
    // The same 4095 limit as the one used when reading a message. Null is sent on as an empty
    // text.
    const std::string text = LiveRoomCutUtf8(utf8 ? utf8 : "", 4095);
    uint8_t command = 51;
    // Only the start of the text decides: a backtick gives 57, the marker 60, and a marker further
    // inside leaves an ordinary 51.
    if (text.rfind('`', 0) == 0)
        command = 57;
    else if (text.rfind(kExtMarker, 0) == 0)
        command = 60;
    // Mutes are checked for ordinary chat of users without privilege; command 60 goes by the
    // permission word below instead.
    if (command == 51 && !m_user.privileged) {
        if (m_nMuteFlags & kAllMuted)
            return Refuse("@lrc_all_muted_send");
        if (m_nMuteFlags & kSelfMuted)
            return Refuse("@lrc_self_muted_send");
    }
    if (command == 60 && !m_user.privileged) {
        for (const auto& rule : kContentRules) {
            if (text.find(rule.pattern) == std::string::npos)
                continue;
            // With permissions 2 an image message is refused and a voice message goes out. A text
            // that holds none of the patterns passes too.
            if (m_nPermissions & rule.flag)
                return Refuse(rule.refusal);
            break;
        }
    }
    BitStream out = LiveRoomPackets::Begin(command);
    out.writeString(text);
    out.writeString(m_user.name);
    out.writeUInt32(m_user.userId);
    out.writeUInt32(m_user.userKind);
    out.writeUInt8(m_user.privileged);
    Send(out);
    return true;
}

// Keeps a copy so that OnTimeout can repeat it, and restarts the count for the new schedule.
// value6 is not taken over from the caller.
void ChatClient::SendSchedule(const LiveSchedule& schedule) {
    m_nScheduleSends = 0;
    m_pendingSchedule.beginTime = schedule.beginTime;
    m_pendingSchedule.endTime = schedule.endTime;
    m_pendingSchedule.value3 = schedule.value3;
    m_pendingSchedule.value4 = schedule.value4;
    m_pendingSchedule.closeTime = schedule.closeTime;
    SendPendingSchedule();
}

// Serves the first send and the repeats, so it must leave the counter alone; resetting it here
// would make the repeats endless.
void ChatClient::SendPendingSchedule() {
    BitStream out = LiveRoomPackets::Begin(2);
    out.writeUInt32(m_room.roomId);
    LiveRoomPackets::WriteSchedule(out, m_pendingSchedule);
    Send(out);
    SetState(kSendingSchedule);
    Touch();
}

bool ChatClient::OnTimeout(ChatPollRecord* record, int* length) {
    switch (GetState()) {
        case kConnecting:
            return UdpClient::OnTimeout(record, length);
        case kSendingSchedule:
            // The counter holds repeats, not the first send: were the limit 3, the schedule would
            // go out four times in all.
            if (m_nScheduleSends < kScheduleSends) {
                ++m_nScheduleSends;
                SendPendingSchedule();
                SetOutputText(GetMsgString("@lrc_schedule_retry"), record, length);
            } else {
                // Giving up on a schedule does not end the session: the state returns to kInRoom
                // and the connection stays.
                ClearTouch();
                SetState(kInRoom);
                SetOutputText(GetMsgString("@lrc_chat_schedule_failed"), record, length);
            }
            return true;
        case kLoggingIn:
        case kEntering:
            return RetryAfresh(GetMsgString("@lrc_login_timeout"), record, length);
        default: {
            std::string text;
            return RetryAfresh(FormatMsgString(&text, "@lrc_chat_timeout", GetState()), record, length);
        }
    }
}
