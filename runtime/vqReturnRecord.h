#pragma once

#include <string>

// A result the platform, a worker or a launched program handed back to the UI thread, as screens read
// it: kind, request id, status, an extra value and the data (hasData false when it came without any).
struct vqReturnRecord {
    int type = 0;
    int id = 0;
    int code = 0;
    int value = 0;
    bool hasData = false;
    std::string data;
    // The data as a C string (it may hold zero bytes of its own); null when there is none.
    const char* text() const { return hasData ? data.c_str() : nullptr; }
};
