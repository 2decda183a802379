#pragma once

#include <string>

struct AVDictionary;

// Reads the selection keys the devices find in their parsed options (exact case).
namespace vqDeviceOptionValue {
bool has(const AVDictionary* options, const char* key);
// The key's integer value; fallback when absent. A text that is no integer counts as 0.
int integer(const AVDictionary* options, const char* key, int fallback);
std::string text(const AVDictionary* options, const char* key);
}  // namespace vqDeviceOptionValue
