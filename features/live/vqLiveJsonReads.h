#pragma once

#include <cstdint>
#include <string>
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

}  // namespace vqLiveVideoV2
