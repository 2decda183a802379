#include "vendor/sunvote/SunVoteApi.h"

#include "os/DynamicLibrary.h"

namespace vendor::sunvote {

namespace {

template <typename Function>
bool BindOne(const os::DynamicLibrary& library, const char* name, Function** out, std::string* error) {
    *out = library.function<Function>(name, error);
    return *out != nullptr;
}

}  // namespace

bool SunVoteApi::Bind(const os::DynamicLibrary& library, std::string* error) {
    return BindOne(library, "Connect", &Connect, error) &&
           BindOne(library, "Disconnect", &Disconnect, error) &&
           BindOne(library, "WriteHDParam", &WriteHDParam, error) &&
           BindOne(library, "ReadHDParam", &ReadHDParam, error) &&
           BindOne(library, "ReadHDParam2", &ReadHDParam2, error) &&
           BindOne(library, "VoteStart2", &VoteStart2, error) &&
           BindOne(library, "VoteStartExt", &VoteStartExt, error) &&
           BindOne(library, "VoteStop", &VoteStop, error) &&
           BindOne(library, "VoteStop2", &VoteStop2, error) &&
           BindOne(library, "SetConnectEventCallBack", &SetConnectEventCallBack, error) &&
           BindOne(library, "SetHDParamEventCallBack", &SetHDParamEventCallBack, error) &&
           BindOne(library, "WriteKeypadParam", &WriteKeypadParam, error) &&
           BindOne(library, "CheckBaseConnection", &CheckBaseConnection, error) &&
           BindOne(library, "SetVoteEventCallBack", &SetVoteEventCallBack, error) &&
           BindOne(library, "SetKeyEventCallBack", &SetKeyEventCallBack, error);
}

}  // namespace vendor::sunvote
