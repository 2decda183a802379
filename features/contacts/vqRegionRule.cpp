/*
 * Decides whether the add-friend button is hidden and sets the button up accordingly. The pupil
 * and parent roles are each tied to one zone form, and the button goes away when the user has a
 * zone of that form in the rule's province.
 */
#include "features/contacts/vqRegionRule.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "features/contacts/vqFriendListBaseScene.h"

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kClassZoneForm = 201;
constexpr int kParentZoneForm = 302;

}  // namespace

bool vqIsAddFriendHidden() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a signed-in user the role is 0, which matches neither rule, so the button shows.
    const int role = user ? user->m_nUserRole : 0;
    const int province = vqApp::GetRegionRuleProvince();
    return (role == kPupilRole && GetSessionDataServices().HasZoneIn(kClassZoneForm, province)) ||
           (role == kParentRole && GetSessionDataServices().HasZoneIn(kParentZoneForm, province));
}

void vqSetUpAddFriendButton(cocos2d::ui::Widget* topMenu, cocos2d::CCObject* target,
                            cocos2d::ui::SEL_TouchEvent handler) {
    cocos2d::ui::Widget* add = vqFindWidget(topMenu, "upload");
    if (!add)
        return;
    const bool hidden = vqIsAddFriendHidden();
    add->setVisible(!hidden);
    if (!hidden) {
        add->setTouchEnabled(true);
        add->addTouchEventListener(target, handler);
    }
}
