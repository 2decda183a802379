#pragma once

#include <string>

namespace os {
class DynamicLibrary;
}

namespace vendor::topicreader {

// The reader library's event handler: (type, count, text), on the library's own thread.
using EventHandler = void (*)(int type, int count, const char* text);

// The thirteen entry points of the reader libraries ("libTopicReader.so", "libTopicReaderV2.so"). Counts
// and handles above 0 mean success. Real readers need the maker's Linux build of the library.
struct TopicReaderApi {
    int (*TPEDU_Init)() = nullptr;
    int (*TPEDU_Release)() = nullptr;
    // Writes the device paths, separated by ";", into the buffer; answers how many.
    int (*TPEDU_EnumDevices)(char* buffer, int size) = nullptr;
    int (*TPEDU_OpenDevice)(const char* path) = nullptr;
    int (*TPEDU_CloseDevice)(int handle) = nullptr;
    int (*TPEDU_SetCallbackAddr)(EventHandler handler) = nullptr;
    int (*TPEDU_Start)(int handle) = nullptr;
    int (*TPEDU_Stop)(int handle) = nullptr;
    int (*TPEDU_QueryReaderID)(int handle, unsigned* id, int timeoutMs) = nullptr;
    int (*TPEDU_EnableWhitelist)(int handle, int enable, int timeoutMs) = nullptr;
    // Card ids, each followed by ";".
    int (*TPEDU_AddtoWhitelist)(int handle, const char* cards, int timeoutMs) = nullptr;
    // Null cards: every card.
    int (*TPEDU_RemovefromWhitelist)(int handle, const char* cards, int timeoutMs) = nullptr;
    int (*TPEDU_SetWorkMode)(int handle, int mode, const char* text, int timeoutMs) = nullptr;

    // False (error set) when any entry point is missing.
    bool Bind(const os::DynamicLibrary& library, std::string* error);
};

}  // namespace vendor::topicreader
