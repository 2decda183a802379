#pragma once

#include <cstdint>
#include <string>

namespace vendor::pen {

// What a pen device reports, called on the pen library's threads. Every event carries the device's
// time stamp, the pen's serial and the device's event type.
struct Callbacks {
    void* user = nullptr;
    void (*point)(void* user, int64_t time, const char* penSerial, int type, const char* pageSerial, int x, int y,
                  int force) = nullptr;
    void (*penEvent0)(void* user, int64_t time, const char* penSerial, int type) = nullptr;
    void (*penEvent1)(void* user, int64_t time, const char* penSerial, int type) = nullptr;
    void (*page)(void* user, int64_t time, const char* penSerial, int type, const char* pageSerial) = nullptr;
    void (*penEvent5)(void* user, int64_t time, const char* penSerial, int type) = nullptr;
    void (*penEvent4)(void* user, int64_t time, const char* penSerial, int type) = nullptr;
    void (*battery)(void* user, int64_t time, const char* penSerial, int type, int capacity) = nullptr;
    void (*storage)(void* user, int64_t time, const char* penSerial, int type, int fillLevel) = nullptr;
    void (*deviceInfo)(void* user, int64_t time, const char* penSerial, int type, const char* name,
                       const char* address, const char* software, const char* hardware, int productId,
                       int vendorId) = nullptr;
};

// The calls of the pen library "TStudyDigitalPen", by name.
struct Calls {
    // A device from the page's opening data, passed through unchanged; null on failure.
    void* (*CreateDevice)(const void* data, int length) = nullptr;
    // Takes the address of the pointer, which it clears.
    void (*ReleaseDevice)(void** device) = nullptr;
    int (*QueryDevice)(void* device) = nullptr;
    void (*PrepareRelease)(void* device) = nullptr;
    void (*SetCallbacks)(void* device, const Callbacks* callbacks) = nullptr;
    void (*CommandA)(void* device, const char* penSerial) = nullptr;
    void (*CommandB)(void* device, const char* penSerial) = nullptr;
    void (*CommandC)(void* device, const char* penSerial) = nullptr;
    void (*CommandD)(void* device, const char* penSerial) = nullptr;
};

// Binds "libTStudyDigitalPen.so" when a vendor build is installed, else the built-in simulator; once.
// Real pens need the vendor's library.
const Calls& Load();

}  // namespace vendor::pen
