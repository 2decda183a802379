#include "features/homework/answering/vqHWWorksOrder.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <numeric>

std::string vqHWWorksOrder::InitialsOf(int uid) {
    bool stale = false;
    return GetPinyinInitialsUtf8(GetNameServices().GetDisplayName(uid, false, true, &stale), '#');
}

std::vector<size_t> vqHWWorksOrder::Sort(std::vector<Work>& works, int key, bool ascending) {
    if (key == kName) {
        for (Work& work : works)
            work.initials = InitialsOf(work.uid);
    }
    // Negative, zero or positive as a comes before, with or after b ascending.
    const auto compare = [&works, key](size_t a, size_t b) -> int {
        const Work& x = works[a];
        const Work& y = works[b];
        switch (key) {
            case kPercent:
                return x.percent < y.percent ? -1 : x.percent > y.percent ? 1 : 0;
            case kName:
                return x.initials.compare(y.initials);
            default:
                return x.submitTime < y.submitTime ? -1 : x.submitTime > y.submitTime ? 1 : 0;
        }
    };
    std::vector<size_t> order(works.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int d = compare(a, b);
        return ascending ? d < 0 : d > 0;
    });
    return order;
}
