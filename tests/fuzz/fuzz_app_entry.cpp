// App entries come from the server's app list: whatever an entry holds, the record either rejects it or
// ends up with a launch URI, and a package name that stays inside the package folder.
#include "app/shell/CAppInfo.h"
#include "base/vqJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vqJson entry;
    if (!entry.parse(text.c_str())) {
        // Plain text is tried as the launch URI of an otherwise good entry.
        entry.setInt("app_id", 1166);
        entry.setString("app_name", "app");
        entry.setStdString("uri", text.substr(0, text.find('\0')));
    }
    vqAppRecordEnv env;
    env.scheme = "vqstudent";
    env.packageId = "dar.od.vqshell.student";
    auto* info = new CAppInfo();
    if (info->ParseJson(&entry, env)) {
        if (info->GetRawLaunchURI().empty())
            std::abort();
        const std::string resource = info->GetPackageResName();
        if (resource.find("..") != std::string::npos || resource.find("//") != std::string::npos)
            std::abort();
        (void)info->GetLaunchURI(vqAppIdentity{1, "token", 3, "device", "name", "nick"});
        (void)info->GetBlockedReason();
    }
    info->release();
    return 0;
}
