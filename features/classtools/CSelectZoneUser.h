#pragma once

#include "engine/core/CCLayer.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CGridView;

// The heading of one zone in the member grid: its logo and its name on a light brown ground.
class CSelectZoneUserGroupCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CSelectZoneUserGroupCell);
    bool InitWithZone(int zoneId, const std::string& name, const cocos2d::CCSize& size);
    int GetZoneId() const { return zoneId; }

private:
    int zoneId = 0;
};

// One member of a zone in the grid: the picture and the display name; sorted by its name.
class CSelectZoneUserCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CSelectZoneUserCell);
    bool InitWithMember(const vqSessionUserServices::ZoneMember& member, const cocos2d::CCSize& size);
    int GetUserId() const { return userId; }
    const std::string& GetSortKey() const { return sortKey; }

private:
    int userId = 0;
    std::string sortKey;
};

// The screen on which the user ticks members of some of their zones (the pupils of a class): every zone a
// heading with its members below, without the user and the zone's teachers. Made from the process-wide
// parameters "grouplist" (std::vector<int>* of zone ids, copied) and "userlist" (the caller's
// std::vector<int>* of chosen user ids, which start ticked); "ok" rewrites that list in the grid's order,
// pops the screen and sets "FlushUserList" to 1; back leaves both alone.
class CSelectZoneUser : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/CommonScene/SelectZoneUser.json";
    // Members of a zone with these edu role bits teach there.
    static constexpr int kTeacherRoles = 0x10 | 0x20;

    static CSelectZoneUser* create();
    bool init() override;
    void onEnter() override;

    void OnOk();
    CGridView* GetGrid() const { return grid; }
    int PendingLoads() const { return pendingLoads; }

private:
    CSelectZoneUser() = default;
    // The listed zones of the user, in the user's zone list order.
    std::vector<vqSessionUserServices::ClassZone> ListedZones() const;
    void OnMembersLoaded(bool ok, const std::vector<int>& ids, void* userData);
    void BuildGrid();
    void OnBack(cocos2d::CCObject* sender, int type);
    void OnOkTouched(cocos2d::CCObject* sender, int type);

    std::vector<int> groupIds;
    std::vector<int>* userList = nullptr;
    int pendingLoads = 0;
    CGridView* grid = nullptr;
    cocos2d::CCSize cellSize;
};
