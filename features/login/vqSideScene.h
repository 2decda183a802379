#pragma once

namespace cocos2d {
class CCScene;
}
class CEasyScene;

// How the screens pushed over another one (code dialogs, password recovery, scanned text) enter and
// leave the stage.
class vqSideScene {
public:
    // A new scene holding the screen, which is also the scene's user data.
    static cocos2d::CCScene* Wrap(CEasyScene* screen);
    // Pops the screen's scene when it is the running one.
    static void Pop(CEasyScene* screen);
    // Leaves a screen of the registration road: one road screen fewer ("reg_Scene_Level"), then Pop.
    static void LeaveRegistrationStep(CEasyScene* screen);
};
