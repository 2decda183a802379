#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class vqJson;

namespace vqLiveVideoV2 {

// Bounded reads of the lesson server's JSON shared by the lesson records.
// Text, or a number written as decimal text (ids come both ways); anything else is empty.
std::string LiveString(vqJson* json, const char* key);
// A time the server writes as a 32-bit integer, sign-extended.
int64_t LiveTime32(vqJson* json, const char* key);
// A port: 0 when outside 0..65535.
int32_t LivePort(vqJson* json, const char* key);
// Integer and text arrays; entries of another type are skipped.
std::vector<int32_t> LiveIntList(vqJson* json, const char* key);
std::vector<std::string> LiveStringList(vqJson* json, const char* key);
// The objects of an array, in order; an absent or non-array member gives none.
std::vector<vqJson*> LiveObjects(vqJson* json, const char* key);
// The receiver range of a lesson reply as the records keep it: {"rec_range":[...]}, empty without the array.
std::string LiveRangeText(vqJson* json);
// The {"unique","name"} entries of a courseware text {"attach":[...]}; none for a text that does not parse
// or is larger than 1 MB.
std::vector<std::pair<std::string, std::string>> LiveAttachmentEntries(const std::string& text);
// The options of a "getfilterkey" payload's "v1" by filter type and key, at most 500 a type, texts of at
// most 256 bytes.
void ReadLiveFilterTexts(vqJson* payload, std::map<int32_t, std::map<int32_t, std::string>>* texts);
// The user's rights of a "getfilterkey" payload's "v2"; false, and nothing changed, without one.
bool ReadLiveRights(vqJson* payload, bool* super, bool* newLive, bool* newMeeting, bool* black);
// The introductions (types 2 or 6, and 3) and courseware entries (types 4 or 7) of a detail's "att_tag".
void ReadLiveAttTags(vqJson* json, std::string* detail, std::string* teacherDetail,
                     std::vector<std::pair<std::string, std::string>>* attach);
// An integer array member; an empty list is written as [].
void SetLiveIntArray(vqJson* json, const char* key, const std::vector<int32_t>& values);

}  // namespace vqLiveVideoV2
