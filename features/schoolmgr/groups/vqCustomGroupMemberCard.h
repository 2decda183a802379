#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCText;
class LCSlideLayer;
class vqSchoolTeacherDetailView;
class vqUserInfo;

// A group member's card: it slides in over a dimmed page with the member's picture, login name, name and
// unit; another member's card chats (with a friend) or opens the person page, which asks for the friendship
// or accepts the member's request. A touch outside the card or the back key slides it out. UI thread only.
class vqCustomGroupMemberCard : public cocos2d::CCObject {
public:
    static constexpr float kSlideTime = 0.2f;
    static constexpr int kCardZOrder = 200;

    // The card of the layout's panel ("cheh"), shown over the page; null when the panel lacks its widgets.
    static vqCustomGroupMemberCard* create(CLCBase* cardPanel, cocos2d::CCNode* page);
    ~vqCustomGroupMemberCard() override;

    // The member's school (role 3) or bureau (role 4) is looked up first when the record names none.
    bool openCard(vqUserInfo* member);
    bool showCard();
    void onOrgInfo(int status, void* userData);
    void onCardSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);
    void closeCard();
    bool onChat(int event, void* sender, void* unused, void* userData);
    bool onPersonPage(int event, void* sender, void* unused, void* userData);

    bool IsOpen() const { return cardLayer != nullptr; }
    vqSchoolTeacherDetailView* Layer() const { return cardLayer; }
    vqUserInfo* Member() const { return cardMember.get(); }
    CLCBase* Inner() const { return cardInner.get(); }

private:
    vqCustomGroupMemberCard(CLCBase* cardPanel, cocos2d::CCNode* page);
    bool FindWidgets();
    void RemoveLayer();

    cocos2d::CCRetained<CLCBase> cardPanel;
    cocos2d::CCRetained<CLCBase> cardInner;
    CLCText* phoneLabel = nullptr;
    CLCText* nameLabel = nullptr;
    CLCText* unitLabel = nullptr;
    CLCButton* chatButton = nullptr;
    CLCButton* callButton = nullptr;
    CLCButton* personButton = nullptr;
    // Held: the page may read its members again while the card shows one.
    cocos2d::CCRetained<vqUserInfo> cardMember;
    vqSchoolTeacherDetailView* cardLayer = nullptr;
    cocos2d::CCNode* page;  // not owned: the card's owner
    bool m_lookingUp = false;
};
