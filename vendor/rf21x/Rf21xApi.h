#pragma once

#include <string>

namespace os {
class DynamicLibrary;
}

namespace vendor::rf21x {

// The calls of the RF keypad receivers' library ("librf21x-api.so") the driver makes. Handles are the
// library's own; non-zero results mean success. Real receivers need the maker's Linux build of the library.
struct Rf21xApi {
    // Writes the index-th receiver's serial number into the buffer.
    int (*rf21x_getHidSerialNumber)(int index, char* buffer, int size) = nullptr;
    int (*rf21x_getHidTempPath)(int index, char* buffer, int size) = nullptr;
    void* (*rf21x_createDevice)(int kind) = nullptr;
    int (*rf21x_destoryDevice)(void* device) = nullptr;
    int (*rf21x_open)(void* device, const char* url, int mode, int keypadCount) = nullptr;
    int (*rf21x_close)(void* device) = nullptr;
    void* (*rf21x_createMessageBuffer)() = nullptr;
    int (*rf21x_destoryMessageBuffer)(void* buffer) = nullptr;
    int (*rf21x_startQuiz)(void* device, int quizType, int first, int last, int options) = nullptr;
    int (*rf21x_stopQuiz)(void* device) = nullptr;
    // Zero when the receiver's cable is gone.
    int (*rf21x_checkHidCable)(const char* path) = nullptr;
    // Reads the next keypad message into the buffer; zero when none waits.
    int (*rf21x_getMessage)(void* device, void* buffer) = nullptr;
    int (*rf21x_getMessageType)(void* buffer) = nullptr;
    int (*rf21x_getKeypadId)(void* buffer) = nullptr;
    const char* (*rf21x_getData)(void* buffer) = nullptr;
    int (*rf21x_setKeypadId)(void* device, int keypadId) = nullptr;

    // False (error set) when any call is missing.
    bool Bind(const os::DynamicLibrary& library, std::string* error);
};

}  // namespace vendor::rf21x
