/*
 * Takes a picture's path, compared without regard to case, as its identity. One function looks a
 * path up, one brings the list in line with what an image viewer still holds, and one hands the
 * entries to the upload service in list order. Nothing is kept between calls, and a null list
 * counts as empty.
 */
#include "ui/widgets/content/vqImageEntries.h"

#include "engine/core/CCArray.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <strings.h>

#include <algorithm>

namespace {

CImageRscInfo* EntryAt(cocos2d::CCArray* entries, unsigned index) {
    return static_cast<CImageRscInfo*>(entries->objectAtIndex(index));
}

}  // namespace

int FindImageEntry(cocos2d::CCArray* entries, const std::string& path) {
    for (unsigned i = 0; entries && i < entries->count(); ++i) {
        if (::strcasecmp(EntryAt(entries, i)->rsc.c_str(), path.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool DropImagesLeftOutOfViewer(cocos2d::CCArray* entries, vqImageViewerTool* viewer,
                               const std::function<void(CImageRscInfo*)>& removed) {
    if (!entries || !viewer)
        return false;
    const auto& shown = viewer->GetImages();
    bool dropped = false;
    // Backwards, because a removal shifts only the entries behind it, which are already checked.
    // With three entries i runs 2, 1, 0; with none the body is never entered.
    for (unsigned i = entries->count(); i-- > 0;) {
        CImageRscInfo* entry = EntryAt(entries, i);
        const bool kept = std::any_of(shown.begin(), shown.end(), [entry](const CImageCellInfo* cell) {
            return ::strcasecmp(cell->path.c_str(), entry->rsc.c_str()) == 0;
        });
        if (kept)
            continue;
        // The callback must leave the list as it is, since i is used for the removal right after
        // it.
        if (removed)
            removed(entry);
        entries->removeObjectAtIndex(i);
        dropped = true;
    }
    return dropped;
}

void AddImageUploads(CLCBase* control, cocos2d::CCArray* entries, cocos2d::CCObject* batch) {
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    for (unsigned i = 0; entries && i < entries->count(); ++i) {
        CImageRscInfo* entry = EntryAt(entries, i);
        uploads.AddFile(batch, entry->rsc, control->GetSceneUploadValueA(), control->GetSceneUploadValueB(),
                        entry->width, entry->height);
    }
}
