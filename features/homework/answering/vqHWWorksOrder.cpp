#include "features/homework/answering/vqHWWorksOrder.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <numeric>

namespace {

// The works' indices ordered by keys[index], equal keys in arrival order in either direction.
template <typename Key>
std::vector<size_t> StableOrder(const std::vector<Key>& keys, bool ascending) {
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&keys](size_t a, size_t b) { return keys[b] < keys[a]; });
    return order;
}

// Each work's key, taken once and laid out side by side for the comparisons.
template <typename Key, typename Take>
std::vector<size_t> OrderBy(const std::vector<vqHWWorksOrder::Work>& works, bool ascending, Take take) {
    std::vector<Key> keys;
    keys.reserve(works.size());
    for (const vqHWWorksOrder::Work& work : works)
        keys.push_back(take(work));
    return StableOrder(keys, ascending);
}

}  // namespace

std::string vqHWWorksOrder::InitialsOf(int uid) {
    return GetPinyinInitialsUtf8(GetNameServices().GetDisplayName(uid, false, true, nullptr), '#');
}

std::vector<size_t> vqHWWorksOrder::Sort(const std::vector<Work>& works, int key, bool ascending) {
    switch (key) {
        case kPercent:
            return OrderBy<float>(works, ascending, [](const Work& work) { return work.percent; });
        case kName:
            return OrderBy<std::string>(works, ascending,
                                        [](const Work& work) { return InitialsOf(work.uid); });
        default:
            return OrderBy<int64_t>(works, ascending, [](const Work& work) { return work.submitTime; });
    }
}
