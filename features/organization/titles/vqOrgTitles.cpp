#include "features/organization/titles/vqOrgTitles.h"

#include "base/vqText.h"

#include <set>

namespace {

// A title name longer than this says nothing more in a row.
constexpr size_t kShownNameBytes = 200;

}  // namespace

namespace vqOrgTitles {

std::vector<vqSessionDepartmentRole> Listed() {
    std::vector<vqSessionDepartmentRole> listed;
    std::set<int> seen;
    for (vqSessionDepartmentRole& title : GetSessionInfoServices().GetDepartmentRoles()) {
        if (!seen.insert(title.id).second)
            continue;
        title.name = vq_utf8_cut_bytes(title.name, kShownNameBytes);
        listed.push_back(std::move(title));
    }
    return listed;
}

}  // namespace vqOrgTitles
