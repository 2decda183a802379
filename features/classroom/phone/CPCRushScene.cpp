/*
 * Runs a quick-answer round between the phone, the keypad receiver and the rush layer. StartRush
 * needs the class's members and its keypad mapping, so it may first wait for a read and be called
 * again by its answer. The layer then counts down and reports that it waits, which switches the
 * receiver to rush mode; presses come back through the event bridge, and TakeWinner lets one of
 * them win. Controller references got here are released after use.
 */
#include "features/classroom/phone/CPCRushScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/classroom/phone/CRushLayer.h"
#include "runtime/vqGlobalParams.h"
#include "ui/layers/CWaitMsg.h"

#include <ctime>
#include <utility>

using namespace cocos2d;

namespace {

constexpr GLubyte kDimming = 200;
constexpr int kPressCode = 2011;
constexpr int kWinnerCode = 2200;
constexpr int kKeypadPress = 2;

CPCRushScene* g_current = nullptr;

CPCRushPlaces& Places() {
    static CPCRushPlaces places = CPCRushPlaces::ForProgram();
    return places;
}

// Codes of the receiver's states and presses this screen takes from the listener slot.
bool IsHeardCode(int code) {
    return (code >= 2001 && code <= 2008) || code == 2011 || code == 2015 || code == 2101;
}

}  // namespace

CPCRushPlaces CPCRushPlaces::ForProgram() {
    CPCRushPlaces places;
    places.toolClassId = [] {
        // The parameter holds the number itself in a pointer's place, so a missing one reads as
        // class 0.
        return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
    };
    places.findZone = [](int classId) { return GetSessionDataServices().FindZone(classId); };
    places.logRush = [](int64_t seconds, int classId, int userId) {
        GetClassLogServices().AddRushLog(seconds, classId, userId);
    };
    places.nowSeconds = [] { return static_cast<int64_t>(std::time(nullptr)); };
    return places;
}

void CPCRushScene::SetPlaces(CPCRushPlaces places) {
    Places() = std::move(places);
}

CCScene* CPCRushScene::ShowRushScene() {
    CPCRushScene* screen = create();
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (!scene)
        return nullptr;
    scene->addChild(screen);
    scene->setUserObject(screen);
    return scene;
}

CPCRushScene* CPCRushScene::Current() {
    return g_current;
}

bool CPCRushScene::StartFromPhone() {
    if (!g_current) {
        CCScene* scene = ShowRushScene();
        if (!scene)
            return false;
        CCDirector::sharedDirector()->pushScene(scene);
    }
    // Making the screen brings only a minimised window forward; this also covers a screen that was
    // already there.
    if (GetDesktop().bringToFront)
        GetDesktop().bringToFront();
    g_current->StartRush();
    return true;
}

bool CPCRushScene::StopFromPhone() {
    // The receiver is told to stop even when no screen is on show; the result tells only whether
    // there was one.
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        controller->RequestMode(CCTControllerThread::kStopCollect);
        controller->release();
    }
    if (!g_current)
        return false;
    g_current->StopRush();
    return true;
}

CPCRushScene::CPCRushScene() : CPCPhoneScreen(kDimming) {}

CPCRushScene::~CPCRushScene() {
    if (g_current == this)
        g_current = nullptr;
}

bool CPCRushScene::init() {
    if (g_current)
        CCDirector::sharedDirector()->popScene();
    // The screen keeps its own copy, so SetPlaces affects screens made later and not this one.
    m_places = Places();
    if (!CPCPhoneScreen::init())
        return false;
    g_current = this;
    return true;
}

void CPCRushScene::onEnter() {
    CPCPhoneScreen::onEnter();
    CEventBridge::Get().TakeSlot(this, event_selector(CPCRushScene::OnKeypadMessage));
}

void CPCRushScene::onExit() {
    // The slot is given up before the base class leaves, so no press reaches a screen that is off
    // the stage.
    CEventBridge::Get().ReleaseSlot(this);
    CPCPhoneScreen::onExit();
}

// Starts a round, or only the read it needs. When the members are not cached it returns after
// asking for them, and OnMembersRead calls it again. A round already showing is replaced by a new
// one.
void CPCRushScene::StartRush() {
    m_nClassId = m_places.toolClassId ? m_places.toolClassId() : 0;
    CGroupInfo* zone = m_places.findZone ? m_places.findZone(m_nClassId) : nullptr;
    if (!zone)
        return;
    if (!zone->LoadMembersFromCache()) {
        if (m_bHeldForRead)
            return;  // our own read is on its way
        // The box and the hold are for a read of our own: one already under way is only joined.
        m_bHeldForRead = !zone->MembersReading();
        // Flag, box and retain come before the read, so that even an answer given at once finds
        // them and undoes exactly what was done here.
        if (m_bHeldForRead) {
            ShowWaitingBox(this, "", ccc3(255, 255, 255), ccc3(0, 0, 0));
            retain();
        }
        m_membersRead.read(zone, [this](int result) { OnMembersRead(result); });
        return;
    }
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        // Presses are never looked up in a missing mapping: the class's keypads are read first.
        if (!controller->SetCurrentClass(m_nClassId))
            controller->LoadClassMapping(new CCTClassLoadRequest{m_nClassId, nullptr});
        controller->release();
    }
    if (m_pRushLayer)
        m_pRushLayer->removeFromParentAndCleanup(true);
    m_pRushLayer = CRushLayer::create();
    const CCSize size = m_pRushLayer->getContentSize();
    m_pRushLayer->setPosition(ccp(mainPosition.x + (mainSize.width - size.width) / 2,
                                  mainPosition.y + (mainSize.height - size.height) / 2));
    // The handler must be set before the layer is added: on a running screen addChild starts the
    // countdown at once, and with its pictures missing the layer gets to its waiting event within
    // that call.
    m_pRushLayer->event.SetHandler(this, event_selector(CPCRushScene::OnRushLayerEvent), nullptr);
    addChild(m_pRushLayer, 1, kRushLayerTag);
}

// Ends the wait for the members. The flag is cleared first, so that StartRush called from here
// sees no read of our own pending.
void CPCRushScene::OnMembersRead(int result) {
    const bool held = std::exchange(m_bHeldForRead, false);
    if (held)
        HideWaitingBox();
    CGroupInfo* zone = m_places.findZone ? m_places.findZone(m_nClassId) : nullptr;
    // A failed read starts nothing, nor does one that answers after the screen has left its scene.
    // A good read without members of role 1 closes a round that is already on show.
    if (result == 0 && getParent()) {
        if (zone && zone->MembersLoaded() && zone->CountMembersOfRole1() > 0)
            StartRush();
        else if (m_pRushLayer)
            StopRush();
    }
    // Comes last because it may drop the final reference and destroy the screen.
    if (held)
        release();
}

void CPCRushScene::StopRush() {
    // Only a layer that has begun its countdown closes the screen: one still at kInit has not been
    // entered, and without a layer there is no round to stop.
    if (m_pRushLayer && m_pRushLayer->GetStep() > CRushLayer::kInit && g_current == this)
        CCDirector::sharedDirector()->popScene();
}

bool CPCRushScene::OnRushLayerEvent(int id, void*, void*, void*) {
    if (id != CRushLayer::kWaitingEvent)
        return true;
    // The receiver is switched here and not in StartRush, so it starts to collect for the round
    // only when the countdown is over. The rush command goes out before collecting is requested.
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        vqJson command;
        command.setString("cmd", "set-rush-mode");
        controller->Execute(command);
        controller->RequestMode(CCTControllerThread::kCollect);
        controller->release();
    }
    return true;
}

bool CPCRushScene::OnKeypadMessage(int id, void* p1, void*, void*) {
    auto* message = static_cast<CCTControllerMsg*>(p1);
    if (id != CEventBridge::kControllerMsg || !message)
        return false;
    if (message->m_nMsgCode == kPressCode)
        TakeWinner(*message);
    // The answer depends on the code alone: a press that did not win still counts as heard.
    return IsHeardCode(message->m_nMsgCode);
}

bool CPCRushScene::TakeWinner(CCTControllerMsg& message) {
    // A spare keypad resolves to nobody (0) or a stale entry (-1): neither may win.
    if (message.m_nType != kKeypadPress || message.m_strData != "rush" || message.m_nUserId <= 0 ||
        !m_pRushLayer || m_pRushLayer->GetStep() != CRushLayer::kWaiting)
        return false;
    // Naming the winner moves the layer from kWaiting to kWinner, and that is what makes the first
    // press final. If students 12 and 15 press in that order, 12 passes the test at step 6 and 15
    // fails it at step 7. Presses during the countdown fail it too, at steps 2 to 5.
    m_pRushLayer->SetWinner(message.m_nUserId);
    if (m_places.logRush)
        m_places.logRush(m_places.nowSeconds ? m_places.nowSeconds() : 0, m_nClassId, message.m_nUserId);
    // Set before the message is posted, so that the winner's id goes out with it.
    message.m_nParam = message.m_nUserId;
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        controller->PostControllerMsg(kWinnerCode, nullptr, &message);
        controller->RequestMode(CCTControllerThread::kStopCollect);
        controller->release();
    }
    return true;
}
