#pragma once

#include <string>

// The rule every evaluation remark keeps: at least this many UTF-8 characters.
namespace vqEvaluationRemarkRule {

inline constexpr int kMinCharacters = 15;
inline constexpr int kMaxCharacters = 300;

// True for a remark long enough; otherwise the user is told why (the empty text's own message when given).
bool Check(const std::string& text, const char* emptyKey);

}  // namespace vqEvaluationRemarkRule
