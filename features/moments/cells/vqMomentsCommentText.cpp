/*
 * Works out how comment texts and counts are checked and shown, with results that depend on the
 * arguments alone. There is no shared state, so the functions can be called in any order.
 */
#include "features/moments/cells/vqMomentsCommentText.h"

#include "base/vqText.h"

namespace vqMomentsCommentText {

Length Check(const std::string& text) {
    if (text.empty())
        return Length::Empty;
    const int characters = vq_utf8_char_count(text.c_str());
    if (characters < kShortest)
        return Length::TooShort;
    return characters > kLongest ? Length::TooLong : Length::Fits;
}

std::string AfterNames(const std::string& content) {
    // "@" and ":" are single bytes that never stand inside a UTF-8 sequence: searching bytes is searching
    // characters.
    const size_t at = content.find('@');
    // The colon must come after the "@": "1:0 @Ann:hi" gives ":hi".
    const size_t colon = at == std::string::npos ? std::string::npos : content.find(':', at + 1);
    return colon == std::string::npos ? ":" + content : content.substr(colon);
}

std::vector<int> NamesOf(int writer, int answered, int postAuthor) {
    if (answered >= 1 && answered != postAuthor)
        return {writer, answered};
    return {writer};
}

bool MayHaveMore(int page, size_t shown) {
    // Page 2 with 30 shown may go on, with 29 it may not; page 0 is refused although 0 x 15 equals
    // 0 shown.
    return page >= 1 && static_cast<size_t>(page) * kPageSize == shown;
}

std::string LikeCount(int likes) {
    if (likes <= 0)
        return std::string();
    return likes > 999 ? "999+" : std::to_string(likes);
}

}  // namespace vqMomentsCommentText
