#include "features/teaching_resources/older/edit/vqRscEditDocuments.h"

#include "engine/core/CCArray.h"
#include "ui/common/CDocInfo.h"

void vqMarkDocumentsStored(cocos2d::CCArray* documents) {
    for (unsigned i = 0; documents && i < documents->count(); ++i)
        static_cast<CDocInfo*>(documents->objectAtIndex(i))->flag = 0;
}
