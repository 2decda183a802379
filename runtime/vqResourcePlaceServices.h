#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// Where a resource reference is fetched from and where its copy is kept.
struct vqDownloadPlace {
    std::string url;         // the address to fetch; empty when the reference names no server
    std::string remotePath;  // the path on that server
    std::string type;        // the reference's type word ("userlogo", "image", ...)
    std::string localPath;   // the cached copy at the asked size level; empty when refused
};

// Where one size level of an upload's resource lies and is stored.
struct vqUploadPlace {
    std::string type;  // the reference's type word ("image", "video", "userlogo", ...)
    std::string bucket;
    std::string key;        // the object key; empty when the reference names none
    std::string localPath;  // the file the reference names
    std::string cachePath;  // the cached copy at the asked size level
};

// Where the application object keeps the resources a reference names: the server to fetch from, the
// object-storage place to upload to and the cached copies. Nothing is located until a provider is registered.
class vqResourcePlaceServices {
public:
    static constexpr const char* kServiceName = "vqResourcePlaceServices";
    virtual ~vqResourcePlaceServices() = default;

    // A reference from outside (a local path in it is never taken), its cache folder (may be empty) and
    // size level (0 the full size). False when the reference is refused.
    virtual bool LocateDownload(const std::string& /*reference*/, const std::string& /*folder*/,
                                int /*sizeLevel*/, vqDownloadPlace* /*place*/) {
        return false;
    }
    // A program reference (a local path is taken) with its type replaced when typeOverride is given.
    virtual bool LocateUpload(const std::string& /*reference*/, const std::string& /*typeOverride*/,
                              int /*sizeLevel*/, vqUploadPlace* /*place*/) {
        return false;
    }
};

inline vqResourcePlaceServices& GetResourcePlaceServices() {
    return vqServiceSlot<vqResourcePlaceServices>::get();
}
