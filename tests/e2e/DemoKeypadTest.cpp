#include "features/classroom/classtest/CClassTestSetup.h"
#include "features/classroom/classtest/CClassTestSetupClass.h"
#include "features/classroom/classtest/CMyPopEdit.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "features/classroom/phone/CPCRushScene.h"
#include "features/classroom/phone/CRushLayer.h"
#include "features/classroom/vqToolFaces.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "os/DynamicLibrary.h"
#include "app/names/vqDisplayNames.h"
#include "app/userdb/vqUserListDB.h"
#include "app/zones/vqZoneList.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCFlatButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The pupils used below, 2016 to 2018, belong to this class.
constexpr int kClass = 602;

// The listening screen.
class Listener : public cocos2d::CCObject {
public:
    // The message is copied, so it can be read after the call that delivered it has ended.
    bool OnMsg(int, void* p1, void*, void*) {
        messages.push_back(*static_cast<CCTControllerMsg*>(p1));
        return true;
    }
    // Gives the earliest message with the code. The pointer leads into the vector, so it must not
    // be kept over a step in which another message may arrive.
    const CCTControllerMsg* Find(int code) const {
        for (const CCTControllerMsg& m : messages) {
            if (m.m_nMsgCode == code)
                return &m;
        }
        return nullptr;
    }
    std::vector<CCTControllerMsg> messages;
};

// A teacher's keypad receiver (the reader stand-in) opens for the class, whose keypad ids the platform
// keeps, and a pupil's press reaches the listening screen as that pupil's answer.
class DemoKeypad : public vqtest::DemoPlatformSession {
protected:
    // The bridge's slot, the class parameter and the receiver's places are process-wide, so each
    // is undone here. The slot must be given up before the listener is destroyed.
    void TearDown() override {
        CEventBridge::Get().ReleaseSlot(&listener);
        RemoveGlobalParam("classtool_classid");
        CCTControllerThread::SetPlaces(CCTKeypadPlaces::ForProgram());
    }

    // Signs the teacher in with the class's zone read and the reader stand-in as the receiver; the
    // stand-in's press maker, or null.
    void (*SignInWithReader())(int, int, const char*, int) {
        if (!signIn("teacher.li", "teach123"))
            return nullptr;
        stores->ReadZoneList();
        if (!harness.stepUntil([&] { return stores->Zones().FindZone(kClass) != nullptr; }))
            return nullptr;
        // Tells the receiver which class it serves, so it has to be set before a controller is
        // opened.
        SetGlobalParam("classtool_classid", GlobalParamInt(kClass));
        CCTKeypadPlaces places = CCTKeypadPlaces::ForProgram();
        places.families = CCTKeypadPlaces::ReaderFamilies("libNoSuchReader.so", TOPICREADER_V2_SIM);
        CCTControllerThread::SetPlaces(places);
        CEventBridge::Get().TakeSlot(&listener, event_selector(Listener::OnMsg));
        std::string error;
        // Held in a member, so the library stays loaded and the returned function stays valid for
        // the whole test.
        sim = os::DynamicLibrary::open(TOPICREADER_V2_SIM, &error);
        EXPECT_TRUE(sim) << error;
        auto* emit = sim ? sim->function<void(int, int, const char*, int)>("TPSIM_Emit", &error) : nullptr;
        EXPECT_NE(emit, nullptr) << error;
        return emit;
    }
    // A new controller with the receiver open and ready; null when it did not open.
    CCTControllerThread* OpenReceiver() {
        // The caller gets a reference of its own, which EndController gives back.
        CCTControllerThread* controller = CCTControllerThread::GetKeypadController(true);
        if (!controller)
            return nullptr;
        // A request only asks for the mode; message 2006 tells that the receiver is open. An old
        // 2006 left in the listener would end this wait too early.
        if (controller->RequestMode(CCTControllerThread::kOpen) &&
            harness.stepUntil([&] { return listener.Find(2006) != nullptr; }))
            return controller;
        ADD_FAILURE() << "the receiver did not open";
        EndController(controller);
        return nullptr;
    }
    void EndController(CCTControllerThread* controller) {
        // Joined before the reference goes, so that no worker of this test outlives it.
        EXPECT_TRUE(controller->StopAndWait(30000));
        controller->release();
        // Asking for the current controller adds a reference, so it is released at once on each
        // try. Afterwards the pointer is only compared with null.
        EXPECT_TRUE(harness.stepUntil([] {
            CCTControllerThread* current = CCTControllerThread::GetKeypadController(false);
            if (current)
                current->release();
            return current == nullptr;
        }));
    }

    Listener listener;
    std::optional<os::DynamicLibrary> sim;
    vqtest::LoginSessionStores stores;
    vqUserListDB userList;
    // Declared after the user list, so it is destroyed first and the registration never outlasts
    // the list.
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{&userList};
};

TEST_F(DemoKeypad, APupilsPressArrivesAsThatPupilsAnswer) {
    auto* emit = SignInWithReader();
    ASSERT_NE(emit, nullptr);
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->RequestMode(CCTControllerThread::kOpen));
    // Asked for without waiting for the opening to finish, so the controller has to take the two
    // requests in order.
    ASSERT_TRUE(controller->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Find(2009) != nullptr; }));
    // The keypad ids come from the platform, where 3001 is kept for pupil 2016.
    EXPECT_EQ(controller->FindUserByKeypad("3001"), 2016);

    // Keypad 3002 belongs to pupil 2017. The blanks around the answer are there to be trimmed: " B
    // " must arrive as "B".
    emit(2, 1, R"([{"CardID":"3002","RepeatFlag":"1","Answer":" B "}])", 0);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Find(2011) != nullptr; }));
    const CCTControllerMsg* press = listener.Find(2011);
    EXPECT_EQ(press->m_nUserId, 2017);
    EXPECT_EQ(press->m_strData, "B");

    EndController(controller);
}

// The phone starts a quick answer (code 21): after the countdown the first pupil to press rush wins.
TEST_F(DemoKeypad, APupilWinsTheQuickAnswerRound) {
    auto* emit = SignInWithReader();
    ASSERT_NE(emit, nullptr);
    CCTControllerThread* controller = OpenReceiver();
    ASSERT_NE(controller, nullptr);
    // Gives the round a scene to lie over and to return to.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    // No desktop picture: the round shows over the dimming alone.
    CPCPhoneScreen::SetDesktop({[] { return static_cast<cocos2d::CCSprite*>(nullptr); }, [] {}});
    vqKeypadTools tools;
    ASSERT_TRUE(tools.StartRush());
    ASSERT_TRUE(
        harness.stepUntil([] { return CPCRushScene::Current() && CPCRushScene::Current()->GetRushLayer(); }));
    CPCRushScene* screen = CPCRushScene::Current();
    // Moves the harness's time past the countdown. Presses count only once the receiver is
    // collecting, so that state is awaited before one is made.
    harness.advance(4.5f);
    ASSERT_TRUE(
        harness.stepUntil([&] { return controller->GetState() == CCTControllerThread::kCollecting; }));
    // The answer is empty: in this round the press itself counts.
    emit(8, 1, R"([{"CardID":"3002","RepeatFlag":"1","Answer":""}])", 0);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetRushLayer()->GetWinner() != 0; }));
    EXPECT_EQ(screen->GetRushLayer()->GetWinner(), 2017);
    // The winner ends the collecting without a call from the test.
    ASSERT_TRUE(harness.stepUntil([&] { return controller->GetState() == CCTControllerThread::kStopped; }));
    EXPECT_TRUE(tools.StopRush());
    harness.step();
    EXPECT_EQ(CPCRushScene::Current(), nullptr);
    // The desktop functions are shared by the program, so they are cleared for later tests.
    CPCPhoneScreen::SetDesktop({});
    EndController(controller);
}

// On the set-up screens the teacher gives a pupil the keypad the pupil presses "A" on; the platform keeps
// it, and the receiver opened again knows the pupil by that keypad.
TEST_F(DemoKeypad, AKeypadBoundOnTheSetUpScreenIsKnownWhenTheReceiverOpensAgain) {
    auto* emit = SignInWithReader();
    ASSERT_NE(emit, nullptr);
    CCTControllerThread* controller = OpenReceiver();
    ASSERT_NE(controller, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    CClassTestSetup* receiverScreen = CClassTestSetup::create(CClassTestPlaces::ForProgram());
    ASSERT_NE(receiverScreen, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(HoldInScene(receiverScreen));
    harness.step();
    ASSERT_EQ(receiverScreen->ClassRows().size(), 1u);
    receiverScreen->OnClassRowTap(CLCMultiNodeButton::kEventTapped, receiverScreen->ClassRows()[0], nullptr,
                                  nullptr);
    harness.step();
    // The running scene carries its screen as a plain pointer. It is read back as the base object
    // first, so that the dynamic cast can check the type.
    auto* screen = dynamic_cast<CClassTestSetupClass*>(static_cast<cocos2d::CCObject*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->Lists().size() == 2; }));
    screen->OnStudentTap(2018);
    CMyPopEdit* box = screen->GetKeypadBox();
    ASSERT_TRUE(box && box->edit);
    // The open box sets the receiver collecting; a press before that could be missed.
    ASSERT_TRUE(
        harness.stepUntil([&] { return controller->GetState() == CCTControllerThread::kCollecting; }));
    emit(2, 1, R"([{"CardID":"3018","RepeatFlag":"1","Answer":"A"}])", 0);
    // The box takes the keypad's number from the press, not the answer "A".
    ASSERT_TRUE(harness.stepUntil([&] { return std::string(box->edit->GetText()) == "3018"; }));
    const auto& buttons = box->GetButtons();
    // The box expects the button's position in its list, not its id, so the OK button is searched
    // for and its index passed as the pointer.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->id == CPopNode::kButtonOk)
            box->OnButtonEvent(CLCFlatButton::kEventCellTapped, nullptr, reinterpret_cast<void*>(i), nullptr);
    }
    // The key ends in the pupil's id and the value is the keypad's number.
    ASSERT_TRUE(waitForDb("SELECT value FROM kv WHERE app_id = 1171 AND key = ?", {"UKEYPADID2018"}, "3018"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.toastTexts().size() == 1; }));
    EXPECT_EQ(dialogs.toastTexts()[0], "@ctr_setusersuccess");
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.step();
    EndController(controller);

    // The first opening left a 2006 behind, which would make OpenReceiver return before the new
    // receiver is ready.
    listener.messages.clear();
    // The listener must hold the slot before the receiver opens, or its messages would not be
    // seen.
    CEventBridge::Get().TakeSlot(&listener, event_selector(Listener::OnMsg));
    controller = OpenReceiver();
    ASSERT_NE(controller, nullptr);
    // This is a new controller, so it can know the binding only from what was kept outside the old
    // one.
    EXPECT_EQ(controller->FindUserByKeypad("3018"), 2018);
    EndController(controller);
}

}  // namespace
