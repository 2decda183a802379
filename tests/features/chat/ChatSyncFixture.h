#pragma once

#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqWeChatContentFactory.h"
#include "tests/features/chat/ChatTestService.h"
#include "testing/EngineHarness.h"
#include "testing/FakeChatHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chattest {

// Stands for a conversation screen: "code cbid,cbid,..." per call of the session's listener.
class RecordListener : public cocos2d::CCObject {
public:
    void onRecords(vqIMSessionItemInfo::RecordList records, int code, int) {
        std::string line = std::to_string(code);
        if (records != nullptr) {
            line += " ";
            for (size_t i = 0; i < records->size(); ++i)
                line += (i ? "," : "") + (*records)[i]->cbId();
        }
        heard.push_back(line);
    }
    std::vector<std::string> codes(int code) const {
        std::vector<std::string> found;
        for (const std::string& line : heard) {
            if (std::stoi(line) == code)
                found.push_back(line);
        }
        return found;
    }
    std::vector<std::string> heard;
};

// A record list of one session over a real store, with the server's side played step by step by the
// test: each answer goes to the list only when the test asks, so orderings are exact.
class ChatSyncFixture : public ::testing::Test {
protected:
    static constexpr int kMe = 3;

    ChatSyncFixture() : service(new TestService((harness.home().dataRoot() / "db/chat3.db").string())) {
        vqIMRecordItemInfo::setContentFactory(vqWeChatContentFactory::create);
        sessions = new vqIMSessionList(service);
        listener = new RecordListener();
    }
    ~ChatSyncFixture() override {
        listener->release();
        delete sessions;
        service->release();
        vqIMRecordItemInfo::setContentFactory(nullptr);
    }

    static std::string textBody(const std::string& text) {
        return R"({"Type":"text","Text":")" + text + "\"}";
    }
    static std::string withdrawBody(int64_t id) {
        return R"({"Type":"cmd","Cmd":"CancleMessage","P1":")" + std::to_string(id) + "\"}";
    }

    // The session as the server's session list names it, with its record list and the test's listener.
    vqIMSessionItemInfo* open(const std::string& id) {
        vqJson element;
        element.setStdString("session_id", id);
        for (const vqtest::FakeChatHistory::Message& last : server.messages(id)) {
            element.setInt64("last_id", last.id);
            element.setInt64("last_ts", last.ts);
        }
        vqIMSessionItemInfo* session = sessions->mergeSession(&element);
        session->listener().set(
            listener, static_cast<vqIMSessionItemInfo::Listener::Callback>(&RecordListener::onRecords), 0);
        return session;
    }

    // Answers the oldest unanswered message-list request; false when none is waiting.
    bool answerOne() {
        for (size_t i = answered; i < service->sent.size(); ++i) {
            const std::string& line = service->sent[i];
            answered = i + 1;
            static const std::string kAsk = "Chat.GetSessionMsgList ";
            if (line.compare(0, kAsk.size(), kAsk) != 0)
                continue;
            std::string request = line.substr(kAsk.size());
            ++requests;
            vqJson ask;
            ask.parse(request.c_str());
            std::string replyText = R"({"result":0,"session_id":")" +
                                    std::string(ask.getString("session_id", "")) + R"(","messages":)" +
                                    server.pageJson(request) + "}";
            vqJson reply;
            EXPECT_TRUE(reply.parse(replyText.c_str()));
            vqIMSessionItemInfo* session = sessions->find(ask.getString("session_id", ""));
            if (session != nullptr)
                session->getRecordList()->onSyncRecordListcallback(&reply);
            return true;
        }
        return false;
    }
    void answerAll() {
        while (answerOne()) {
        }
        service->storage->db()->flush(false);
    }

    // The speak commands sent since the last call, as cb ids; each kept by the server and, with ack,
    // acknowledged.
    std::vector<std::string> takeSpeaks(bool ack) {
        std::vector<std::string> cbIds;
        for (size_t i = spoken; i < service->sent.size(); ++i) {
            const std::string& line = service->sent[i];
            size_t space = line.find(' ');
            std::string command = line.substr(0, space);
            if (command != "Chat.Speak" && command != "Chat.ZoneSpeak")
                continue;
            vqtest::FakeChatHistory::Message kept = server.speak(line.substr(space + 1));
            cbIds.push_back(kept.cbId);
            if (ack) {
                vqJson reply;
                reply.setInt("result", 0);
                reply.setStdString("cb_id", kept.cbId);
                reply.setInt64("msg_id", kept.id);
                reply.setInt64("ts", kept.ts);
                if (vqIMSessionItemInfo* session = sessions->find(kept.sessionId.c_str()))
                    session->getRecordList()->onSpeakAck(&reply);
            }
        }
        spoken = service->sent.size();
        return cbIds;
    }

    // What the file holds for the session, in (ts, id) order.
    std::vector<std::string> storedCbIds(const std::string& id) {
        service->storage->db()->flush(false);
        vqJsonRows rows;
        service->storage->db()->getRecordPage(id.c_str(), 100000, 0, &rows);
        std::vector<std::string> ids;
        for (auto at = rows.rbegin(); at != rows.rend(); ++at)
            ids.push_back((*at)->getString("cb_id", ""));
        return ids;
    }

    vqtest::EngineHarness harness;
    TestService* service;
    vqIMSessionList* sessions;
    RecordListener* listener;
    vqtest::FakeChatHistory server;
    size_t answered = 0;
    size_t spoken = 0;
    int requests = 0;
};

}  // namespace chattest
