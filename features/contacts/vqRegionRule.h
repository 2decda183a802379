#pragma once

#include "engine/core/ui/Widget.h"

// The region rule: a pupil with a class of the rule's province, or a parent with a parents' group there,
// gets no add-friend entries. It only hides the entries; what a user may do is the server's decision.
bool vqIsAddFriendHidden();

// The add-friend button "upload" of a contacts top menu: hidden under the rule, else a tap reaches the
// handler. Nothing without the button.
void vqSetUpAddFriendButton(cocos2d::ui::Widget* topMenu, cocos2d::CCObject* target,
                            cocos2d::ui::SEL_TouchEvent handler);
