#pragma once

#include <cstdint>
#include <string>

// Pieces of the library's connection log lines.
namespace vqSyncLogTime {
// The local date and time as "YYYY-MM-DD hh:mm:ss"; empty when the local time is unknown.
std::string now();
// The low 32 bits of an object's address, as the lines print it.
inline unsigned objectId(const void* object) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object));
}
}  // namespace vqSyncLogTime
