#pragma once

#include <string>
#include <vector>

class CGroupInfo;

// The entries of the resources home's three drop-down menus: kinds, sort orders and sharing scopes.
struct vqRscFilterEntry {
    std::string text;
    int id = 0;     // a scope's zone or area id
    int value = 0;  // the kind bit, sort value or scope value sent
};

class vqRscFilterEntries {
public:
    enum Scope {
        kSchoolScope = 1,
        kPlatformScope = 3,
        kPrivateScope = 4,
        kProvince = 5,
        kCity = 6,
        kCounty = 7
    };

    // The kinds of the mask (every kind for 0) in menu order; "all" first only for more than one kind.
    static std::vector<vqRscFilterEntry> Kinds(int limitMask);
    static std::vector<vqRscFilterEntry> Sorts();
    // The platform, the areas and schools of the zones once each, and the private scope when offered.
    static std::vector<vqRscFilterEntry> Scopes(const std::vector<CGroupInfo*>& zones, bool withPrivate);
};
