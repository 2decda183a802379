#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

class vqFriendGroupListScene;

// One row of the group list: the zone's logo and display name from the screen's row template (the
// last-row template for the final zone of the zone list), or the empty spacer below the top menu.
class vqFriendGroupPanelItem : public CLCBase {
public:
    static vqFriendGroupPanelItem* create();

    // A null name is taken as "".
    bool setGroup(vqFriendGroupListScene* scene, int groupId, const char* name, int isLast);
    bool BuildContent() override;
    // The row's name text and logo show the zone as it is now.
    void ShowName(const std::string& name);

    int GetGroupId() const { return m_nGroupId; }
    float spacerHeight = 0;

private:
    vqFriendGroupPanelItem() = default;

    vqFriendGroupListScene* m_pScene = nullptr;
    int m_nGroupId = 0;
    std::string m_strName;
    int m_nIsLast = 0;
    CLCBase* m_pContent = nullptr;
};
