#include "vendor/rf21x/Rf21xApi.h"

#include "os/DynamicLibrary.h"

namespace vendor::rf21x {

namespace {

template <typename Function>
bool BindOne(const os::DynamicLibrary& library, const char* name, Function** out, std::string* error) {
    *out = library.function<Function>(name, error);
    return *out != nullptr;
}

}  // namespace

bool Rf21xApi::Bind(const os::DynamicLibrary& library, std::string* error) {
    return BindOne(library, "rf21x_getHidSerialNumber", &rf21x_getHidSerialNumber, error) &&
           BindOne(library, "rf21x_getHidTempPath", &rf21x_getHidTempPath, error) &&
           BindOne(library, "rf21x_createDevice", &rf21x_createDevice, error) &&
           BindOne(library, "rf21x_destoryDevice", &rf21x_destoryDevice, error) &&
           BindOne(library, "rf21x_open", &rf21x_open, error) &&
           BindOne(library, "rf21x_close", &rf21x_close, error) &&
           BindOne(library, "rf21x_createMessageBuffer", &rf21x_createMessageBuffer, error) &&
           BindOne(library, "rf21x_destoryMessageBuffer", &rf21x_destoryMessageBuffer, error) &&
           BindOne(library, "rf21x_startQuiz", &rf21x_startQuiz, error) &&
           BindOne(library, "rf21x_stopQuiz", &rf21x_stopQuiz, error) &&
           BindOne(library, "rf21x_checkHidCable", &rf21x_checkHidCable, error) &&
           BindOne(library, "rf21x_getMessage", &rf21x_getMessage, error) &&
           BindOne(library, "rf21x_getMessageType", &rf21x_getMessageType, error) &&
           BindOne(library, "rf21x_getKeypadId", &rf21x_getKeypadId, error) &&
           BindOne(library, "rf21x_getData", &rf21x_getData, error) &&
           BindOne(library, "rf21x_setKeypadId", &rf21x_setKeypadId, error);
}

}  // namespace vendor::rf21x
