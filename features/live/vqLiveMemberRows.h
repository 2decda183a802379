#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <vector>

class CLCBase;
class CLCListView;

namespace vqLiveVideoV2 {

// A meeting's members in a room's list, shared by both designs' rooms: those not online first, then
// everybody online, members or not, each group under its count, the names rows growing with their names.
// UI thread only.
class vqLiveMemberRows : public cocos2d::CCObject {
public:
    // Takes the layout's "Panel_personnel" out of the list and keeps its rows as templates; null without
    // that panel.
    static vqLiveMemberRows* create(CLCListView* list);
    ~vqLiveMemberRows() override;

    // False, and nothing added, when there are no members.
    bool add(const std::vector<int32_t>& members, const std::vector<int32_t>& online);

    bool onNamesResized(int id, void* sender, void* data, void* userData);

private:
    explicit vqLiveMemberRows(CLCListView* list) : m_pList(list) {}
    void addGroup(bool online, const std::vector<int32_t>& ids);

    CLCListView* m_pList;
    CLCBase* m_pTitleTemplate = nullptr;
    CLCBase* m_pIdsTemplate = nullptr;
};

}  // namespace vqLiveVideoV2
