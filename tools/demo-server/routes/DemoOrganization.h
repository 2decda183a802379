#pragma once

#include <cstdint>
#include <string>

namespace demo {

class DemoDatabase;

// A school's organisation definition as the platform hands it out ("organ_define"): the job titles, the
// staff count and the department tree under the school, each department with its member count,
// administrator and chat group. Empty when the school has no departments.
std::string DemoOrganDefine(DemoDatabase& db, int64_t schoolId);

}  // namespace demo
