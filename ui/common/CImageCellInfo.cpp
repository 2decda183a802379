#include "ui/common/CImageCellInfo.h"

CImageCellInfo* CImageCellInfo::create() {
    auto* cell = new CImageCellInfo();
    cell->autorelease();
    return cell;
}
