#pragma once

#include <cstdint>
#include <string>

// A decimal id from the random generator mixed with the current time: message and request ids.
std::string MakeRandomId();
// Milliseconds since 1970.
int64_t GetTimeMs();
// 16 hex digits from the current time in seconds and microseconds: the request id of remote calls.
std::string MakeTimeHexString();
// 32 hex digits, unique across calls and processes: unique file and request names.
std::string MakeRandomMd5Id();
