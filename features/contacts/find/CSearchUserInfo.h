#pragma once

#include "app/public/vqContactsServices.h"

#include <cstdint>
#include <string>

class vqJson;

// One user the platform search found.
struct CSearchUserInfo {
    int userId = 0;
    std::string name;
    std::string sign;
    // 1 male, 2 female, anything else unknown.
    int gender = 0;
    // Seconds since 1970.
    int birth = 0;

    // False for an element without a user id above 0.
    static bool FromJson(vqJson* object, CSearchUserInfo* out);
    // The row's line: name, gender word and age in whole 365-day years at now; no number for a birth of
    // 0 or after now.
    std::string LineText(int64_t now) const;
};

// One chat group the platform search found, as the group card takes it.
using CSearchGroupInfo = vqGroupSearchRecord;

// False for an element without a zone id above 0.
bool vqReadSearchGroup(vqJson* object, CSearchGroupInfo* out);
