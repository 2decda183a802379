#pragma once

#include "ui/scene/CEasyScene.h"

#include <functional>

namespace cocos2d {
class CCScene;
}
class vqBookMallTabHost;

// Tab 3 of the book mall: the user's picture and name, the orders by state, the address book, the class
// discount, the favourites and the footprints, and the tab bar.
class vqBookMallMyScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/my.json";
    static constexpr int kAppId = 1165;
    enum Entry { kClassDiscount = 0, kFavourites = 1, kFootprints = 2, kEntryCount = 3 };
    // The order entries and the order-list tab each opens.
    static constexpr const char* kOrderEntries[] = {"Panel_52", "Panel_56", "Panel_56_0", "Panel_56_0_1",
                                                    "Panel_56_0_1_2"};
    static constexpr int kOrderTabs[] = {0, 1, 6, 3, 4};
    using EntryFactory = std::function<cocos2d::CCScene*(vqBookMallTabHost*)>;

    CREATE_FUNC(vqBookMallMyScene);
    // Null without a host.
    static cocos2d::CCScene* scene(vqBookMallTabHost* host);
    // The screens of the class discount, favourites and footprints, which another part of the mall makes;
    // without one the entry tells the user it is not in this version.
    static void SetEntryFactory(Entry entry, EntryFactory factory);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void refresh();

private:
    void open(int entry);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    void OnTouch(cocos2d::CCNode* node, int phase);

    vqBookMallTabHost* m_pHost = nullptr;
    bool m_bEntered = false;
};
