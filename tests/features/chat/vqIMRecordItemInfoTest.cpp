#include "features/chat/core/vqIMRecordItemInfo.h"

#include "base/vqJson.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/core/vqWeChatContentFactory.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The top of a small item tree: answers with the test's store.
class StoreRoot : public vqIMItemBaseObject {
public:
    explicit StoreRoot(vqImLocalStorage* storage)
        : vqIMItemBaseObject(nullptr, kService), m_storage(storage) {}
    vqImLocalStorage* getLocalStorage() override { return m_storage; }

private:
    vqImLocalStorage* m_storage;
};

class ChatRecordItem : public ::testing::Test {
protected:
    void SetUp() override { vqIMRecordItemInfo::setContentFactory(vqWeChatContentFactory::create); }
    void TearDown() override { vqIMRecordItemInfo::setContentFactory(nullptr); }

    static vqIMRecordItemInfo* make(const char* json) {
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(json)) << json;
        return vqIMRecordItemInfo::create(nullptr, &parsed);
    }

    static std::vector<std::string> keys(vqJson& json) {
        std::vector<std::string> names;
        for (int i = 0; vqJsonNode* node = json.getNodeAt(i); ++i)
            names.push_back(node->key ? node->key : "");
        return names;
    }

    vqtest::EngineHarness harness;
};

TEST_F(ChatRecordItem, GroupAndOneToOneSpeakWithTheEightWireKeys) {
    struct Case {
        const char* json;
        const char* command;
    } cases[] = {
        {R"({"id":0,"zone_id":77,"from":3,"ts":5,"session_id":"77","cb_id":"c1","body":"{}","status":0})",
         "Chat.ZoneSpeak"},
        {R"({"from":3,"to":7,"ts":5,"session_id":"3-7","cb_id":"c2","body":"{}","errorCode":10202})",
         "Chat.Speak"},
    };
    for (const Case& c : cases) {
        vqIMRecordItemInfo* record = make(c.json);
        vqIMCmdInfo* cmd = record->toSpeakCmd();
        EXPECT_STREQ(cmd->command(), c.command);
        vqJson wire;
        ASSERT_TRUE(wire.parse(cmd->json()));
        EXPECT_EQ(keys(wire), (std::vector<std::string>{"id", "zone_id", "from", "to", "ts", "session_id",
                                                        "cb_id", "body"}));
    }
}

TEST_F(ChatRecordItem, StoreFormCarriesStateContentSummaryAndTheRefusalInsideTheBody) {
    vqIMRecordItemInfo* record = make(
        R"({"from":3,"to":7,"session_id":"3-7","cb_id":"c1","body":"{\"Type\":\"text\",\"Text\":\"hi\"}"})");
    EXPECT_EQ(record->m_nStatus, vqIMRecordItemInfo::kUnset) << "no status in the JSON";
    record->m_nErrorCode = 10303;
    vqJson stored;
    ASSERT_TRUE(record->toJson(&stored, vqIMRecordItemInfo::Form::Store));
    EXPECT_EQ(stored.getInt("status", 0), 200);
    EXPECT_EQ(stored.getInt("chattype", 0), vqWeChatContentBaseInfor::kChatText);
    EXPECT_STREQ(stored.getString("chattext", ""), "hi");
    vqJson body;
    ASSERT_TRUE(body.parse(stored.getString("body", "")));
    EXPECT_EQ(body.getInt("errorCode", 0), 10303);
    EXPECT_STREQ(body.getString("Text", ""), "hi");

    vqIMRecordItemInfo* picture = make(R"({"cb_id":"c2","body":"{\"Type\":\"image\",\"Name\":\"n\"}"})");
    vqJson pictureForm;
    picture->toJson(&pictureForm, vqIMRecordItemInfo::Form::Store);
    EXPECT_EQ(pictureForm.getInt("chattype", 0), vqWeChatContentBaseInfor::kChatPicture);
    EXPECT_STREQ(pictureForm.getString("chattext", "?"), "") << "only text messages are searchable";
}

TEST_F(ChatRecordItem, OversizedOrUnreadableBodiesHaveNoContent) {
    std::string huge =
        "{\"Type\":\"text\",\"Text\":\"" + std::string(vqIMRecordItemInfo::kMaxContentBody, 'a') + "\"}";
    vqIMRecordItemInfo record(nullptr);
    record.setBody(huge);
    EXPECT_EQ(record.getContent(), nullptr);
    record.setBody("not json");
    EXPECT_EQ(record.getContent(), nullptr);
    record.setBody(R"({"Type":"text","Text":"ok"})");
    ASSERT_NE(record.getContent(), nullptr);
    EXPECT_EQ(record.getContent()->getParent(), &record);
}

TEST_F(ChatRecordItem, CommandViews) {
    struct Case {
        const char* body;
        bool command;
        std::vector<int64_t> ids;
        const char* param;
    } cases[] = {
        {R"({"Type":"cmd","Cmd":"CancleMessage","P1":"9007199254740993"})", true, {9007199254740993LL}, ""},
        {R"({"Type":"cmd","Cmd":"CancleMessage","P1":"0"})", true, {}, ""},
        {R"({"Type":"cmd","Cmd":"CancleMessage","P1":"12abc"})", true, {}, ""},
        {R"({"Type":"cmd","Cmd":"DeleteMessage","P1":"[123,456,0,-4,789]"})", true, {123, 456, 789}, ""},
        {R"({"Type":"cmd","Cmd":"DeleteMessage","P1":"1],\"x\":[2"})", true, {}, ""},
        {R"({"Type":"cmd","Cmd":"BanUser","P1":"{}","P2":"zone"})", true, {}, "zone"},
        {R"({"Type":"Cmd","Cmd":"CancleMessage","P1":"5"})", false, {}, ""},
        {R"({"Type":"text","Text":"CancleMessage"})", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        vqIMRecordItemInfo record(nullptr);
        record.m_nFrom = 42;
        record.setCbId("cb");
        record.setBody(c.body);
        vqJson view;
        ASSERT_EQ(record.extractCommand(&view), c.command);
        if (!c.command)
            continue;
        std::vector<int64_t> ids;
        view.getInt64Vector("recordlist", &ids);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(view.getInt("userid", 0), 42);
        EXPECT_STREQ(view.getString("cbid", ""), "cb");
        EXPECT_STREQ(view.getString("param", ""), c.param);
    }
}

TEST_F(ChatRecordItem, SavesThroughTheStoreItsTreeReaches) {
    vqImLocalStorage* storage = new vqImLocalStorage();
    ASSERT_TRUE(storage->open((harness.home().dataRoot() / "db/chat7.db").string()));
    StoreRoot root(storage);
    vqIMRecordItemInfo* record = make(R"({"id":4,"session_id":"3-7","cb_id":"c1","body":"{}","status":100})");
    EXPECT_FALSE(record->save()) << "no store without a parent";
    record->setParent(&root);
    EXPECT_TRUE(record->save());
    vqJson row;
    ASSERT_TRUE(storage->db()->getRecordByCbId("c1", &row));
    EXPECT_EQ(row.getInt("status", 0), 100);
    storage->release();
}

}  // namespace
