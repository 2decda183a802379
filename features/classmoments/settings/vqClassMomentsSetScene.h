#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCCheckButton;
class vqHttpResponse;
struct vqClassMomentsVisibility;

// The settings of a class's moments: one switch per kind of content that visitors from outside the class
// may see. A tap saves the change at once; the switch flips only after the platform took it, and the feed
// that opened the screen shows its content anew when it is back on top.
class vqClassMomentsSetScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/set.json";
    static constexpr const char* kSpacePath = "/classspace/space.ashx";
    static constexpr int kSwitches = 8;

    CREATE_FUNC(vqClassMomentsSetScene);
    // The flags and the refresh mark are the feed's, which outlives this screen.
    static cocos2d::CCScene* scene(int schoolId, int classId, vqClassMomentsVisibility* flags,
                                   char* refreshMark);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The text sent when switch item (1 to 8) is tapped: the eight flags with that one turned round.
    static std::string FlagsText(const vqClassMomentsVisibility& flags, int item);
    CLCCheckButton* switchOf(int item) const;
    void onSaveReply(int status, vqHttpResponse* response, void* userData);

private:
    vqClassMomentsSetScene() = default;
    static bool* FlagOf(vqClassMomentsVisibility& flags, int index);
    void setupSwitches();
    void applySwitch();
    bool onSwitchTapped(int id, void* p1, void* p2, void* userData);
    bool onBack(int id, void* p1, void* p2, void* userData);

    int m_nSchoolId = 0;
    int m_nClassId = 0;
    vqClassMomentsVisibility* m_pFlags = nullptr;
    char* m_pRefreshMark = nullptr;
    int m_nTapped = 0;
    CLCCheckButton* m_switches[kSwitches] = {};
};
