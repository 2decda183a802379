#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

#include <string>

namespace cocos2d {
class CCImage;
}

// The signed-in user's QR code, which other clients scan to open the user's person page, with the
// user's picture and name; saved as a picture where the user chooses.
class vqMySetupHomeScene::MyQRcodeScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/code.json";
    static constexpr int kPictureSide = 256;

    static MyQRcodeScene* create();
    // The text of a user's code: the link of the person page.
    static std::string CodeText(unsigned userId);
    ~MyQRcodeScene() override;
    bool init() override;

private:
    void addCode(unsigned userId);
    bool onSaveClicked(int id, void* p1, void* p2, void* userData);

    cocos2d::CCImage* m_pPicture = nullptr;  // retained; null when the code could not be made
};
