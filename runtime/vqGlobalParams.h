#pragma once

#include <cstdint>

// The process-wide parameter table through which screens hand values to the screens they open (scene
// creation takes no arguments). Names compare case-sensitively and occur once; the table never owns the
// values. UI thread only.

// A null value removes the name. False only when no record can be made.
bool SetGlobalParam(const char* name, void* value);
// Null for an absent name.
void* GetGlobalParam(const char* name);
bool RemoveGlobalParam(const char* name);
// A small number kept as the value itself.
inline void* GlobalParamInt(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
