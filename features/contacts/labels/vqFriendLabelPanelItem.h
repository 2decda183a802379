#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

class vqFriendLabelListScene;

// One row of the label list: "<name>(<member count>)" on the screen's row template, or the white spacer
// below the top menu (label id 0).
class vqFriendLabelPanelItem : public CLCBase {
public:
    static vqFriendLabelPanelItem* create();

    // A null name is taken as "".
    bool setLabel(vqFriendLabelListScene* scene, int labelId, const char* name, int memberCount);
    bool BuildContent() override;

    int GetLabelId() const { return m_nLabelId; }
    float spacerHeight = 0;

private:
    vqFriendLabelPanelItem() = default;

    vqFriendLabelListScene* m_pScene = nullptr;
    int m_nLabelId = 0;
    std::string m_strName;
    int m_nMemberCount = 0;
};
