#pragma once

class CEasyScene;
class CHorMenuBar;
class CLCBase;
namespace cocos2d {
class CCNode;
}

// The frame every campaign screen stands on: a copy of the kit's home root added to the screen as its root
// control, the back button popping the screen and the keypad on. False without the kit's layouts.
bool BuildCampaignRoot(CEasyScene* screen);

// A tab bar and a tab's layer go over the root, on the screen itself (the root draws only its own layout):
// the bar on top of the tab area ("Panel_13"), the layer in the tab area.
void AddCampaignTabBar(CEasyScene* screen, cocos2d::CCNode* bar);
void AddCampaignTabLayer(CEasyScene* screen, cocos2d::CCNode* layer);

// The root's part of that name; null when there is none.
CLCBase* CampaignRootPart(CEasyScene* screen, const char* name);

// A tap on an item of a screen's tab bar: logs "<screen>::OnMenuBarEvent sel <index>" to the raw log, selects
// the item and answers its tab id; -1 when the bar has no such item.
int ChooseCampaignTab(CHorMenuBar* bar, void* item, const char* screen);
