/*
 * Checks the length first, then each byte.
 */
#include "features/homework/record/vqHomeworkLinkId.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

constexpr size_t kMaxLinkIdBytes = 64;

}  // namespace

bool IsLinkHomeworkId(const std::string& id) {
    if (id.empty() || id.size() > kMaxLinkIdBytes)
        return false;
    // The unsigned char parameter matters: isalnum is undefined for negative char values.
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}
