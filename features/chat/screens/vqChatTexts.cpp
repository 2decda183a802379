/*
 * Builds the chat's display strings: cleaned message text, durations, time labels and the one-line
 * summary of a session. ShownText cleans a text, FirstChars limits it by characters and CutUtf8 by
 * bytes, and Summary chains the three. The functions keep no state between calls, so each result
 * depends on its arguments and on what the text tables and date formatting return.
 */
#include "features/chat/screens/vqChatTexts.h"

#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/core/vqWeChatContentImgInfo.h"
#include "runtime/vqTextTables.h"

#include <vector>

namespace {

// The content must not be null; Summary checks that before the call. Null comes back for a kind
// without a word, which leaves the summary's body empty.
const char* kindWord(vqWeChatContentBaseInfor* content) {
    switch (content->getKind()) {
    case vqWeChatContentBaseInfor::kShare:
        return "@btntxt_sharelink";
    case vqWeChatContentBaseInfor::kVideo:
        return "@wechat_video";
    case vqWeChatContentBaseInfor::kVoice:
        return "@btntxt_voice";
    case vqWeChatContentBaseInfor::kPicture: {
        auto* picture = dynamic_cast<vqWeChatContentImgInfo*>(content);
        // A picture that is not a vqWeChatContentImgInfo is treated as having action 0.
        const int action = picture ? picture->action : 0;
        return action == vqWeChatContentImgInfo::kKeyed      ? "@btntxt_sharelink"
               : action == vqWeChatContentImgInfo::kDocument ? "@btntxt_doc"
                                                              : "@btntxt_image";
    }
    default:
        return nullptr;
    }
}

}  // namespace

namespace vqChatTexts {

std::string ShownText(const std::string& text, LineBreaks breaks) {
    // Cleaning comes first, since the loop steps by the size read from each character's first
    // byte.
    const std::string clean = vq_utf8_sanitize(text);
    std::string shown;
    shown.reserve(clean.size());
    int chars = 0;
    // The limit counts the characters read, not those kept, so a dropped control character uses up
    // one of them too.
    for (size_t i = 0; i < clean.size() && chars < kMaxShownChars;) {
        const auto byte = static_cast<unsigned char>(clean[i]);
        const int size = vq_utf8_char_size(clean.c_str() + i);
        if (byte == '\n' && breaks == LineBreaks::Keep)
            shown += '\n';
        else if (byte == '\n' || byte == '\t')
            shown += ' ';
        else if (byte >= 0x20 && byte != 0x7F)
            shown.append(clean, i, static_cast<size_t>(size));
        i += static_cast<size_t>(size);
        ++chars;
    }
    return shown;
}

std::string CutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Steps back from the middle of a character to its first byte: "aé" cut to 2 bytes finds A9 at
    // index 2, moves to C3 at index 1 and returns "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string FirstChars(const std::string& text, int chars) {
    return text.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), chars)));
}

std::string TrimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Past this test some character is not blank, so find_last_not_of below cannot fail.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string MinutesText(int64_t minutes) {
    // 1501 minutes give 1 day, 1 hour and 1 minute. Parts that are 0 are still written.
    const int64_t days = minutes / 1440;
    const int64_t hours = minutes % 1440 / 60;
    return std::to_string(days) + GetRscString("@common_day", "") + std::to_string(hours) +
           GetRscString("@common_hour", "") + std::to_string(minutes % 60) + GetRscString("@common_min", "");
}

std::string MuteLeftText(int64_t until, int64_t now, int64_t longest) {
    // An end of -1, or one further off than longest, reads as muted for good instead of as a long
    // countdown.
    if (until == -1 || until - now > longest)
        return TrimBlanks(GetRscString("@chat_banned_alltime", ""));
    // Both times are in seconds and are cut to whole minutes before subtracting: until 125 and now
    // 59 give 2 - 0 = 2, although 66 seconds are left. An end already past shows as 0 minutes.
    const int64_t minutes = until / 60 - now / 60;
    return MinutesText(minutes > 0 ? minutes : 0);
}

std::string FillPlaces(const char* format, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (const char* p = format ? format : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // A place without a value left is dropped and values left over are ignored. Inserted
            // values are not scanned, so a "%s" inside one stays as text.
            if (next != values.end())
                out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

bool NeedsTimeSeparator(int64_t ts, const int64_t* olderTs) {
    if (olderTs == nullptr)
        return true;
    // The distance is taken without its sign, so stamps that arrive out of order work too; a gap
    // of exactly kSeparatorGapMs already counts.
    const int64_t gap = ts > *olderTs ? ts - *olderTs : *olderTs - ts;
    return gap >= kSeparatorGapMs;
}

std::string SeparatorText(int64_t ts) {
    char buf[kVqDateTextSize] = "";
    // Stamps are in milliseconds and the formatter is given seconds, so the rest is cut off: 5999
    // becomes 5.
    const int64_t seconds = ts / 1000;
    vq_format_relative_time(buf, &seconds, true, true);
    return buf;
}

std::string RowTimeText(int64_t ts) {
    char buf[kVqDateTextSize] = "";
    const int64_t seconds = ts / 1000;
    // Differs from SeparatorText only in the first flag, false here.
    vq_format_relative_time(buf, &seconds, false, true);
    return buf;
}

std::string Summary(int unread, const std::string& senderName, vqWeChatContentBaseInfor* content) {
    std::string prefix;
    if (unread >= 1)
        prefix = "[" + std::to_string(unread) + GetRscString("@chat_unread_counter", "") + "]";
    std::string body;
    // The text is cleaned before it is cut, so the character limit applies to what will be shown,
    // with line breaks already turned into blanks.
    if (content != nullptr && content->getKind() == vqWeChatContentBaseInfor::kText)
        body = FirstChars(ShownText(content->getText(), LineBreaks::Drop), kSummaryTextChars);
    else if (const char* word = content ? kindWord(content) : nullptr)
        body = GetRscString(word, "");
    std::string name = ShownText(senderName, LineBreaks::Drop);
    // The colon belongs to the name, so a sender whose name is empty after cleaning leaves no
    // stray ":" before the body.
    if (!name.empty()) {
        const size_t room = kMaxSummaryBytes - prefix.size() - body.size() - 1;
        name = CutUtf8(name, room) + ":";
    }
    return CutUtf8(prefix + name + body, kMaxSummaryBytes);
}

}  // namespace vqChatTexts
