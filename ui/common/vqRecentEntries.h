#pragma once

namespace cocos2d {
class CCArray;
}
class vqJson;

// Short lists of recent entries (searches, places) kept in a JSON document: the member key holds an
// array of strings, the most recent first, at most kMaxRecentEntries of them.
constexpr int kMaxRecentEntries = 10;

// Appends every non-empty string of the list to out as a CCString; true when out holds any entries.
bool LoadHistory(vqJson* doc, const char* key, cocos2d::CCArray* out);
// Puts entry at the front of the list (moving it there when it is already listed) and drops the oldest
// beyond the limit. False, changing nothing, for an empty key or entry.
bool AddHistory(vqJson* doc, const char* key, const char* entry);
// AddHistory on the JSON file at path, written back (atomically) only when the list changed. True when
// the file's list starts with entry.
bool AddHistoryToFile(const char* path, const char* key, const char* entry);
