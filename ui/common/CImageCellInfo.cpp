#include "ui/common/CImageCellInfo.h"

#include <strings.h>

CImageCellInfo* CImageCellInfo::create() {
    auto* cell = new CImageCellInfo();
    cell->autorelease();
    return cell;
}

bool CImageCellInfo::IsSamePicture(const CImageCellInfo& other) const {
    return IsSamePicture(other.path, other.remote);
}

bool CImageCellInfo::IsSamePicture(const std::string& name, bool isRemote) const {
    if (remote != isRemote)
        return false;
    return remote ? strcasecmp(path.c_str(), name.c_str()) == 0 : path == name;
}
