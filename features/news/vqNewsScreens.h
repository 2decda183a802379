#pragma once

namespace cocos2d {
class CCNode;
class CCPoint;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;

// What the news screens do alike when they come and go.
namespace vqNewsScreens {

// A screen in a scene of its own, ready to push; null for a null screen.
cocos2d::CCScene* InScene(cocos2d::CCNode* screen);
// Pushes the scene, or tells the user the screen is not in this version when there is none.
void PushOrTell(cocos2d::CCScene* scene);
// Pops the screen's scene when it is the one on top.
void Pop(cocos2d::CCNode* screen);
// Pops that many scenes from the top, never the last one.
void PopScenes(int count);
// The notice box of the news screens: a text and the exclamation picture, no buttons.
void ShowNotice(const char* key);
// The global waiting box while a request is out.
void ShowWaiting();
// The list "ListView_43" of the layout, read without a screen-ratio variant, where the news lists keep
// their cell templates; root gets the layout's tree (autoreleased). Null when it cannot be loaded.
CLCListView* LoadTemplateList(const char* layout, cocos2d::CCNode** root);
// Whether the world point falls on the shown node.
bool Holds(cocos2d::CCNode* node, const cocos2d::CCPoint& world);
// Takes the row showing the node out of the list; nothing when the list shows no such row.
void RemoveRow(CLCListView* list, cocos2d::CCNode* row);

}  // namespace vqNewsScreens
