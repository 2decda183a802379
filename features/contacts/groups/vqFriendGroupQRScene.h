#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCImage;
class CCScene;
}  // namespace cocos2d
class CGroupInfo;
class CLCQRImage;

// A zone's logo, name and QR code: for a class the share server's class page, for any other zone the
// program's own group link that opens the join screen. The code's picture can be saved where the user
// chooses (a copy of the one written to the login's temporary folder).
class vqFriendGroupQRScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/code.json";
    static constexpr int kPictureSide = 256;

    static vqFriendGroupQRScene* create();
    static cocos2d::CCScene* SceneFor(int zoneId);
    // The text the zone's code holds.
    static std::string CodeText(CGroupInfo* zone);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    CLCQRImage* GetCode() const { return m_pCode; }

private:
    vqFriendGroupQRScene() = default;
    ~vqFriendGroupQRScene() override;

    void Build(CGroupInfo* zone);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    void Leave();

    int m_nZoneId = 0;
    CLCQRImage* m_pCode = nullptr;
    cocos2d::CCImage* m_pPicture = nullptr;
};
