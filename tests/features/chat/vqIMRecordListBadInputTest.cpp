#include "features/chat/core/vqIMRecordList.h"

#include "tests/features/chat/ChatSyncFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using chattest::ChatSyncFixture;

class RecordListBadInput : public ChatSyncFixture {};

std::string element(int64_t id, const std::string& cbId, const std::string& extra = "",
                    const std::string& session = "3-7") {
    return "{\"id\":" + std::to_string(id) + ",\"session_id\":\"" + session + "\",\"cb_id\":\"" + cbId +
           "\",\"from\":7,\"to\":3,\"ts\":" + std::to_string(1000 + id) + ",\"body\":\"{}\"" + extra + "}";
}

std::string many(int count, const std::string& session) {
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += (i > 1 ? "," : "") + element(100 + i, "m" + std::to_string(i), "", session);
    return list;
}

// Whatever a message page holds, nothing crashes, no cb id is held twice and what was stored stays.
TEST_F(RecordListBadInput, MessagePagesOfAnyShape) {
    using Messages = std::function<std::string(const std::string& session)>;
    struct Case {
        const char* name;
        Messages messages;  // the "messages" member's JSON for the session
        size_t stored;      // records of the session afterwards, the one stored before included
    } cases[] = {
        {"not an array", [](const std::string&) { return std::string("\"no\""); }, 1},
        {"elements that are no objects", [](const std::string&) { return std::string("[1,\"x\",null,[2]]"); },
         1},
        {"missing and wrong members",
         [](const std::string&) {
             return std::string(R"([{},{"id":"7","cb_id":"a"},{"id":-5,"cb_id":"b"},{"id":8}])");
         },
         1},
        {"huge ids, a negative time and a body that is no JSON",
         [](const std::string& sid) {
             std::string bad = element(12, "nj", "", sid);
             bad.replace(bad.find("\"{}\""), 4, "\"not json\"");
             return "[" + element(9007199254740993LL, "h", "", sid) + "," + bad + "]";
         },
         3},
        {"the same cb id twice",
         [](const std::string& sid) {
             return "[" + element(20, "dup", "", sid) + "," + element(21, "dup", "", sid) + "]";
         },
         2},
        {"another session's message",
         [](const std::string&) { return "[" + element(30, "other", "", "3-99") + "]"; }, 1},
        {"more messages than one reply may hold",
         [](const std::string& sid) { return "[" + many(1500, sid) + "]"; }, 1001},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sid = "3-" + std::to_string(10 + n++);
        vqJson before;
        before.parse(element(1, "kept-" + sid, "", sid).c_str());
        before.setInt("status", 100);
        service->storage->db()->storeRecord(&before);
        vqIMSessionItemInfo* session = open(sid);
        session->m_nLastId = 1000000;
        session->getRecordList()->checkSync();
        ASSERT_TRUE(session->getRecordList()->isSyncing());
        std::string text = R"({"result":0,"session_id":")" + sid + R"(","messages":)" + c.messages(sid) + "}";
        vqJson reply;
        ASSERT_TRUE(reply.parse(text.c_str()));
        session->getRecordList()->onSyncRecordListcallback(&reply);
        std::vector<std::string> ids = storedCbIds(sid);
        EXPECT_EQ(ids.size(), c.stored);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "kept-" + sid), 1);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a cb id held twice";
    }
    EXPECT_TRUE(storedCbIds("3-99").empty()) << "nothing stored under a session the page was not for";
}

}  // namespace
