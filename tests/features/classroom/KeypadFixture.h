#pragma once

#include "app/public/CGroupInfo.h"
#include "app/public/vqClassroomServices.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqJson.h"
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "runtime/CThreadObject.h"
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

namespace vqtest {

// A scripted receiver family, the fake platform for keypad ids and class members, the phones and the
// listening screen around one keypad controller.

// A receiver the scripted driver reports about: present or not, whether it starts, its presses.
struct FakeReceiver {
    // Guards the queue of presses, the own ids, the log and the commands. The three flags are
    // atomic because they are read without it.
    std::mutex lock;
    // Read on the controller thread while a test changes them.
    std::atomic<bool> present = true;
    std::atomic<bool> startWorks = true;
    // Students enter their keypads' own ids; otherwise keypads are numbered by the receiver.
    std::atomic<bool> manualIds = true;
    std::deque<CCTControllerMsg> presses;
    // Keypads the receiver itself knows (-1: a stale entry).
    std::map<std::string, int> ownIds;
    // The driver's commands and starts, in order.
    std::vector<std::string> log;
    // The commands as JSON texts.
    std::vector<std::string> commands;

    // Also overwrites an earlier entry. Setting 0 has the same effect on a lookup as having no
    // entry.
    void SetOwnId(const std::string& keypad, int userId) {
        std::lock_guard<std::mutex> hold(lock);
        ownIds[keypad] = userId;
    }
    // The press carries no student; ScriptedDriver::Poll adds the user when it takes the press
    // out.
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
    // The receiver is shared with the test, so it stays valid whichever of the two goes first.
    ScriptedDriver(CCTControllerThread& owner, std::shared_ptr<FakeReceiver> receiver)
        : CCTDeviceControllerImpl(owner), m_receiver(std::move(receiver)) {}
    bool Probe() override { return m_receiver->present; }
    bool Open() override {
        // Id and type together give the name "fk7" that tests find in phone texts and store keys.
        m_owner.SetDeviceInfo("7", "fk");
        return true;
    }
    bool Start() override {
        std::lock_guard<std::mutex> hold(m_receiver->lock);
        // Logged before the result is known, so a failing start leaves an entry too.
        m_receiver->log.push_back("start");
        return m_receiver->startWorks;
    }
    // Records the command before the base class handles it. The lock ends first, since a
    // std::mutex must not be taken twice by one thread and the base's work may come back to this
    // driver.
    void Execute(vqJson& command) override {
        {
            std::lock_guard<std::mutex> hold(m_receiver->lock);
            m_receiver->log.push_back(command.getString("cmd", ""));
            std::string text;
            command.toString(&text);
            m_receiver->commands.push_back(text);
        }
        CCTDeviceControllerImpl::Execute(command);
    }
    bool Stop() override { return true; }
    bool PairKeypad() override { return false; }
    // Takes the oldest press, or returns false at once when there is none. The lock is dropped
    // before the owner is asked for the student, because that lookup can come back to
    // FindUserByKeypad below, which takes the same lock.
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
        out.is_manual_keypad_id = m_receiver->manualIds;
        out.max_option_count = 6;
    }
    // 0 means the receiver does not know the keypad, and -1 is handed on as it is, so the caller
    // can tell a stale entry from an unknown one.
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
    // The text is made at the time of the call, so later changes to the message do not alter the
    // record.
    bool SendToPhone(int code, vqJson& message) override {
        std::string text;
        message.toString(&text);
        std::lock_guard<std::mutex> hold(lock);
        sent.push_back({code, text});
        return true;
    }
    // Returns a copy, so a test can walk through it while further messages come in.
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
    // Copies the message, since the pointer belongs to the sender. There is no lock, so delivery
    // must happen on the thread that reads the messages.
    bool OnMsg(int, void* p1, void*, void*) {
        messages.push_back(*static_cast<CCTControllerMsg*>(p1));
        return true;
    }
    // Looks through the messages since the start of the test: a code heard once stays heard, and a
    // second wait for it returns at once.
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

inline constexpr int kClass = 500;

class KeypadFixture : public ::testing::Test {
protected:
    KeypadFixture() {
        client = CVQHttpClient::create();
        client->retain();
        // The last argument keeps the client at one worker, so a held reply makes later requests
        // queue behind it.
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.port(), 1));
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = ::testing::TempDir() + "keypad-groups-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        host = std::make_shared<vqSessionStoreHost>();
        host->apiClient = [this] { return client; };
        host->groupFolder = [this] { return folder; };
        host->userId = [] { return 7; };
        places.apiClient = [this] { return client; };
        places.sign = [] { return std::string("s1gn"); };
        // An id that was not added gives null, which is how tests play a class without a zone.
        places.findZone = [this](int id) {
            auto found = zones.find(id);
            return found == zones.end() ? nullptr : found->second;
        };
        places.toolClassId = [this] { return toolClass; };
        places.nowMs = [this] { return clockMs.load(); };
        // Sleeping only moves the fake clock on, so a wait of 1000 ms takes no real time but can
        // still be measured.
        places.sleepMs = [this](int ms) { clockMs += ms; };
        // The factory holds its own share of the receiver and makes a new driver for the
        // controller that asks.
        places.families.push_back([receiver = receiver](CCTControllerThread& owner) {
            return std::unique_ptr<CCTDeviceControllerImpl>(new ScriptedDriver(owner, receiver));
        });
        // Must come before the controller is made, as must a later change of the families.
        CCTControllerThread::SetPlaces(places);
        CEventBridge::Get().TakeSlot(&listener, event_selector(Listener::OnMsg));
    }
    ~KeypadFixture() override {
        EndController();
        // A controller only the phones made ends on its own; its worker is joined here, not at exit.
        EXPECT_EQ(CThreadObject::StopAllWorkers(30000), 0);
        CEventBridge::Get().ReleaseSlot(&listener);
        // Released after the workers are joined, because findZone hands out these bare pointers.
        for (auto& zone : zones)
            zone.second->release();
        // Requests are cancelled and the workers waited for before the last reference to the
        // client goes.
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
        std::filesystem::remove_all(folder);
    }
    // Before the controller is made.
    void UseFamilies(std::vector<CCTKeypadFamily> families) {
        places.families = std::move(families);
        CCTControllerThread::SetPlaces(places);
    }
    // A class whose members are read from the fake server (edu roles 1, 2 and 4 take part, 8 does not).
    CGroupInfo* AddClass(int id, const std::vector<std::pair<int, int>>& members, bool read = true) {
        // zones holds one pointer per id and the destructor releases it, so add an id once per
        // test. With read set to false the members stay unloaded.
        auto* zone = new CGroupInfo(host);
        zone->m_nZoneId = id;
        zone->m_strZoneName = "Class " + std::to_string(id);
        zone->m_nModeForm = 201;
        zones[id] = zone;
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].first) +
                    R"(,"uname":"S","edu_role":)" + std::to_string(members[i].second) + "}";
        // Registered before the read below, which would otherwise find no reply. Members {101, 1}
        // become {"user_id":101,"uname":"S","edu_role":1}.
        api.on("GET", "/rest/zone/" + std::to_string(id) + "/all", vqtest::jsonReply(body + "]}"));
        if (read) {
            zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
            EXPECT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
        }
        return zone;
    }
    // A later call replaces the reply for the same path. With hold set, the server keeps it back
    // until api.release().
    void KeypadIds(const std::string& body, bool hold = false, int status = 200) {
        vqtest::CannedReply reply = vqtest::jsonReply(body, status);
        reply.holdUntilReleased = hold;
        api.on("POST", CCTControllerThread::kBatchReadPath, reply);
    }
    // Made at the first call, so a test can still change the receiver or the families before it.
    // The reference is kept until EndController.
    CCTControllerThread* Controller() {
        if (!controller)
            controller = CCTControllerThread::GetKeypadController(true);
        return controller;
    }
    // Opens the receiver with the class's keypad ids and waits until it is ready.
    void OpenReady() {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kOpen));
        ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2006); }));
    }
    void EndController() {
        if (!controller)
            return;
        controller->Stop();
        // Joined before the reference goes, so that no worker of this test outlives it.
        EXPECT_TRUE(controller->StopAndWait(30000));
        controller->release();
        controller = nullptr;
        // Waits until the shared controller is gone, so that the next test gets a new one. A
        // controller found while looking comes with a reference and is released at once.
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

    // Members are destroyed in reverse order, so the harness declared first goes last.
    vqtest::EngineHarness harness;
    CCTKeypadPlaces places;
    vqtest::FakeHttpServer api;
    CVQHttpClient* client = nullptr;
    std::string folder;
    std::shared_ptr<vqSessionStoreHost> host;
    std::map<int, CGroupInfo*> zones;
    // Atomic because the controller's sleeps move it while the test reads it.
    std::atomic<int64_t> clockMs{5000};
    int toolClass = kClass;
    std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
    RecordingPhones phones;
    // Declared after phones, so the service is unregistered before the object behind it is
    // destroyed.
    vqtest::ScopedService<vqClassroomServices> phonesRegistered{phones};
    Listener listener;
    CCTControllerThread* controller = nullptr;
};

}  // namespace vqtest
