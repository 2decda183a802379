#pragma once

#include <string>

// The comment rule of the second design: the text without its outer blanks holds at least 15 UTF-8
// characters. False after telling the user why (the empty text's own message when given).
namespace vqNewCommentRule {

std::string Trimmed(const char* text);
bool Check(const std::string& trimmed, const char* emptyKey);

}  // namespace vqNewCommentRule
