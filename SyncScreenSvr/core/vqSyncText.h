#pragma once

#include <cstdint>
#include <string>

// Small text and time helpers the library's own classes share.

// "Thu, 01 Jan 1970 00:00:00 GMT" for a calendar time, in UTC; false and an empty text when the time
// cannot be converted.
bool vq_format_gmt_date(std::string* out, int64_t time);

// A request or upload path made safe to append to a root folder: percent-decoded when asked, empty
// segments dropped, and refused (false) when it holds a NUL, a backslash, a "." or ".." segment or the
// sequence "./". The result starts with '/' and names no place outside the folder it is appended to.
bool vq_safe_relative_path(const std::string& path, bool percentDecode, std::string* out);
