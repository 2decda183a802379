#pragma once

#include "runtime/vqSessionInfoServices.h"

#include <vector>

// The school's job titles as the title screens list them: in the definition's order, each id once, the
// names cut to what a row can show.
namespace vqOrgTitles {

std::vector<vqSessionDepartmentRole> Listed();

}  // namespace vqOrgTitles
