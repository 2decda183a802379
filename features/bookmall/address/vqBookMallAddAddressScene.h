#pragma once

#include "features/bookmall/records/vqBookMallAddressInfo.h"
#include "ui/scene/CEasyScene.h"

#include <optional>

namespace cocos2d {
class CCScene;
}
class CAreaInfo;
class CLCEdit;
class vqHttpResponse;

// What an address screen calls on its opener when it is done: four zeros.
typedef void (cocos2d::CCObject::*SEL_BookMallAddressDone)(int, int, int, int);
#define bookmall_address_selector(_SELECTOR) (SEL_BookMallAddressDone)(&_SELECTOR)

// The delivery-address editor: a new address (mode 0) or a change of the given one (mode 1), with the
// region from the area picker.
class vqBookMallAddAddressScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/xzdz.json";
    static constexpr int kAdd = 0;
    static constexpr int kEdit = 1;

    CREATE_FUNC(vqBookMallAddAddressScene);
    // Null when the screen cannot be made, or in mode 1 without an address.
    static cocos2d::CCScene* scene(int mode, cocos2d::CCObject* target, SEL_BookMallAddressDone callback,
                                   const vqBookMallAddressInfo* address);
    ~vqBookMallAddAddressScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    CAreaInfo* area() const { return m_pArea; }
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void fill();
    void showArea();
    void save();
    CLCEdit* input(const char* row) const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    void OnTouch(cocos2d::CCNode* node, int phase);

    int m_nMode = kAdd;
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_BookMallAddressDone m_pCallback = nullptr;
    std::optional<vqBookMallAddressInfo> m_edited;
    // The area picker writes the region chosen here.
    CAreaInfo* m_pArea = nullptr;
    bool m_bEntered = false;
};
