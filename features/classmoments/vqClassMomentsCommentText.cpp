/*
 * Judges a comment's length in characters and writes and splits the "@name:" form of a reply.
 */
#include "features/classmoments/vqClassMomentsCommentText.h"

#include "base/vqText.h"

namespace vqClassMomentsCommentText {

Check CheckLength(const std::string& text) {
    if (text.empty())
        return Check::Empty;
    const int characters = vq_utf8_char_count(text.c_str());
    if (characters > kMaxLength)
        return Check::TooLong;
    // Both bounds are inclusive: 4 and 256 characters pass, 3 is too short.
    return characters < kMinLength ? Check::TooShort : Check::Ok;
}

std::string ReplyPrefix(const std::string& replyWord, const std::string& name) {
    return replyWord + "@" + name + ":";
}

bool SplitReply(const std::string& content, std::string* rest) {
    // Both marks are ASCII, so a byte search never splits a character.
    const size_t at = content.find('@');
    if (at == std::string::npos)
        return false;
    // The search starts after the "@", so an earlier colon does not count: "a:b@Tom:hi" gives
    // ":hi".
    const size_t colon = content.find(':', at + 1);
    if (colon == std::string::npos)
        return false;
    *rest = content.substr(colon);
    return true;
}

}  // namespace vqClassMomentsCommentText
