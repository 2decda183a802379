#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}

// What the user sees after paying a book order: the way to the orders, further shopping, and a QR code of
// a share link of the books bought.
class vqBookMallPaySuccessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/pay.json";
    static constexpr int kAppId = 1165;

    CREATE_FUNC(vqBookMallPaySuccessScene);
    static cocos2d::CCScene* scene(const std::vector<vqBookMallProductInfo>& books);

    bool init() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallProductInfo>& books() const { return m_books; }
    // The share link of the books bought, as the signed-in user's.
    std::string shareLink() const;

private:
    bool OnLeave(int id, void* p1, void* p2, void* userData);
    bool onCheckOrdersClicked(int id, void* p1, void* p2, void* userData);
    void onShareTapped(cocos2d::CCNode* node, int phase);

    std::vector<vqBookMallProductInfo> m_books;
};
