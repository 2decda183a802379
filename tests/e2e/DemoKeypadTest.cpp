#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "os/DynamicLibrary.h"
#include "app/names/vqDisplayNames.h"
#include "app/userdb/vqUserListDB.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "testing/ScopedService.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kClass = 602;

// The listening screen.
class Listener : public cocos2d::CCObject {
public:
    bool OnMsg(int, void* p1, void*, void*) {
        messages.push_back(*static_cast<CCTControllerMsg*>(p1));
        return true;
    }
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
    void TearDown() override {
        CEventBridge::Get().ReleaseSlot(&listener);
        RemoveGlobalParam("classtool_classid");
        CCTControllerThread::SetPlaces(CCTKeypadPlaces::ForProgram());
    }

    Listener listener;
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqtest::ScopedService<vqNameServices> namesRegistered{&stores.Names()};
    vqUserListDB userList;
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{&userList};
};

TEST_F(DemoKeypad, APupilsPressArrivesAsThatPupilsAnswer) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    stores.ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.Zones().FindZone(kClass) != nullptr; }));
    SetGlobalParam("classtool_classid", GlobalParamInt(kClass));
    CCTKeypadPlaces places = CCTKeypadPlaces::ForProgram();
    places.families = CCTKeypadPlaces::ReaderFamilies("libNoSuchReader.so", TOPICREADER_V2_SIM);
    CCTControllerThread::SetPlaces(places);
    CEventBridge::Get().TakeSlot(&listener, event_selector(Listener::OnMsg));

    std::string error;
    std::optional<os::DynamicLibrary> sim = os::DynamicLibrary::open(TOPICREADER_V2_SIM, &error);
    ASSERT_TRUE(sim) << error;
    auto* emit = sim->function<void(int, int, const char*, int)>("TPSIM_Emit", &error);
    ASSERT_NE(emit, nullptr) << error;

    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->RequestMode(CCTControllerThread::kOpen));
    ASSERT_TRUE(controller->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Find(2009) != nullptr; }));
    EXPECT_EQ(controller->FindUserByKeypad("3001"), 2016);

    emit(2, 1, R"([{"CardID":"3002","RepeatFlag":"1","Answer":" B "}])", 0);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Find(2011) != nullptr; }));
    const CCTControllerMsg* press = listener.Find(2011);
    EXPECT_EQ(press->m_nUserId, 2017);
    EXPECT_EQ(press->m_strData, "B");

    controller->Stop();
    controller->release();
    EXPECT_TRUE(harness.stepUntil([] {
        CCTControllerThread* current = CCTControllerThread::GetKeypadController(false);
        if (current)
            current->release();
        return current == nullptr;
    }));
}

}  // namespace
