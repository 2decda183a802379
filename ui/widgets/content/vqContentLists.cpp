/*
 * Shared steps for controls that keep their content as an array of records: writing it to JSON,
 * searching it by path and queuing its files for upload. The functions keep no state; what differs
 * between controls comes in through callbacks. A null array counts as an empty one.
 */
#include "ui/widgets/content/vqContentLists.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <strings.h>

bool WriteContentList(CLCBase* control, vqJson* json, const char* key, cocos2d::CCArray* records,
                      const char* list, const std::function<void(vqJson* target)>& fields,
                      const std::function<void(cocos2d::CCObject* record, vqJson* entry)>& entry) {
    // With a null key the fields go straight into json.
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    if (!records || records->count() == 0)
        return true;
    // The qualified name bypasses virtual dispatch, so a subclass's own SaveToJson can call this
    // function without being entered again.
    control->CLCBase::SaveToJson(target, nullptr);
    if (fields)
        fields(target);
    for (unsigned i = 0; i < records->count(); ++i) {
        auto* written = new vqJson();
        entry(records->objectAtIndex(i), written);
        target->appendObjectToArray(list, written, true);
    }
    return true;
}

int FindDocumentEntry(cocos2d::CCArray* documents, const std::string& path) {
    for (unsigned i = 0; documents && i < documents->count(); ++i) {
        auto* document = static_cast<CDocInfo*>(documents->objectAtIndex(i));
        // The first match wins when paths differ only in case.
        if (::strcasecmp(document->path.c_str(), path.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool AddDocumentUploads(CLCBase* control, cocos2d::CCArray* documents, cocos2d::CCObject* batch,
                        const std::function<void(CDocInfo* document, int* width, int* height)>& size) {
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    for (unsigned i = 0; documents && i < documents->count(); ++i) {
        auto* document = static_cast<CDocInfo*>(documents->objectAtIndex(i));
        if (document->flag != 1)
            continue;
        // Reset for each document, so one the callback leaves untouched is sent as 0 x 0.
        int width = 0;
        int height = 0;
        if (size)
            size(document, &width, &height);
        // Stops at the first refusal; documents accepted before it have already been added.
        if (!uploads.AddFile(batch, document->path, control->GetSceneUploadValueA(),
                             control->GetSceneUploadValueB(), width, height))
            return false;
    }
    return true;
}
