/*
 * Makes a range record of a given kind and fills it from JSON, the kind choosing which keys are
 * read.
 */
#include "features/ebook/range/CBookRangeBase.h"

#include "base/vqJson.h"

namespace {

// Indexed by Kind, so the rows must keep its order: kVolume (2) reads "grade" and "grade_name".
// The range check in create keeps the index valid.
constexpr const char* kKeys[][2] = {
    {"stage_id", "stage_name"}, {"subject_id", "subject_name"}, {"grade", "grade_name"}};

}  // namespace

CBookRangeBase* CBookRangeBase::create(int kind) {
    if (kind < kStage || kind > kVolume)
        return nullptr;
    auto* record = new CBookRangeBase(kind);
    record->autorelease();
    return record;
}

bool CBookRangeBase::ParseJson(vqJson& json) {
    id = json.getInt(kKeys[kind][0], 0);
    name = json.getString(kKeys[kind][1], "");
    count = json.getInt("cnt", 0);
    return id != 0 && !name.empty();
}
