#pragma once

#include <string>

// The answer encodings of the homework items: "1"/"0" for true/false, option digits for choices and
// votes, blanks joined by "|" for fill-in.
namespace CHWAnswerText {

// At most this many options are offered or shown, whatever a reply claims.
inline constexpr int kMaxOptions = 26;
// At most this many fill-in blanks are offered.
inline constexpr int kMaxBlanks = 100;

// The judge text of an encoded true/false answer: "0" is wrong, any other first character right.
std::string JudgeText(const std::string& encoded);
// The letters of option digits joined by ", " (only the first digit with firstOnly).
std::string OptionLetters(const std::string& encoded, bool firstOnly);
// Fill-in blanks with every "|" replaced by a blank.
std::string BlanksText(const std::string& encoded);

}  // namespace CHWAnswerText
