#pragma once

#include "engine/core/CCImage.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCQRImage;

// A share link as a QR code, which the user may save as a picture through the platform's save dialog.
class vqBookMallQRScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/code.json";
    static constexpr int kAppId = 1165;
    static constexpr int kPictureSide = 256;
    // A link longer than a QR code holds is not shown.
    static constexpr size_t kMaxLink = 2048;

    CREATE_FUNC(vqBookMallQRScene);
    // A new scene holding a new screen for the link; null when it cannot be made.
    static cocos2d::CCScene* scene(const std::string& link);
    ~vqBookMallQRScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // Null leaves the link as it was.
    void setLink(const char* link);
    const std::string& link() const { return m_link; }
    CLCQRImage* code() const { return m_pCode; }
    void save();

private:
    void showCode();
    bool OnReturn(int id, void* p1, void* p2, void* userData);
    bool OnUpload(int id, void* p1, void* p2, void* userData);
    void OnNoLinkClosed(int eventId, int buttonId, void* box, void* sender);

    std::string m_link;
    bool m_bEntered = false;
    CLCQRImage* m_pCode = nullptr;
    cocos2d::CCRetained<cocos2d::CCImage> m_picture;
};
