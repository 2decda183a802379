#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class vqWeChatContentBaseInfor;

// The text rules the chat screens share: what of a message reaches the screen, the time separators and
// the chat home's one-line summary.
namespace vqChatTexts {

// Longer message texts are cut for display.
constexpr int kMaxShownChars = 20000;
constexpr size_t kMaxSummaryBytes = 1024;
constexpr int kSummaryTextChars = 40;
constexpr size_t kMaxCommandTextBytes = 4096;
// Records this far apart or more get a time separator between them.
constexpr int64_t kSeparatorGapMs = 180000;

enum class LineBreaks { Keep, Drop };
// Other users' text is shown, never typed: control characters (and DEL) are removed so that none acts as
// an editor key; line breaks stay only where the view has several lines. Invalid UTF-8 is dropped and
// the text cut at kMaxShownChars characters.
std::string ShownText(const std::string& text, LineBreaks breaks);
// At most maxBytes bytes, cut before a character that would not fit whole.
std::string CutUtf8(const std::string& text, size_t maxBytes);
// The first chars whole characters.
std::string FirstChars(const std::string& text, int chars);
// Blanks, tabs, carriage returns and line feeds off both ends.
std::string TrimBlanks(const std::string& text);
// Each "%s" of the format in turn takes the next value (missing values are empty); nothing else of the
// format is read as a directive.
std::string FillPlaces(const char* format, std::initializer_list<std::string> values);
// Minutes as days, hours and minutes with the words "common_day", "common_hour" and "common_min".
std::string MinutesText(int64_t minutes);
// What is left of a mute that ends at until (seconds; -1 without end): the whole minutes from now
// (never below 0), or "chat_banned_alltime" without end or when more than longest seconds are left.
std::string MuteLeftText(int64_t until, int64_t now, int64_t longest);
// A record at ts (ms) shows a separator above it when it has no older neighbour or the neighbour is at
// least kSeparatorGapMs away.
bool NeedsTimeSeparator(int64_t ts, const int64_t* olderTs);
// The local time of a record's ms time as the separators show it.
std::string SeparatorText(int64_t ts);
// The local time of a session's last message as the chat home shows it.
std::string RowTimeText(int64_t ts);
// The chat home's line: "[n<counter word>]" with unread messages, "name:" with a sender's name, then the
// text's first characters or the kind's word; at most kMaxSummaryBytes bytes, the name cut to keep the
// rest.
std::string Summary(int unread, const std::string& senderName, vqWeChatContentBaseInfor* content);

}  // namespace vqChatTexts
