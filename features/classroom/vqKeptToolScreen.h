#pragma once

#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/classroom/CToolSceneParent.h"

// A classroom-tool screen kept between openings for the user and class it was made for (0: any) and
// the window size it was laid out for. Screen::create() makes a fresh one. UI thread.
template <class Screen>
class vqKeptToolScreen {
public:
    Screen* screen = nullptr;  // retained
    int userId = 0;
    int classId = 0;

    // Lets go of a screen made for another window size, user or class, and remembers these.
    void KeepFor(int user, int toolClass) {
        if (screen) {
            cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
            const cocos2d::CCSize frame = view ? view->getFrameSize() : cocos2d::CCSize();
            if (!screen->getContentSize().equals(frame) || (userId != 0 && userId != user) ||
                (classId != 0 && classId != toolClass))
                Forget();
        }
        userId = user;
        classId = toolClass;
    }
    // The kept screen (made when there is none) in a fresh host, taken from its old one; null when it
    // cannot be made.
    cocos2d::CCScene* Host() {
        if (screen && screen->getParent())
            screen->removeFromParentAndCleanup(false);
        if (!screen) {
            screen = Screen::create();
            if (!screen)
                return nullptr;
            screen->retain();
        }
        CToolSceneParent* parent = CToolSceneParent::create();
        parent->addChild(screen);
        parent->setUserData(screen);
        return parent;
    }
    void Forget() {
        if (screen)
            screen->release();
        screen = nullptr;
        userId = 0;
        classId = 0;
    }
};
