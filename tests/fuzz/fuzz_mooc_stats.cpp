// Any text read as a statistics line, a class member, a member's lesson "attach" and a course order: lines
// and members are kept only with a positive id, counts and percents stay in range, and an attach gives
// exactly one percent from 0 to 100 per lesson.
#include "base/vqJson.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "features/mooc/records/CMoocStatRecInfo.h"
#include "features/mooc/records/CMoocStatUserInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lessons = size > 0 ? data[0] % 8 : 0;
    const std::vector<int> percents = CMoocStatUserInfo::ReadAttach(text, lessons);
    check(percents.size() == static_cast<size_t>(lessons));
    for (int percent : percents)
        check(percent >= 0 && percent <= 100);

    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    auto* line = new CMoocStatRecInfo();
    if (line->ParseJson(&json)) {
        check(line->flag > 0 && line->members >= 0 && line->progress >= 0);
        check(line->AverageProgress() >= 0 && line->AverageProgress() <= 100);
    }
    line->release();
    auto* member = new CMoocStatUserInfo();
    if (member->ParseJson(&json))
        check(member->userId > 0 && member->progress >= 0 && member->progress <= 100 &&
              member->attach.size() <= CMoocStatUserInfo::kMaxAttachBytes);
    member->release();
    auto* order = new CMoocOrderInfo();
    if (order->ParseJson(&json))
        check(order->id > 0 && order->price >= 0 && order->buyer >= 0);
    order->release();
    return 0;
}
