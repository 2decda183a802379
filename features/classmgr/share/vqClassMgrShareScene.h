#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCImage;
class CCScene;
}  // namespace cocos2d
class CClassMgrClassInfo;
class CLCQRImage;

// The class's share link as a QR code on a card, with the saving of the code as a picture that others
// can scan.
class vqClassMgrShareScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/erweima.json";
    static constexpr int kPictureSide = 1024;

    static vqClassMgrShareScene* create();
    // A new scene holding the screen of the class (retained by it); null when it cannot be made.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo);
    ~vqClassMgrShareScene() override;

    void SetClass(CClassMgrClassInfo* classInfo);
    bool init() override;
    void onEnter() override;
    // The back key closes the screen, as its back button does.
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    CLCQRImage* GetCode() const { return m_pCode; }
    // Where the picture was last written; empty before a save.

private:
    vqClassMgrShareScene() = default;
    void BuildCode();
    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    CLCQRImage* m_pCode = nullptr;           // a child of the card
    cocos2d::CCImage* m_pPicture = nullptr;  // one reference
};
