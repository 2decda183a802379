/*
 * Holds the table of entry kinds that can be added, looks them up by type, and checks typed ids.
 */
#include "features/scores/demo/vqDemoKinds.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr int kClass = 6;

constexpr vqDemoKind kKinds[] = {
    {20, "@demo_homework", "@demo_homework_id", vqDemoKinds::kPersonal},
    {21, "@demo_classspace", "@demo_classspace_id", kClass},
    {22, "@demo_campaign", "@demo_campaign_id", 0},
    {23, "@demo_usercampaign", "@demo_homework_id", vqDemoKinds::kPersonal},
    {24, "@demo_scorequery", "@demo_classspace_id", kClass},
    {25, "@demo_xyfc", "@demo_xyfc_id", 0},
    {26, "@demo_blog", "@demo_id", 0},
    {27, "@demo_artshow", "@demo_userid", vqDemoKinds::kPersonal},
};

}  // namespace

std::span<const vqDemoKind> vqDemoKinds::All() {
    return kKinds;
}

const vqDemoKind* vqDemoKinds::Find(int type) {
    for (const vqDemoKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

bool vqDemoKinds::HasRangeChoice(int type) {
    const vqDemoKind* kind = Find(type);
    // An unknown type offers no choice, just like a kind whose level is fixed.
    return kind && kind->fixedRange == 0;
}

bool vqDemoKinds::ParseId(const std::string& text, int* id) {
    // The link names what the id says, so nothing but a plain positive number is taken.
    if (text.empty() || text.size() > 10)
        return false;
    // At most ten digits reach the loop, so 64 bits cannot overflow. "2147483648" is therefore
    // computed correctly and then refused by kMaxId, while "007" gives 7. The caller's id is
    // written only on success.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxId)
        return false;
    *id = static_cast<int>(value);
    return true;
}
