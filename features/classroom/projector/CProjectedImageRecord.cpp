/*
 * Turns a phone's image list into records, skipping each entry that fails a check while keeping
 * the rest.
 */
#include "features/classroom/projector/CProjectedImageRecord.h"

#include "app/public/CResourceRef.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"

#include <vector>

namespace {

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

CProjectedImageRecord* CProjectedImageRecord::create() {
    auto* record = new CProjectedImageRecord();
    record->autorelease();
    return record;
}

int CProjectedImageRecord::NormalAngle(int degrees) {
    // The remainder of a negative number is negative in C++, hence the added 360: -90 becomes 270.
    // The division then rounds down to a quarter turn, so 100 gives 90 and 359 gives 270.
    const int turned = ((degrees % 360) + 360) % 360;
    return turned / 90 * 90;
}

void CProjectedImageRecord::ReadList(vqJson& message, cocos2d::CCArray* out) {
    std::vector<vqJsonNode*>* list = message.getArray("list");
    // The limit counts accepted records, so refused entries don't use up places.
    for (size_t i = 0; list && i < list->size() && out->count() < kMaxRecords; ++i) {
        vqJson* item = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        CProjectedImageRecord* record = create();
        if (!item || !record->InitFromJson(item) || record->width <= 0 || record->height <= 0 ||
            record->width > kMaxSide || record->height > kMaxSide)
            continue;
        CResourceRef reference;
        if (!reference.Parse(record->rsc.c_str(), CResourceRef::Origin::Outside) || reference.IsEmpty())
            continue;
        // A link of another kind costs the record only its link; the photo itself stays in the
        // list.
        if (!isWebAddress(record->url))
            record->url.clear();
        record->angle = NormalAngle(item->getInt("angle", record->angle));
        out->addObject(record);
    }
}
