#pragma once

#include "ui/widgets/CListView.h"

class vqFriendLabelListScene;
class vqLabelObject;

// The list of the label list screen: a spacer as tall as the top menu, then one row per friend label in
// the order the labels are held; a row opens its label's page.
class vqFriendLabelListView : public CListView {
public:
    static vqFriendLabelListView* create();

    bool initWithScene(cocos2d::CCPoint position, cocos2d::CCSize size, vqFriendLabelListScene* scene);
    void reload();
    // False for the spacer, no row or a label that is no longer held.
    bool onCellClicked(cocos2d::CCNode* row);
    bool NotifyOwnerTap(cocos2d::CCNode* node) override;

    vqLabelObject* RecordAt(int index) const;
    int SpacerHeight() const { return m_nSpacerHeight; }

private:
    void Append(vqLabelObject* record);

    vqFriendLabelListScene* m_pScene = nullptr;
    int m_nSpacerHeight = 0;
    int m_nNextOrder = 0;
};
