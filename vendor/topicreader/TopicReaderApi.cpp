#include "vendor/topicreader/TopicReaderApi.h"

#include "os/DynamicLibrary.h"

namespace vendor::topicreader {

namespace {

template <typename Function>
bool BindOne(const os::DynamicLibrary& library, const char* name, Function** out, std::string* error) {
    *out = library.function<Function>(name, error);
    return *out != nullptr;
}

}  // namespace

bool TopicReaderApi::Bind(const os::DynamicLibrary& library, std::string* error) {
    return BindOne(library, "TPEDU_Init", &TPEDU_Init, error) &&
           BindOne(library, "TPEDU_Release", &TPEDU_Release, error) &&
           BindOne(library, "TPEDU_EnumDevices", &TPEDU_EnumDevices, error) &&
           BindOne(library, "TPEDU_OpenDevice", &TPEDU_OpenDevice, error) &&
           BindOne(library, "TPEDU_CloseDevice", &TPEDU_CloseDevice, error) &&
           BindOne(library, "TPEDU_SetCallbackAddr", &TPEDU_SetCallbackAddr, error) &&
           BindOne(library, "TPEDU_Start", &TPEDU_Start, error) &&
           BindOne(library, "TPEDU_Stop", &TPEDU_Stop, error) &&
           BindOne(library, "TPEDU_QueryReaderID", &TPEDU_QueryReaderID, error) &&
           BindOne(library, "TPEDU_EnableWhitelist", &TPEDU_EnableWhitelist, error) &&
           BindOne(library, "TPEDU_AddtoWhitelist", &TPEDU_AddtoWhitelist, error) &&
           BindOne(library, "TPEDU_RemovefromWhitelist", &TPEDU_RemovefromWhitelist, error) &&
           BindOne(library, "TPEDU_SetWorkMode", &TPEDU_SetWorkMode, error);
}

}  // namespace vendor::topicreader
