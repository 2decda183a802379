#include "ui/common/CImageRscInfo.h"

#include "engine/core/CCArray.h"

CImageRscInfo::~CImageRscInfo() {
    CC_SAFE_RELEASE(children);
}

bool CImageRscInfo::InitFromJson(vqJson* item) {
    if (!item)
        return false;
    rsc = item->getString("rsc", "");
    width = item->getInt("w", 0);
    height = item->getInt("h", 0);
    url = item->getString("url", "");
    vqJson* described = item->getObject("video", false);
    video.reset(described ? described->clone() : nullptr);
    // A picture without a positive size has no shape to lay out.
    return !rsc.empty() && width > 0 && height > 0;
}

bool CImageRscInfo::SaveToJson(vqJson* item, bool keepLocal) const {
    item->setStdString("rsc", rsc);
    item->setInt("w", width);
    item->setInt("h", height);
    if (!url.empty())
        item->setStdString("url", url);
    if (video) {
        vqJson* copy = video->clone();
        if (!keepLocal)
            copy->remove("local", true);
        item->setObject("video", copy, true);
    }
    return true;
}
