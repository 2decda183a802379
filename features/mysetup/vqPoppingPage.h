#pragma once

#include "ui/scene/CEasyScene.h"

// A page of the personal settings that its back button and the back key leave for the page below.
class vqPoppingPage : public CEasyScene {
public:
    void keyBackClicked() override;
    // A button's tap (event 2001) pops the running scene; other events are not handled.
    bool PopSceneOnClick(int id, void* p1, void* p2, void* userData);

protected:
    // The button of that name pops the page; false when the layout has none.
    bool BindBack(const char* name);
};
