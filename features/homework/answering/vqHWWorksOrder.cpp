#include "features/homework/answering/vqHWWorksOrder.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cstdint>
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

// Initials of up to eight bytes each packed into one word, first byte highest: words then order as the
// texts do byte by byte (no initial is a NUL byte, so a text that is the start of another comes first).
// False when some text does not fit.
bool PackInitials(const std::vector<std::string>& initials, std::vector<uint64_t>* words) {
    words->reserve(initials.size());
    for (const std::string& text : initials) {
        if (text.size() > sizeof(uint64_t))
            return false;
        uint64_t word = 0;
        for (size_t i = 0; i < sizeof(uint64_t); ++i) {
            const auto byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
            if (i < text.size() && byte == 0)
                return false;
            word = word << 8 | byte;
        }
        words->push_back(word);
    }
    return true;
}

// By the names' initials, compared as one word each where every name's initials fit one.
std::vector<size_t> OrderByName(const std::vector<vqHWWorksOrder::Work>& works, bool ascending) {
    std::vector<std::string> initials;
    initials.reserve(works.size());
    for (const vqHWWorksOrder::Work& work : works)
        initials.push_back(vqHWWorksOrder::InitialsOf(work.uid));
    std::vector<uint64_t> words;
    return PackInitials(initials, &words) ? StableOrder(words, ascending) : StableOrder(initials, ascending);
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
            return OrderByName(works, ascending);
        default:
            return OrderBy<int64_t>(works, ascending, [](const Work& work) { return work.submitTime; });
    }
}
