#pragma once

#include "runtime/CVQEvent.h"

class CLCBase;

// The bar of the four home tabs at the foot of the home page and of every tab's page. Each tab's button
// exists twice in the layout: the look for pupils (its name ends in "2") and the look for everyone else.
namespace vqHomeTabBar {

constexpr int kHomeTab = 0;

// Keeps the look of the user's role, marks the shown tab in the selected colour, puts the chat, contacts
// and "me" counters' badges on their tabs and has each tab's tap call the handler with the tab's number
// as its user data. Nothing without a bar.
void SetUp(CLCBase* bar, bool pupil, int shownTab, cocos2d::CCObject* target, SEL_EventHandler handler);
// The tab a tap of the bar named; the user data of the handler's call.
int TabOf(void* userData);

}  // namespace vqHomeTabBar
