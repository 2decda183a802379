#pragma once

#include "engine/core/CCLayer.h"

#include <vector>

class CLCButton;
class vqFriendSelectUserScene;
class vqScrollView;

// The user's friend labels as tags over the picker's list area, laid out in rows that wrap, in a
// vertical scroll view under the layout's header. A tapped tag opens the label member picker of that label.
class vqFriendLabelTagPanel : public cocos2d::CCLayer {
public:
    static constexpr const char* kLayout = "ui/FriendList/searchtags.json";
    static constexpr size_t kNameCharacters = 20;

    // Null when the layout cannot be read.
    static vqFriendLabelTagPanel* create(vqFriendSelectUserScene* picker, cocos2d::CCPoint origin,
                                         cocos2d::CCSize size);
    // The tags again from the labels held.
    void Refresh();

    // The tags in the labels' order, each with its label id as user data.
    const std::vector<CLCButton*>& Tags() const { return m_tags; }
    const std::vector<int>& TagLabels() const { return m_labelIds; }
    bool OnTagEvent(int id, void* p1, void* p2, void* userData);

private:
    vqFriendLabelTagPanel() = default;
    bool Build(cocos2d::CCPoint origin, cocos2d::CCSize size);

    vqFriendSelectUserScene* m_pPicker = nullptr;
    vqScrollView* m_pScroll = nullptr;
    std::vector<CLCButton*> m_tags;  // children of the scroll view's container
    std::vector<int> m_labelIds;     // of the tags, in their order
    float m_fFontSize = 20;
    float m_fGapX = 10;
    float m_fGapY = 10;
    float m_fLeft = 10;
    float m_fTop = 10;
};
