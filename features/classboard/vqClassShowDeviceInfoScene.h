#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCQRImage;
class vqClassShowObject;

// Shown while the board is bound to no class: the device's identity and a QR code that an
// administrator scans to bind it.
class vqClassShowDeviceInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/divavu/shebei.json";

    // The screen in a new engine scene, autoreleased; null when it cannot be made.
    static cocos2d::CCScene* scene(vqClassShowObject* board);
    static vqClassShowDeviceInfoScene* create(vqClassShowObject* board);
    bool init() override;
    // Puts the node in the middle of its parent's width.
    static void CenterInParent(cocos2d::CCNode* node);
    // The binding code in place of the layout's picture; null when the layout has none.
    CLCQRImage* GetBindCode() const { return m_pBindCode; }

private:
    explicit vqClassShowDeviceInfoScene(vqClassShowObject* board) : m_pBoard(board) {}
    void SetLabel(const char* name, const std::string& text);
    void ShowBindCode();

    vqClassShowObject* m_pBoard;  // not owned: the waiting scene that pushed this one pops it first
    CLCQRImage* m_pBindCode = nullptr;  // a child
};
