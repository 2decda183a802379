#pragma once

#include <string>

class vqJson;

// The recent searches of the signed-in user: "search.json" in the user's own folder, one array of texts
// per category. A file that is too large or no JSON object is moved aside as "search.json.damaged" and
// counts as empty, so the next search writes a sound one.
namespace vqSearchHistoryFile {

constexpr long long kMaxFileBytes = 256 * 1024;

// Empty while nobody is signed in.
std::string Path();
// The file's document; false (doc left empty) for a missing or damaged file.
bool Read(const std::string& path, vqJson* doc);
// Puts the text in front of the category's list and writes the file; false for an empty text.
bool Add(const std::string& path, const std::string& category, const std::string& text);

}  // namespace vqSearchHistoryFile
