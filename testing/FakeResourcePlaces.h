#pragma once

#include "runtime/vqResourcePlaceServices.h"
#include "testing/ScopedService.h"

#include <set>
#include <string>

namespace vqtest {

// Where downloads are fetched from and kept, as the test says: a reference is fetched from urlBase followed
// by the reference and kept under cacheDir by its file name (each part only when set; a reference listed in
// notCached has no copy). Files kept for uploading are under uploadDir by their file name, when it is set.
// Download threads ask it too, so it keeps nothing of what was asked.
class FakeResourcePlaces : public vqResourcePlaceServices {
public:
    bool LocateDownload(const std::string& reference, const std::string& /*folder*/, int /*sizeLevel*/,
                        vqDownloadPlace* place) override {
        if (!urlBase.empty())
            place->url = urlBase + reference;
        if (!cacheDir.empty() && !notCached.count(reference))
            place->localPath = cacheDir + "/" + reference.substr(reference.find_last_of('/') + 1);
        return true;
    }
    bool LocateUpload(const std::string& reference, const std::string& /*typeOverride*/, int /*sizeLevel*/,
                      vqUploadPlace* place) override {
        if (uploadDir.empty())
            return false;
        place->localPath = uploadDir + "/" + reference.substr(reference.find_last_of('/') + 1);
        return true;
    }

    std::string urlBase;
    std::string cacheDir;
    std::string uploadDir;
    std::set<std::string> notCached;

private:
    ScopedService<vqResourcePlaceServices> registration_{this};
};

}  // namespace vqtest
