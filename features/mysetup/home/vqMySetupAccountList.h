#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class LCSlideLayer;
namespace cocos2d {
class CCNode;
}

// The short list of the other accounts saved on this computer, slid in under the switch button of the
// settings home, with a last row that only signs out. A row signs the user out to the login page with
// that account chosen ("exchange_user").
class vqMySetupAccountList : public cocos2d::CCObject {
public:
    static constexpr int kSlots = 5;
    static constexpr int kSignOutRow = 0;
    static constexpr int kZOrder = 200;

    // Null without a row template or a place.
    static vqMySetupAccountList* create(cocos2d::CCNode* page, CLCBase* rowTemplate, cocos2d::CCNode* place);
    ~vqMySetupAccountList() override;

    // The saved slots other than the signed-in account (compared without case), in slot order.
    static std::vector<int> OtherAccountSlots(const std::string& signedIn);
    // Opens the list, or slides an open one out.
    void Toggle();
    // Takes the list away at once.
    void Remove();
    LCSlideLayer* GetLayer() const { return m_pLayer; }

    void onSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int unused);
    bool onRowChosen(int id, void* p1, void* p2, void* userData);

private:
    vqMySetupAccountList() = default;
    void open();
    CLCBase* makeRow(const std::string& text, int order, int choice);

    cocos2d::CCNode* m_pPage = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    cocos2d::CCNode* m_pPlace = nullptr;
    LCSlideLayer* m_pLayer = nullptr;  // a child of the page while shown
};
