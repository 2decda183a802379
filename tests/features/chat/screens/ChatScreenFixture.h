#pragma once

#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqApiServerServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeImServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace chattest {

// A signed-in pupil (user 3, in class 601) whose chat service runs against the loopback IM server, with
// the real chat feature registered and the shipped layouts.
class ChatScreenFixture : public vqtest::SignedInScreenFixture {
protected:
    static constexpr int kMe = 3;
    static constexpr int kClass = 601;

    void SetUp() override {
        server.serveChat();
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::pupil(kMe, "Mia").inClass(kClass)));
        auto* service = new vqImServiceObject();
        service->setStorePath((harness.home().dataRoot() / "db/chat3.db").string());
        service->setUser(kMe, [](vqImLogin* login) {
            login->token = "token-3";
            return true;
        });
        service->setClientClock([this] { return seconds; });
        ASSERT_TRUE(service->start("127.0.0.1", server.port()));
        service->client()->setPollWait(10);
        chat.adoptService(service);
        service->release();
    }
    void TearDown() override {
        chat.StopImService();
        if (!m_groupFolder.empty())
            std::filesystem::remove_all(m_groupFolder);
    }

    // A class group of the session whose members the platform answers with (kept in a folder of the
    // test's own); with hold, the answer waits for api.release().
    void addGroupWithMembers(int zoneId, const std::string& membersJson, bool hold = false) {
        auto host = std::make_shared<vqSessionStoreHost>();
        m_groupFolder = ::testing::TempDir() + "chat-members-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(m_groupFolder);
        host->groupFolder = [folder = m_groupFolder] { return folder; };
        host->apiClient = [] { return GetApiServerServices().GetApiClient(); };
        host->userId = [] { return kMe; };
        session.host = host;
        session.addZone(zoneId, vqtest::SessionUser::kClassForm);
        vqtest::CannedReply members = vqtest::jsonReply(membersJson);
        members.holdUntilReleased = hold;
        api.on("GET", "/rest/zone/" + std::to_string(zoneId) + "/all", members);
    }

    vqImServiceObject* service() { return chat.service(); }

    // Frames with the service stepped in each, until the condition holds. Without a count the bound is
    // time, as replies of the loopback servers come as fast as the machine is; a count is for frames that
    // must pass while nothing should happen.
    bool pump(const std::function<bool()>& done, int maxSteps = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; maxSteps > 0 ? i < maxSteps : std::chrono::steady_clock::now() < deadline; ++i) {
            if (done())
                return true;
            service()->step(0.02f);
            harness.step();
        }
        return done();
    }
    void addToServer(const std::string& sessionId, int from, const std::string& text, int to = 0, int zone = 0) {
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            history.add(sessionId, from, R"({"Type":"text","Text":")" + text + "\"}", to, zone);
        });
    }
    // The server tells the client that the session has a newer message.
    void announce(const std::string& sessionId) {
        int64_t id = 0;
        int64_t ts = 0;
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            id = history.messages(sessionId).back().id;
            ts = history.messages(sessionId).back().ts;
        });
        server.send("Chat.SessionUpt", R"({"session_id":")" + sessionId + R"(","msg_id":)" + std::to_string(id) +
                                           R"(,"ts":)" + std::to_string(ts) + R"(,"recv":1})");
    }
    // The session's records in memory once its synchronisation is over.
    bool synced(const char* sessionId, size_t records) {
        if (!pump([&] { return service()->hasSessionList(); }))
            return false;
        vqIMSessionItemInfo* session = service()->sessionList()->getOrCreate(sessionId);
        return pump([&] {
            vqIMRecordList* list = session->getRecordList();
            return !list->isSyncing() && list->records().size() >= records;
        });
    }
    // The bubble nodes of that class in the shown cells, oldest first.
    template <typename Node>
    static std::vector<Node*> bubbles(vqWeChatDetailScene* screen) {
        std::vector<Node*> found;
        CListView* list = screen->messageList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            if (auto* node = cell ? dynamic_cast<Node*>(cell->getChildByTag(vqWeChatMessageCell::kContentTag))
                                  : nullptr)
                found.push_back(node);
        }
        return found;
    }
    cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    template <typename Screen>
    Screen* runningScreen() {
        cocos2d::CCScene* scene = running();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }

    vqtest::FakeHttpServer api;
    vqtest::FakeImServer server;
    vqChatFeature chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
    int64_t seconds = 1000;

private:
    std::string m_groupFolder;
};

}  // namespace chattest
