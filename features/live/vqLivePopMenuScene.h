#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;

namespace vqLiveVideoV2 {

class vqLivePopMenuScene;
// The caller's member that hears the chosen index.
typedef void (cocos2d::CCObject::*SEL_LiveMenuChoice)(vqLivePopMenuScene* menu, int index);
#define livemenu_selector(_SELECTOR) (vqLiveVideoV2::SEL_LiveMenuChoice)(&_SELECTOR)

// A small chooser of two or more texts under an optional title, over the current screen in a scene of its
// own. A tap on an item pops it and tells the caller the item's index on the next frame; a tap beside the
// items pops it without an answer. The caller is not retained: it stays under the menu on the scene stack.
class vqLivePopMenuScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/tongyong.json";

    // False (nothing shown) with fewer than two items, without a caller or when the menu cannot be made.
    static bool show(cocos2d::CCObject* caller, SEL_LiveMenuChoice callback,
                     const std::vector<std::string>& items, const char* title);

    bool init() override;
    void keyBackClicked() override;
    int chosenIndex() const { return m_nChosen; }
    // Tells the caller the chosen index.
    void deliverChoice();

private:
    vqLivePopMenuScene(cocos2d::CCObject* caller, SEL_LiveMenuChoice callback, std::vector<std::string> items,
                       std::string title);
    bool placeItems();
    bool onItemClicked(int id, void* p1, void* p2, void* userData);
    void onBackgroundTouched(cocos2d::CCNode* node, int phase);

    cocos2d::CCObject* m_pCaller;
    SEL_LiveMenuChoice m_pCallback;
    std::vector<std::string> m_items;
    std::string m_title;
    int m_nChosen = -1;
};

}  // namespace vqLiveVideoV2
