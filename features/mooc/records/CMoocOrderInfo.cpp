/*
 * Reads one order from JSON into plain fields, cutting long texts and turning unusable numbers
 * into 0, so that the id alone decides whether the order is accepted.
 */
#include "features/mooc/records/CMoocOrderInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <algorithm>
#include <climits>

namespace {

constexpr size_t kMaxText = 1024;

// An id or amount of the reply: out-of-range values read as 0 rather than wrapping.
int NonNegative(vqJson* json, const char* key) {
    const int64_t value = json->getInt64(key, 0);
    // INT_MAX itself is kept, while INT_MAX + 1 and -5 both give 0.
    return value > 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

std::string Text(vqJson* json, const char* key) {
    const std::string text = json->getString(key, "");
    return text.substr(0, kMaxText);
}

}  // namespace

CMoocOrderInfo* CMoocOrderInfo::create() {
    auto* order = new CMoocOrderInfo();
    order->autorelease();
    return order;
}

bool CMoocOrderInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    id = NonNegative(json, "_id");
    // An order without a usable id is refused before the other fields are touched; id itself is
    // then 0.
    if (id == 0)
        return false;
    const int64_t seconds = json->getInt64("in_time", 0);
    // A missing, zero or negative time stays 0 and is not shifted, so 0 can be read as no time.
    time = seconds > 0 ? vq_sub_local_offset(seconds) : 0;
    title = Text(json, "title");
    orderNo = Text(json, "order_no");
    buyer = NonNegative(json, "user_id");
    price = NonNegative(json, "price");
    province = NonNegative(json, "province");
    city = NonNegative(json, "city");
    county = NonNegative(json, "county");
    school = NonNegative(json, "school");
    classId = NonNegative(json, "class");
    return true;
}
