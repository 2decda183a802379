#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CCommonScene.h"

// The empty screen at the bottom of the director's stack while the teaching tools run. It tells its
// handler (the menu) 10000 when it is the visible screen again, 10001 when another screen covers it and
// 10002 when it goes, so that the program's window hides and shows with the tools' screens.
class CTeachToolRootScene : public CCommonScene, public CVQEvent {
public:
    static constexpr int kEntered = 10000;
    static constexpr int kCovered = 10001;
    static constexpr int kDestroyed = 10002;

    // The one root screen of the process becomes the current one until it goes.
    static CTeachToolRootScene* create();
    static CTeachToolRootScene* GetCurrent();
    ~CTeachToolRootScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    CTeachToolRootScene() = default;
};
