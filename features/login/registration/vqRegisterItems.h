#pragma once

#include <string>

// One class of a head teacher found during registration or joining.
struct vqRegisterClassItem {
    int zoneId = -1;        // the class's zone id
    int schoolZoneId = -1;  // the zone id of its school
    int teacherId = -1;     // the head teacher's user id
    std::string name;
};

// A platform user as the class search and the parent lists give it.
struct vqRegisterUserItem {
    int id = 0;
    int gender = 0;  // 1 male, 2 female, anything else neither
    std::string loginName;
    std::string name;
};
