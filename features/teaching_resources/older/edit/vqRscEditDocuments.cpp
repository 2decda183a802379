#include "features/teaching_resources/older/edit/vqRscEditDocuments.h"

#include "engine/core/CCArray.h"
#include "ui/common/CDocInfo.h"

#include <strings.h>

void vqMarkDocumentsStored(cocos2d::CCArray* documents) {
    for (unsigned i = 0; documents && i < documents->count(); ++i)
        static_cast<CDocInfo*>(documents->objectAtIndex(i))->flag = 0;
}

void vqKeepOwnDocumentsFirst(cocos2d::CCArray* own, cocos2d::CCArray* documents, unsigned limit) {
    cocos2d::CCArray* imported = cocos2d::CCArray::createWithArray(documents);
    documents->removeAllObjects();
    for (unsigned i = 0; i < own->count() && documents->count() < limit; ++i)
        documents->addObject(own->objectAtIndex(i));
    for (unsigned i = 0; i < imported->count() && documents->count() < limit; ++i) {
        auto* document = static_cast<CDocInfo*>(imported->objectAtIndex(i));
        bool listed = false;
        for (unsigned j = 0; j < documents->count() && !listed; ++j)
            listed = strcasecmp(static_cast<CDocInfo*>(documents->objectAtIndex(j))->path.c_str(),
                                document->path.c_str()) == 0;
        if (!listed)
            documents->addObject(document);
    }
}
