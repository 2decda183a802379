#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCScene.h"

class CGiveRedFlower;

// The red-flower screen kept between openings for one user, class and window size, as an attachment of the
// signed-in session, so that it goes with the login and the selection, count, team mode and reason stay
// while the teacher leaves it.
struct vqRedFlowerScreenCache {
    vqRedFlowerScreenCache() = default;
    vqRedFlowerScreenCache(const vqRedFlowerScreenCache&) = delete;
    vqRedFlowerScreenCache& operator=(const vqRedFlowerScreenCache&) = delete;
    ~vqRedFlowerScreenCache() { Forget(); }
    void Forget();

    CGiveRedFlower* screen = nullptr;  // retained
    int userId = 0;
    int classId = 0;
    // The window's size when the screen was made.
    cocos2d::CCSize windowSize;
};

// The scene that hosts the kept screen; when a newer opening took the screen away it pops itself.
class CGiveRedFlowerParent : public cocos2d::CCScene {
public:
    static CGiveRedFlowerParent* create();
    void onEnter() override;
    // The scene of the kept screen for the current class: the same screen again when the user, class and
    // window size are unchanged. Null while nobody is signed in, and when the screen's scene is still in the
    // stack: then the scenes above it are popped.
    static cocos2d::CCScene* SceneOfKeptScreen(int userId, int classId, const cocos2d::CCSize& windowSize);
};
