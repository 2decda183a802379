#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/classroom/phone/CPCPhoneScreen.h"

#include <cstdint>
#include <functional>

namespace cocos2d {
class CCScene;
}
class CCTControllerMsg;
class CGroupInfo;
class CRushLayer;

// What the quick-answer screen reaches outside itself; tests give their own.
struct CPCRushPlaces {
    // The class the teaching tools work with ("classtool_classid").
    std::function<int()> toolClassId;
    std::function<CGroupInfo*(int classId)> findZone;
    std::function<void(int64_t seconds, int classId, int userId)> logRush;
    std::function<int64_t()> nowSeconds;

    static CPCRushPlaces ForProgram();
};

// The phone's quick-answer round over a dimmed picture of the desktop: the rush layer counts down, the
// keypads switch to rush mode and the first student whose keypad answers "rush" while the layer waits
// wins; the receiver stops collecting at once and the phones hear the winner.
class CPCRushScene : public CPCPhoneScreen {
public:
    static constexpr int kRushLayerTag = 101;

    static void SetPlaces(CPCRushPlaces places);
    // A scene holding a new screen (its user object), or null.
    static cocos2d::CCScene* ShowRushScene();
    // The screen on show, or null.
    static CPCRushScene* Current();
    // Phone code 21: shows the screen when none is there, then starts a round on it.
    static bool StartFromPhone();
    // Phone code 22.
    static bool StopFromPhone();

    CREATE_FUNC(CPCRushScene);
    CPCRushScene();
    ~CPCRushScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void StartRush();
    void StopRush();
    CRushLayer* GetRushLayer() const { return m_pRushLayer; }

    bool OnRushLayerEvent(int id, void* p1, void* p2, void* userData);
    bool OnKeypadMessage(int id, void* p1, void* p2, void* userData);

private:
    void OnMembersRead(int result);
    bool TakeWinner(CCTControllerMsg& message);

    CPCRushPlaces m_places;
    CRushLayer* m_pRushLayer = nullptr;  // a child
    int m_nClassId = 0;
    vqMembersWhenRead m_membersRead;
    bool m_bHeldForRead = false;  // retained until our own members read answers
};
