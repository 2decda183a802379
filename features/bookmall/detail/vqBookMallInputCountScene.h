#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCCheckButton;

// What the quantity input hands its owner on confirm: 0 and the copies chosen.
typedef void (cocos2d::CCObject::*SEL_BookMallCount)(int, int);
#define bookmall_count_selector(_SELECTOR) (SEL_BookMallCount)(&_SELECTOR)

// The small screen over a book's page that asks how many copies to buy, between 1 and the book's limit.
class vqBookMallInputCountScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/gmsl.json";

    CREATE_FUNC(vqBookMallInputCountScene);
    ~vqBookMallInputCountScene() override;
    // A see-through scene over the opener; null without a product.
    static cocos2d::CCScene* scene(const vqBookMallProductInfo* product, cocos2d::CCObject* owner,
                                   SEL_BookMallCount callback);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int count() const { return m_nCount; }

private:
    void show();
    bool OnStep(int id, void* p1, void* p2, void* userData);
    void OnTouch(cocos2d::CCNode* node, int phase);

    vqBookMallProductInfo m_product;
    int m_nCount = 1;
    cocos2d::CCObject* m_pOwner = nullptr;
    SEL_BookMallCount m_pCallback = nullptr;
    CLCCheckButton* m_pMinus = nullptr;
    CLCCheckButton* m_pPlus = nullptr;
    bool m_bEntered = false;
};
