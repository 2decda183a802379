#pragma once

#include "ui/widgets/CListView.h"

class vqFriendGroupListScene;
class vqGroupObject;

// The list of the group list screen: a spacer under the top menu, then the zones of the screen's mode in
// the zone list's order, all at once (no paging). Rows are built by the screen as they come into view.
class vqFriendGroupListView : public CListView {
public:
    static vqFriendGroupListView* create();

    bool initWithScene(cocos2d::CCPoint position, cocos2d::CCSize size, vqFriendGroupListScene* scene);
    // With reset the rows are made again from the zone list.
    void reload(bool reset);
    // A row tap opens the zone's chat; false for the spacer or no row.
    bool onGroupClicked(cocos2d::CCNode* row);
    bool NotifyOwnerTap(cocos2d::CCNode* node) override;

    vqGroupObject* RecordAt(int index) const;
    int SpacerHeight() const { return m_nSpacerHeight; }

private:
    void Append(int groupId, const std::string& name, bool isLast);

    vqFriendGroupListScene* m_pScene = nullptr;
    int m_nSpacerHeight = 0;
    int m_nNextOrder = 0;
};
