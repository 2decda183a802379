#pragma once

#include <string>

// What a relative path does with an empty segment ("a//b").
enum class vqEmptySegments { Drop, Refuse };

// A request or upload path made safe to append to a root folder: percent-decoded once when asked ('+'
// stays itself, as in a URL path), and refused (false) when it holds a NUL, a backslash, a "." or ".."
// segment or the sequence "./"; empty segments are dropped or refused, a trailing slash is kept with
// Refuse. The result starts with '/' and names no place outside the folder it is appended to.
bool vq_safe_relative_path(const std::string& path, bool percentDecode, std::string* out,
                           vqEmptySegments empty = vqEmptySegments::Drop);

// Whether the existing file or folder path lies inside the existing folder once every symbolic link of
// both is followed (the folder itself counts). False when either cannot be resolved.
bool vq_path_is_inside(const std::string& folder, const std::string& path);
