/*
 * Reads one question's statistics and its topic from a JSON item into a reference-counted record.
 * The numbers are read first, then the topic is made from the item type and loads itself from the
 * same item. The record owns one reference to the topic until it is destroyed.
 */
#include "features/homework/wrongbook/vqWrongObject.h"

#include "base/vqJson.h"
#include "engine/core/ccMacros.h"
#include "features/homework/topics/vqTopicObject.h"

#include <cstdint>

namespace {

// Counts below 0 are no counts.
int CountOf(vqJson* item, const char* key) {
    const int value = item->getInt(key, 0);
    return value > 0 ? value : 0;
}

}  // namespace

vqWrongObject* vqWrongObject::create(vqJson* item) {
    auto* record = new vqWrongObject();
    // Autoreleasing at once lets the early returns below simply leave; a rejected record is freed
    // by the pool.
    record->autorelease();
    if (!item)
        return record;
    record->cntPub = item->getInt("cnt_pub", 0);
    record->cntSub = item->getInt("cnt_sub", 0);
    record->cntRight = CountOf(item, "cnt_right");
    record->cntWrong = CountOf(item, "cnt_wrong");
    record->course = item->getInt("course", 0);
    record->bookVersion = item->getInt("book_version", 0);
    record->nodeVol = item->getInt("node_vol", 0);
    record->nodeUnit = item->getInt("node_unit", 0);
    record->nodeSection = item->getInt("node_section", 0);
    vqTopicObject* topic = vqTopicObject::Create(item->getInt("item_type", 0));
    // A question that does not read is left out like an unknown kind.
    if (!topic || !topic->LoadFromJson(item))
        return nullptr;
    // Balanced by the release in the destructor.
    topic->retain();
    record->topic = topic;
    return record;
}

vqWrongObject::~vqWrongObject() {
    CC_SAFE_RELEASE(topic);
}

double vqWrongObject::CorrectRate() const {
    // Added in 64 bits so two large counts cannot overflow. With 3 right and 1 wrong the rate is
    // 75.
    const int64_t answers = static_cast<int64_t>(cntRight) + cntWrong;
    return answers > 0 ? static_cast<double>(cntRight) * 100.0 / static_cast<double>(answers) : 0.0;
}
