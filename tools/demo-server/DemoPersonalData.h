#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

namespace demo {

// Who may see a user's personal data (phone, card, face picture): the user, the user's parents, the teachers
// of a pupil's class and the class boards of the user's school.
class DemoPersonalData {
public:
    static bool MaySee(DemoDatabase& db, int64_t caller, int64_t subject);
    // A login name with its middle hidden, as the registration screens show one that is not the caller's own.
    static std::string MaskedLoginName(const std::string& name);
};

}  // namespace demo
