#pragma once

#include "engine/core/CCObject.h"

#include <vector>

namespace bean_notice {

// One node of a notice's read statistics: a receiver scope with its read and confirmed counts, its
// sub-scopes and the single users directly in it. A node owns its children and user entries.
class CNoticeStat : public cocos2d::CCObject {
public:
    // Scope types; the server never sends kOthers, which gathers the users addressed directly.
    enum Type {
        kProvinceBureau = 1,
        kCityBureau = 2,
        kCountyBureau = 4,
        kArea = 8,
        kSchool = 16,
        kClass = 32,
        kGroup = 64,
        kUser = 128,
        kOthers = 1024,
    };

    CNoticeStat() = default;
    ~CNoticeStat() override;
    CNoticeStat(const CNoticeStat&) = delete;
    CNoticeStat& operator=(const CNoticeStat&) = delete;

    // A new entry under this node: in users for type 128, in children otherwise.
    CNoticeStat* AddEntry(int entryType, int entryId, int entryRole);
    // The entry of that type and id (user entries for type 128), or null.
    CNoticeStat* FindChild(int entryType, int entryId) const;

    int id = 0;
    int type = 0;
    int role = 0;
    int readcount = 0;
    int confirmcount = 0;
    CNoticeStat* parent = nullptr;
    std::vector<CNoticeStat*> children;
    std::vector<CNoticeStat*> users;
};

}  // namespace bean_notice
