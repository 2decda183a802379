#pragma once

#include "engine/core/CCEGLViewProtocol.h"

#include <memory>

namespace cocos2d {

// The program's view. Without a window back end it is headless: a frame size, a DPI and the IME
// keyboard state, nothing shown.
class CCEGLView : public CCEGLViewProtocol {
public:
    CCEGLView();
    ~CCEGLView() override;

    // Made headless (1280x720) on first use unless a back end installed its own.
    static CCEGLView* sharedOpenGLView();
    // Back ends and tests install their view; the previous one is destroyed.
    static void setSharedOpenGLView(std::unique_ptr<CCEGLView> view);
    static void purgeSharedOpenGLView();

    // Screen dots per inch; 0 or less when unknown.
    virtual float getDPI() const { return m_fDPI; }
    void setDPI(float dpi) { m_fDPI = dpi; }

protected:
    float m_fDPI = 96;
};

}  // namespace cocos2d
