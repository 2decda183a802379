#pragma once

#include <string>

class CURI;

// The parameters of a book-mall link, which come from messages and web pages: numbers only when the whole
// value is one, and texts cut to what a title shows.
namespace vqBookMallLink {

constexpr size_t kMaxNameCharacters = 30;

// The value as an int; 0 when absent, empty, not wholly a number or outside the int range.
int Int(const CURI* params, const char* name);
// The value decoded to plain text of at most kMaxNameCharacters characters.
std::string Name(const CURI* params, const char* name);

}  // namespace vqBookMallLink
