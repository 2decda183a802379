// App entries come from the server's app list: whatever an entry holds, the record either rejects it or
// ends up with a launch URI, and a package name that stays inside the package folder.
#include "app/public/CAppInfo.h"
#include "base/vqJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// "reactapp:<path>/<digest>.dat", or "": no segment of the path may be empty, "." or "..", which is what
// would leave the package folder; dots inside a name ("-....ZZZZ") are a plain name.
bool staysInside(const std::string& resource) {
    const std::string kScheme = "reactapp:";
    if (resource.empty())
        return true;
    if (resource.rfind(kScheme, 0) != 0)
        return false;
    const std::string path = resource.substr(kScheme.size());
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

}  // namespace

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
        if (!staysInside(info->GetPackageResName()))
            std::abort();
        (void)info->GetLaunchURI(vqAppIdentity{1, "token", 3, "device", "name", "nick"});
        (void)info->GetBlockedReason();
    }
    info->release();
    return 0;
}
