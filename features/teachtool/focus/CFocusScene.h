#pragma once

#include "ui/scene/CCommonScene.h"

class CRectClipEdit;
namespace cocos2d {
class CCSprite;
}

// The spotlight: the desktop frozen into a picture, all of it dimmed but a bright rectangle the teacher
// moves and resizes, with its tool bar (CRectClipEdit). The teaching-tool bars stay hidden while it shows.
class CFocusScene : public CCommonScene {
public:
    // Null when the desktop cannot be captured.
    static CFocusScene* create();
    ~CFocusScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    CRectClipEdit* GetEditor() const { return m_pEditor; }

private:
    CFocusScene() = default;

    cocos2d::CCSprite* m_pPicture = nullptr;  // retained
    CRectClipEdit* m_pEditor = nullptr;       // a child once entered
};
