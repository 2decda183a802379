/*
 * Looks up where a resource's download is kept on disk and hands an existing file to the
 * platform's document opener, showing a toast only when that step is refused.
 */
#include "runtime/vqOpenResourceFile.h"

#include "base/vqFileSystem.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqResourcePlaceServices.h"

#include <string>

bool OpenResourceFile(const char* referenceText) {
    vqDownloadPlace place;
    if (!referenceText ||
        !GetResourcePlaceServices().LocateDownload(referenceText, std::string(), 0, &place) ||
        place.localPath.empty() || !vq_file_exists(place.localPath.c_str()))
        return true;
    // The type test comes first, so a file of another type never reaches the opener and ends in
    // the same toast as a failed opening.
    if (CDownloadDocs::IsOpenableType(place.localPath) &&
        GetPlatformInterface().OpenDocument(place.localPath))
        return true;
    GetDialogServices().ShowAutoClearToast("@doc_open_fail", 0, 2.0f, cocos2d::ccc3(255, 255, 255),
                                           cocos2d::ccc3(0, 0, 0));
    return false;
}
