#pragma once

#include <cstdint>

// The states of filters and of the show manager that owns their graph (opening and opened are the
// manager's alone). The numbers travel in events and logs.
enum vqMediaState : int32_t {
    kMediaNew = 0,
    kMediaFailed = 2,
    kMediaOpening = 3,
    kMediaOpened = 4,
    kMediaBuilding = 5,
    kMediaBuilt = 6,
    kMediaPausing = 7,
    kMediaPaused = 8,
    kMediaStarting = 9,
    kMediaRunning = 10,
    kMediaClosing = 11,
    kMediaClosed = 12,
};
