#pragma once

#include "ui/widgets/base/vqClassToolServices.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vqLiveVideoV2 {

// The receiver range of a lesson as its record keeps it: {"rec_range":[{"rec_type","rec_list"},...]}
// with areas (100), schools (4), classes and groups (2) and users (1). A text that does not parse, and
// types the client does not know, read as nothing.
GroupSelectorRange ReadLiveScope(const std::string& scope);
// In the order 100, 4, 2, 1, leaving out empty lists; empty when the whole range is.
std::string WriteLiveScope(const GroupSelectorRange& range);
// The texts the table holds for the ids, in their order, joined by ", "; ids it lacks are left out.
std::string LiveIdNames(const std::vector<int32_t>& ids, const std::map<int32_t, std::string>& texts);

}  // namespace vqLiveVideoV2
