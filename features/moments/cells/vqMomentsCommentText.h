#pragma once

#include <string>
#include <vector>

// The rules of a moments cell's comments that do not depend on the screen.
namespace vqMomentsCommentText {

constexpr int kShortest = 4;
constexpr int kLongest = 256;
constexpr int kPageSize = 15;

enum class Length { Fits, Empty, TooShort, TooLong };
// A comment's length in UTF-8 characters (a four-byte character counts one) against 4..256.
Length Check(const std::string& text);

// The text shown after the names: an answer's "@name:text" from its ":" on, anything else ":" and the whole.
std::string AfterNames(const std::string& content);

// The ids a comment row names: the writer, and the answered user when it is a user other than the post's
// author.
std::vector<int> NamesOf(int writer, int answered, int postAuthor);

// Whether a comments page may have a next one: the pages read hold exactly page x 15 comments.
bool MayHaveMore(int page, size_t shown);

// The like count as the cell shows it: nothing at 0 or less, the number up to 999, then "999+".
std::string LikeCount(int likes);

}  // namespace vqMomentsCommentText
