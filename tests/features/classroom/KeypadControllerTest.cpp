#include "app/public/CGroupInfo.h"
#include "app/public/vqClassroomServices.h"
#include "app/zones/vqSessionStoreHost.h"
#include "base/vqJson.h"
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceKey.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A receiver the scripted driver reports about: present or not, whether it starts, its presses.
struct FakeReceiver {
    std::mutex lock;
    bool present = true;
    bool startWorks = true;
    std::deque<CCTControllerMsg> presses;
    // Keypads the receiver itself knows (-1: a stale entry).
    std::map<std::string, int> ownIds;

    void Press(const std::string& keypad, const std::string& data) {
        std::lock_guard<std::mutex> hold(lock);
        CCTControllerMsg press;
        press.m_nType = 2;
        press.m_strKeypadId = keypad;
        press.m_strData = data;
        presses.push_back(press);
    }
};

class ScriptedDriver : public CCTDeviceControllerImpl {
public:
    ScriptedDriver(CCTControllerThread& owner, std::shared_ptr<FakeReceiver> receiver)
        : CCTDeviceControllerImpl(owner), m_receiver(std::move(receiver)) {}
    bool Probe() override { return m_receiver->present; }
    bool Open() override {
        m_owner.SetDeviceInfo("7", "fk");
        return true;
    }
    bool Start() override { return m_receiver->startWorks; }
    bool Stop() override { return true; }
    bool PairKeypad() override { return false; }
    bool Poll(CCTControllerMsg& out) override {
        {
            std::lock_guard<std::mutex> hold(m_receiver->lock);
            if (m_receiver->presses.empty())
                return false;
            out.CopyFrom(m_receiver->presses.front());
            m_receiver->presses.pop_front();
        }
        out.m_nUserId = m_owner.FindUserByKeypad(out.m_strKeypadId);
        return true;
    }
    void GetCapacity(CCTDeviceCapacity& out) override {
        out.is_manual_keypad_id = true;
        out.max_option_count = 6;
    }
    int FindUserByKeypad(const std::string& keypadId) override {
        std::lock_guard<std::mutex> hold(m_receiver->lock);
        auto found = m_receiver->ownIds.find(keypadId);
        return found == m_receiver->ownIds.end() ? 0 : found->second;
    }

private:
    std::shared_ptr<FakeReceiver> m_receiver;
};

// What reached the phones, as (code, text).
class RecordingPhones : public vqClassroomServices {
public:
    bool SendToPhone(int code, vqJson& message) override {
        std::string text;
        message.toString(&text);
        std::lock_guard<std::mutex> hold(lock);
        sent.push_back({code, text});
        return true;
    }
    std::vector<std::pair<int, std::string>> Sent() {
        std::lock_guard<std::mutex> hold(lock);
        return sent;
    }
    std::mutex lock;
    std::vector<std::pair<int, std::string>> sent;
};

// The screen that holds the keypad listener slot.
class Listener : public cocos2d::CCObject {
public:
    bool OnMsg(int, void* p1, void*, void*) {
        messages.push_back(*static_cast<CCTControllerMsg*>(p1));
        return true;
    }
    bool Heard(int code) const {
        for (const CCTControllerMsg& m : messages) {
            if (m.m_nMsgCode == code)
                return true;
        }
        return false;
    }
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const CCTControllerMsg& m : messages)
            codes.push_back(m.m_nMsgCode);
        return codes;
    }
    std::vector<CCTControllerMsg> messages;
};

constexpr int kClass = 500;

class KeypadControllerTest : public ::testing::Test {
protected:
    KeypadControllerTest() {
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.port(), 1));
        folder = ::testing::TempDir() + "keypad-groups-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        host = std::make_shared<vqSessionStoreHost>();
        host->apiClient = [this] { return client; };
        host->groupFolder = [this] { return folder; };
        host->userId = [] { return 7; };
        CCTKeypadPlaces places;
        places.apiClient = [this] { return client; };
        places.sign = [] { return std::string("s1gn"); };
        places.findZone = [this](int id) {
            auto found = zones.find(id);
            return found == zones.end() ? nullptr : found->second;
        };
        places.toolClassId = [this] { return toolClass; };
        places.nowMs = [this] { return clockMs.load(); };
        places.sleepMs = [this](int ms) { clockMs += ms; };
        places.families.push_back([receiver = receiver](CCTControllerThread& owner) {
            return std::unique_ptr<CCTDeviceControllerImpl>(new ScriptedDriver(owner, receiver));
        });
        CCTControllerThread::SetPlaces(places);
        CEventBridge::Get().TakeSlot(&listener, event_selector(Listener::OnMsg));
    }
    ~KeypadControllerTest() override {
        EndController();
        CEventBridge::Get().ReleaseSlot(&listener);
        for (auto& zone : zones)
            zone.second->release();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
        std::filesystem::remove_all(folder);
    }
    // A class whose members are read from the fake server (edu roles 1, 2 and 4 take part, 8 does not).
    CGroupInfo* AddClass(int id, const std::vector<std::pair<int, int>>& members, bool read = true) {
        auto* zone = new CGroupInfo(host);
        zone->m_nZoneId = id;
        zone->m_strZoneName = "Class " + std::to_string(id);
        zone->m_nModeForm = 201;
        zones[id] = zone;
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].first) +
                    R"(,"uname":"S","edu_role":)" + std::to_string(members[i].second) + "}";
        api.on("GET", "/rest/zone/" + std::to_string(id) + "/all", vqtest::jsonReply(body + "]}"));
        if (read) {
            zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
            EXPECT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
        }
        return zone;
    }
    void KeypadIds(const std::string& body, bool hold = false, int status = 200) {
        vqtest::CannedReply reply = vqtest::jsonReply(body, status);
        reply.holdUntilReleased = hold;
        api.on("POST", CCTControllerThread::kBatchReadPath, reply);
    }
    CCTControllerThread* Controller() {
        if (!controller)
            controller = CCTControllerThread::GetKeypadController(true);
        return controller;
    }
    // Opens the receiver with the class's keypad ids and waits until it is ready.
    void OpenReady() {
        ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kOpen));
        ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2006); }));
    }
    void EndController() {
        if (!controller)
            return;
        controller->Stop();
        controller->release();
        controller = nullptr;
        EXPECT_TRUE(harness.stepUntil([] {
            CCTControllerThread* current = CCTControllerThread::GetKeypadController(false);
            if (current)
                current->release();
            return current == nullptr;
        }));
    }
    std::vector<std::string> PhoneTexts(int code) {
        std::vector<std::string> texts;
        for (auto& sent : phones.Sent()) {
            if (sent.first == code)
                texts.push_back(sent.second);
        }
        return texts;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer api;
    CVQHttpClient* client = nullptr;
    std::string folder;
    std::shared_ptr<vqSessionStoreHost> host;
    std::map<int, CGroupInfo*> zones;
    std::atomic<int64_t> clockMs{5000};
    int toolClass = kClass;
    std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
    RecordingPhones phones;
    vqtest::ScopedService<vqClassroomServices> phonesRegistered{phones};
    Listener listener;
    CCTControllerThread* controller = nullptr;
};

TEST(KeypadMappings, StudentsReadTheirKeypadIdsAndSortByThem) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"classid":5,"list":[{"u":3,"os":"B"},{"u":4,"o":42},{"u":0,"os":"Z"},
        {"u":5,"os":""},{"u":6,"os":"A"}]})"));
    CCTClassMapping mapping;
    ASSERT_TRUE(mapping.ReadJson(&json));
    std::vector<std::string> order;
    for (const CCTStudentMapping& s : mapping.Students())
        order.push_back(std::to_string(s.userId) + "=" + s.keypadId);
    EXPECT_EQ(order, (std::vector<std::string>{"4=42", "6=A", "3=B"}));
    vqJson none;
    ASSERT_TRUE(none.parse(R"({"list":[{"u":3,"os":"B"}]})"));
    EXPECT_FALSE(mapping.ReadJson(&none));
}

TEST(KeypadMappings, DeviceKeysKeepPlainNamesAndHashTheOthers) {
    EXPECT_EQ(MakeDeviceKey("tb12345"), "tb12345");
    const std::string hashed = MakeDeviceKey("SV-01 base");
    EXPECT_EQ(hashed.size(), 40u);
    EXPECT_EQ(hashed.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(KeypadControllerTest, OnlyOpeningIsAcceptedBeforeTheReceiverWasOpened) {
    receiver->present = false;
    CCTControllerThread* thread = Controller();
    for (int mode :
         {CCTControllerThread::kCollect, CCTControllerThread::kStopCollect, CCTControllerThread::kPair})
        EXPECT_FALSE(thread->RequestMode(mode)) << mode;
    EXPECT_TRUE(thread->RequestMode(CCTControllerThread::kOpen));
    // No receiver of any family: closed, and the thread ends.
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2001, 2015}));
    EXPECT_EQ(thread->GetState(), CCTControllerThread::kClosed);
}

TEST_F(KeypadControllerTest, OpeningWaitsForTheClassKeypadIdsAndIsReadyAfterASecond) {
    AddClass(kClass, {{101, 1}, {102, 2}, {103, 8}, {104, 4}});
    KeypadIds(R"({"data":["UKEYPADID101","A1","UKEYPADID000104","C3"],"result":0})", true);
    const int64_t start = clockMs.load();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kOpen));
    // A collect asked for while opening still runs once the receiver is ready.
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(
        harness.stepUntil([&] { return !api.requestsTo(CCTControllerThread::kBatchReadPath).empty(); }));
    harness.steps(5);
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kOpening);
    EXPECT_FALSE(listener.Heard(2006));

    const auto reads = api.requestsTo(CCTControllerThread::kBatchReadPath);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].formValue("keys"), R"(["UKEYPADID101","UKEYPADID102","UKEYPADID104"])");
    EXPECT_EQ(reads[0].queryValue("app_id"), "1171");
    EXPECT_EQ(reads[0].queryValue("sign"), "s1gn");

    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2009}));
    EXPECT_GE(clockMs.load() - start, 1000);
    EXPECT_EQ(Controller()->FindUserByKeypad("A1"), 101);
    EXPECT_EQ(Controller()->FindUserByKeypad("C3"), 104);
    EXPECT_EQ(Controller()->FindUserByKeypad("A"), 0);

    const auto ready = PhoneTexts(20);
    ASSERT_FALSE(ready.empty());
    vqJson info;
    ASSERT_TRUE(info.parse(ready[1].c_str()));
    EXPECT_EQ(info.getInt("msg", 0), 2006);
    EXPECT_STREQ(info.getString("name", ""), "fk7");
    EXPECT_STREQ(info.getString("type", ""), "fk");
    EXPECT_TRUE(info.getBool("is_manual", false));
    EXPECT_EQ(info.getInt("class", 0), kClass);
    EXPECT_EQ(info.getChildInt("capacity", "max_option_count", 0), 6);
}

TEST_F(KeypadControllerTest, KeypadIdRepliesBuildTheClassMappingOrLeaveIt) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[],"result":0})");
    OpenReady();
    struct Case {
        const char* body;
        int status;
        bool mapped;
        std::vector<std::string> students;
    } cases[] = {
        {R"({"data":["UKEYPADID000123","A","UKEYPADID124","B"]})", 200, true, {"123=A", "124=B"}},
        {R"({"result":0,"data":["UKEYPADID5","A"]})", 200, true, {}},  // first member is no array
        {R"({"data":["UKEYPADID7",7,"UKEYPADID8","B","UKEYPADX","C","UKEYPADID9"]})", 200, true, {"8=B"}},
        {R"({"data":["UKEYPADID1","A"],"result":3})", 200, false, {}},
        {R"({"data":["UKEYPADID1","A"]})", 500, false, {}},
        {R"(not json)", 200, false, {}},
    };
    int classId = 600;
    for (const Case& c : cases) {
        ++classId;
        AddClass(classId, {{123, 1}});
        KeypadIds(c.body, false, c.status);
        bool done = false;
        auto* request = new CCTClassLoadRequest{classId, [&done](int) { done = true; }};
        Controller()->LoadClassMapping(request);
        ASSERT_TRUE(harness.stepUntil([&] { return done; })) << c.body;
        std::optional<CCTClassMapping> mapping = Controller()->FindClassMapping(classId);
        ASSERT_EQ(mapping.has_value(), c.mapped) << c.body;
        if (!mapping)
            continue;
        std::vector<std::string> students;
        for (const CCTStudentMapping& s : mapping->Students())
            students.push_back(std::to_string(s.userId) + "=" + s.keypadId);
        EXPECT_EQ(students, c.students) << c.body;
    }
}

TEST_F(KeypadControllerTest, AMappedClassAndAClassWithoutZoneAreHandedBackAtOnce) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A"]})");
    OpenReady();
    for (int classId : {kClass, 999}) {
        int handedBack = 0;
        Controller()->LoadClassMapping(new CCTClassLoadRequest{classId, [&](int) { ++handedBack; }});
        EXPECT_EQ(handedBack, 1) << classId;
    }
}

TEST_F(KeypadControllerTest, MembersNotCachedAreReadFirst) {
    AddClass(kClass, {{101, 1}, {102, 1}}, false);
    KeypadIds(R"({"data":["UKEYPADID102","B"]})");
    OpenReady();
    EXPECT_EQ(Controller()->FindUserByKeypad("B"), 102);
}

TEST_F(KeypadControllerTest, PressesReachTheListenerAndThePhonesWithTheirStudents) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    receiver->ownIds["S9"] = -1;
    OpenReady();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    receiver->Press("A1", "C");
    receiver->Press("S9", "D");  // a stale spare keypad names nobody, not even through the class
    receiver->ownIds["A1"] = 0;
    ASSERT_TRUE(harness.stepUntil([&] {
        int presses = 0;
        for (const CCTControllerMsg& m : listener.messages)
            presses += m.m_nMsgCode == 2011;
        return presses == 2;
    }));
    std::vector<std::string> heard;
    for (const CCTControllerMsg& m : listener.messages) {
        if (m.m_nMsgCode == 2011)
            heard.push_back(m.m_strKeypadId + ":" + std::to_string(m.m_nUserId) + ":" + m.m_strData);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"A1:101:C", "S9:0:D"}));
    const auto toPhones = PhoneTexts(20);
    vqJson press;
    ASSERT_TRUE(press.parse(toPhones[toPhones.size() - 2].c_str()));
    EXPECT_EQ(press.getInt("msg", 0), 2011);
    EXPECT_EQ(press.getInt("user_id", 0), 101);
    EXPECT_STREQ(press.getString("keypad_id", ""), "A1");
    EXPECT_STREQ(press.getString("data", ""), "C");
}

TEST_F(KeypadControllerTest, PhoneCodesDriveTheController) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    vqJson connect;
    connect.setInt("cmd", 13);
    ASSERT_TRUE(Controller()->HandlePhoneCommand(connect));
    ASSERT_TRUE(harness.stepUntil([&] { return PhoneTexts(20).size() >= 2; }));
    EXPECT_EQ(PhoneTexts(100), (std::vector<std::string>{R"({"request":13})"}));
    vqJson again;
    ASSERT_TRUE(again.parse(PhoneTexts(20).back().c_str()));
    EXPECT_EQ(again.getInt("msg", 0), 2006);

    // Codes 14 and 15 run in order.
    vqJson start;
    start.setInt("cmd", 14);
    vqJson stop;
    stop.setInt("cmd", 15);
    EXPECT_TRUE(Controller()->HandlePhoneCommand(start));
    EXPECT_TRUE(Controller()->HandlePhoneCommand(stop));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2010); }));
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kStopped);
    vqJson other;
    other.setInt("cmd", 99);
    EXPECT_FALSE(Controller()->HandlePhoneCommand(other));
}

TEST_F(KeypadControllerTest, APhoneConnectToAClosedControllerAnswersAndOpens) {
    receiver->present = false;
    vqJson connect;
    connect.setInt("cmd", 13);
    ASSERT_TRUE(Controller()->HandlePhoneCommand(connect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    EXPECT_EQ(PhoneTexts(100), (std::vector<std::string>{R"({"request":13})"}));
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2001, 2015}));
}

TEST_F(KeypadControllerTest, AFailedStartClosesTheReceiver) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    receiver->startWorks = false;
    OpenReady();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2008, 2008, 2015}));
}

TEST_F(KeypadControllerTest, SettingChangeReplacesTheMappings) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    OpenReady();
    vqJson command;
    ASSERT_TRUE(command.parse(
        R"({"cmd":"setting-change","params":{"list":[{"classid":500,"list":[{"u":105,"os":"Q"}]}]}})"));
    Controller()->Execute(command);
    EXPECT_EQ(Controller()->FindUserByKeypad("Q"), 105);
    EXPECT_EQ(Controller()->FindUserByKeypad("A1"), 0);
    vqJson written;
    Controller()->WriteMappings(&written);
    std::string text;
    written.toString(&text);
    EXPECT_EQ(text, R"({"list":[{"classid":500,"list":[{"u":105,"os":"Q"}]}]})");
}

}  // namespace
