#pragma once

#include <string>

// The rules of a post comment's text: its length and how a reply is written into it.
namespace vqClassMomentsCommentText {

constexpr int kMinLength = 4;
constexpr int kMaxLength = 256;

enum class Check { Ok, Empty, TooShort, TooLong };

// Counts whole UTF-8 characters.
Check CheckLength(const std::string& text);

// "<reply word>@<name>:".
std::string ReplyPrefix(const std::string& replyWord, const std::string& name);

// A stored comment that replies to someone holds an "@" and, later, a ":"; what follows the ":" (from
// the ":" on) is the text shown after the two names. False for a plain comment.
bool SplitReply(const std::string& content, std::string* rest);

}  // namespace vqClassMomentsCommentText
