/*
 * Checks how the older inbox and outbox records are read from JSON, what they derive from it and
 * how they write it back. A test assembles a notice text, ParseRecord turns it into a record or
 * into null when it is refused, and the getters or ToJson are then compared with expected values.
 * No screen or request takes part, and text tables are needed only for the status texts.
 */
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "testing/AppTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Text tables last for one test.
class NoticeRecords : public vqtest::AppTestFixture {};

// The message text begins with a space because it is appended directly to the status text.
constexpr const char* kStatusTexts =
    R"({"RscStrings":{"labeltxt_notice_notread":"unread","labeltxt_notice_readed":"read",)"
    R"("labeltxt_notice_needconfirm":"confirm?","labeltxt_notice_confirmed":"confirmed",)"
    R"("labeltxt_notice_needselect":"choose?","labeltxt_notice_selected":"chosen",)"
    R"("labeltxt_notice_needissue":"waiting","labeltxt_notice_rejected":"rejected",)"
    R"("labeltxt_notice_released":"released","labeltxt_notice_smsinfo":" [%d sms, %d]"}})";

// A malformed literal is reported as a failure here, with its text, and the document is returned
// all the same, so the calling test goes on.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A complete notice object with extra members appended.
std::string Notice(const std::string& extra) {
    // The extra members follow the publisher without a separator, so they must begin with a comma.
    // An empty string gives the smallest notice that is accepted.
    return R"({"notice_id":"n1","body":"Hello","pub_time":1700000000,"publisher":7)" + extra + "}";
}

template <typename Record>
Record* ParseRecord(const std::string& text) {
    // The parsed document lives only until the return statement ends, so a record must not keep
    // pointers into it.
    Record* record = Record::create();
    return record->ParseJson(Parse(text).get()) ? record : nullptr;
}

TEST_F(NoticeRecords, ANoticeNeedsItsIdBodyTimeAndPublisher) {
    struct Case {
        const char* name;
        std::string json;
        bool valid;
    } cases[] = {
        {"complete", Notice(""), true},
        {"no publisher", R"({"notice_id":"n1","body":"Hello","pub_time":1700000000})", false},
        {"empty id", R"({"notice_id":"","body":"b","pub_time":1700000000,"publisher":7})", false},
        {"empty body", R"({"notice_id":"n1","body":"","pub_time":1700000000,"publisher":7})", false},
        {"no time", R"({"notice_id":"n1","body":"b","publisher":7})", false},
        {"negative time", R"({"notice_id":"n1","body":"b","pub_time":-5,"publisher":7})", false},
        {"time past 32 bits", R"({"notice_id":"n1","body":"b","pub_time":1700000000000,"publisher":7})", false},
        {"id of 10 KB", R"({"notice_id":")" + std::string(10240, 'x') + R"(","body":"b","pub_time":1,"publisher":7})",
         false},
        {"id with a newline", R"({"notice_id":"n\n1","body":"b","pub_time":1,"publisher":7})", false},
        {"id as a number", R"({"notice_id":5,"body":"b","pub_time":1,"publisher":7})", false},
    };
    // Both record types share the same minimum and have to agree on every case. The time
    // 1700000000000 is refused because it does not fit into 32 bits, and a numeric id is not
    // turned into text.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRecord<CNoticeInboxInfo>(c.json) != nullptr, c.valid) << c.name;
        EXPECT_EQ(ParseRecord<CNoticeOutboxInfo>(c.json) != nullptr, c.valid) << c.name;
    }
}

TEST_F(NoticeRecords, OnlyChoiceSetsWithoutGapsCount) {
    struct Case {
        const char* items;
        int count;
    } cases[] = {
        {R"([{"id":1,"text":"Yes"},{"id":2,"text":"No"}])", 2},
        {R"([{"id":2,"text":"No"}])", 0},
        {R"([{"id":1,"text":"Yes"},{"id":0,"text":"stop"},{"id":2,"text":"No"}])", 1},
        {R"([{"id":1,"text":"A"},{"id":2,"text":"B"},{"id":3,"text":"C"}])", 3},
        {R"([{"id":1,"text":"A"},{"id":3,"text":"C"}])", 0},
        {R"([{"id":-1,"text":"skip"},{"id":1,"text":"A"}])", 1},
        {R"([{"id":1,"text":""},{"id":2,"text":"B"}])", 0},
        {R"([{"id":1,"text":"A"},{"id":4,"text":"end"},{"id":2,"text":"B"}])", 1},
        {R"([7,"x",{"id":1,"text":"A"}])", 1},
        {R"({"id":1})", 0},
    };
    // Choices count only if their ids run from 1 without a gap: 1 and 3 give 0, not 1. Negative
    // ids and elements that are no objects are skipped, while 0 or 4 ends the reading, so 1, 0, 2
    // gives 1. An empty text counts as missing, and for id 1 that voids the whole set.
    for (const Case& c : cases) {
        CNoticeInboxInfo* record = ParseRecord<CNoticeInboxInfo>(Notice(std::string(R"(,"ack_items":)") + c.items));
        ASSERT_NE(record, nullptr) << c.items;
        EXPECT_EQ(record->ack_count, c.count) << c.items;
    }
    // The place in the array does not matter: the text of id 1 goes to index 0 and that of id 2 to
    // index 1.
    CNoticeInboxInfo* two = ParseRecord<CNoticeInboxInfo>(
        Notice(R"(,"ack_items":[{"id":2,"text":"No"},{"id":1,"text":"Yes"}])"));
    EXPECT_EQ(two->ack_texts[0], "Yes");
    EXPECT_EQ(two->ack_texts[1], "No");
}

TEST_F(NoticeRecords, TimesAreLocalAndAZeroReadTimeStaysUnread) {
    CNoticeInboxInfo* record = ParseRecord<CNoticeInboxInfo>(Notice(R"(,"read_time":0,"zone_id":30)"));
    ASSERT_NE(record, nullptr);
    // The publishing time is shifted by the local offset when it is read.
    EXPECT_EQ(record->pub_time, vq_sub_local_offset(1700000000));
    // Zero means unread and must not be shifted: with any offset other than zero it would become a
    // time, and the notice would look read.
    EXPECT_EQ(record->read_time, 0);
    EXPECT_FALSE(record->IsRead());
    EXPECT_TRUE(record->NeedsAttention());
    EXPECT_EQ(record->zone_id, 30);
}

TEST_F(NoticeRecords, InboxAndOutboxWriteBackWhatTheyRead) {
    CNoticeInboxInfo* inbox = ParseRecord<CNoticeInboxInfo>(Notice(
        R"(,"recv_range":100,"area_id":44,"zone_id":3,"read_time":1700000100,"ack_value":2,"tag_open":9,)"
        R"("ack_items":[{"id":1,"text":"Yes"},{"id":2,"text":"No"}])"));
    ASSERT_NE(inbox, nullptr);
    // When both are present, area_id 44 wins over zone_id 3, and only area_id is written back
    // below.
    EXPECT_EQ(inbox->zone_id, 44);
    EXPECT_TRUE(inbox->replyOpen);
    // The caller owns the document that ToJson returns, hence the unique_ptr.
    std::unique_ptr<vqJson> written(inbox->ToJson());
    std::string text;
    written->toString(&text);
    // Compared as text, so the order of the members counts too. The publishing time is 1700000000
    // again, which shows that writing undoes the local shift made on reading.
    EXPECT_EQ(text, R"({"notice_id":"n1","body":"Hello","pub_time":1700000000,"publisher":7,"tag_open":9,)"
                    R"("recv_range":100,"ack_items":[{"id":1,"text":"Yes"},{"id":2,"text":"No"}],)"
                    R"("area_id":44,"read_time":1700000100,"ack_value":2})");
    CNoticeInboxInfo* again = CNoticeInboxInfo::create();
    // Reading the written document again must give an equal record, so the times survive a full
    // round.
    ASSERT_TRUE(again->ParseJson(written.get()));
    EXPECT_EQ(again->read_time, inbox->read_time);
    EXPECT_EQ(again->Compare(inbox), 0);

    CNoticeOutboxInfo* outbox = ParseRecord<CNoticeOutboxInfo>(Notice(
        R"(,"delivery_time":1700000050,"to":[5,0,6],"tag_filter":6,"status":200,)"
        R"("sms_text":"Come","sms_count":3,"cost_sum":9)"));
    ASSERT_NE(outbox, nullptr);
    // A receiver of 0 is dropped on reading and therefore also missing from the written list.
    EXPECT_EQ(outbox->to, (std::vector<int>{5, 6}));
    EXPECT_TRUE(outbox->HasSms());
    std::unique_ptr<vqJson> sent(outbox->ToJson());
    text.clear();
    sent->toString(&text);
    // The three SMS members are read but not written back, while tag_open and recv_range, absent
    // from the input, are written as 0.
    EXPECT_EQ(text, R"({"notice_id":"n1","body":"Hello","pub_time":1700000000,"publisher":7,"tag_open":0,)"
                    R"("recv_range":0,"delivery_time":1700000050,"to":[5,6],"tag_filter":6,"status":200})");
}

TEST_F(NoticeRecords, StatusTextsAndColoursFollowTheStateOfTheNotice) {
    // The texts must be installed before a record is asked for its status text.
    installTextTables(kStatusTexts);
    struct InboxCase {
        const char* extra;
        const char* text;
        cocos2d::ccColor3B status;
        cocos2d::ccColor3B body;
    } inboxCases[] = {
        {"", "unread", {255, 0, 0}, {0, 0, 0}},
        {R"(,"read_time":5)", "read", {166, 166, 166}, {80, 80, 80}},
        {R"(,"read_time":5,"ack_items":[{"id":1,"text":"OK"}])", "confirm?", {255, 0, 0}, {0, 0, 0}},
        {R"(,"read_time":5,"ack_value":1,"ack_items":[{"id":1,"text":"OK"}])", "confirmed", {166, 166, 166},
         {80, 80, 80}},
        {R"(,"ack_items":[{"id":1,"text":"Y"},{"id":2,"text":"N"}])", "choose?", {255, 0, 0}, {0, 0, 0}},
        {R"(,"read_time":5,"ack_value":2,"ack_items":[{"id":1,"text":"Y"},{"id":2,"text":"N"}])", "chosen",
         {166, 166, 166}, {80, 80, 80}},
    };
    // One choice asks for a confirmation, two ask for a selection, and an answer of 1 or 2 settles
    // it. An open question outranks the reading: with a read time but no answer the notice stays
    // red and says "confirm?". Without choices the read time alone decides.
    for (const InboxCase& c : inboxCases) {
        CNoticeInboxInfo* record = ParseRecord<CNoticeInboxInfo>(Notice(c.extra));
        ASSERT_NE(record, nullptr) << c.extra;
        EXPECT_EQ(record->GetStatusText(), c.text) << c.extra;
        EXPECT_TRUE(record->GetStatusColor() == c.status) << c.extra;
        EXPECT_TRUE(record->GetTextColor() == c.body) << c.extra;
    }
    struct OutboxCase {
        const char* extra;
        const char* text;
        cocos2d::ccColor3B status;
        bool attention;
    } outboxCases[] = {
        {R"(,"status":0)", "waiting", {0, 0, 0}, true},
        {R"(,"status":101)", "rejected", {166, 166, 166}, false},
        {R"(,"status":200)", "released", {128, 128, 128}, false},
        {R"(,"status":7)", "", {128, 128, 128}, false},
        {R"(,"status":200,"sms_text":"Come","sms_count":0,"cost_sum":0)", "released", {128, 128, 128}, false},
        {R"(,"status":200,"sms_text":"Come","sms_count":2,"cost_sum":0)", "released [2 sms, 0]", {128, 128, 128},
         false},
        {R"(,"status":7,"sms_text":"Come","sms_count":1,"cost_sum":3)", " [1 sms, 3]", {128, 128, 128}, false},
        {R"(,"status":200,"sms_count":2,"cost_sum":4)", "released", {128, 128, 128}, false},
    };
    // The SMS part appears only with both a text and a count above 0; a cost of 0 does not hide
    // it. It does not depend on the status either, so the unknown status 7 gives just " [1 sms,
    // 3]". Among these cases only status 0 asks for attention.
    for (const OutboxCase& c : outboxCases) {
        CNoticeOutboxInfo* record = ParseRecord<CNoticeOutboxInfo>(Notice(c.extra));
        ASSERT_NE(record, nullptr) << c.extra;
        EXPECT_EQ(record->GetStatusText(), c.text) << c.extra;
        EXPECT_TRUE(record->GetStatusColor() == c.status) << c.extra;
        EXPECT_EQ(record->NeedsAttention(), c.attention) << c.extra;
    }
}

TEST_F(NoticeRecords, InboxRecordsOfOneNoticeDifferByZoneAndCopyTheirState) {
    CNoticeInboxInfo* first = ParseRecord<CNoticeInboxInfo>(Notice(R"(,"zone_id":3)"));
    CNoticeInboxInfo* second = ParseRecord<CNoticeInboxInfo>(Notice(R"(,"zone_id":4,"read_time":9,"ack_value":1)"));
    CNoticeInboxInfo* other = ParseRecord<CNoticeInboxInfo>(
        R"({"notice_id":"n2","body":"b","pub_time":1700000000,"publisher":7,"zone_id":3})");
    // The same notice sent to zones 3 and 4 makes two records ordered by zone. The third has zone
    // 3 again but another notice id, and must still come after the first.
    EXPECT_LT(first->Compare(second), 0);
    EXPECT_GT(second->Compare(first), 0);
    EXPECT_LT(first->Compare(other), 0);
    // The states have to differ beforehand, or the check after copying would prove nothing.
    EXPECT_NE(first->GetStateBits(), second->GetStateBits());
    first->CopyState(second);
    // Both bits come from the second record, whose read time is 9 and answer 1; the first had
    // neither.
    EXPECT_EQ(first->GetStateBits(), CNoticeInboxInfo::kReadBit | CNoticeInboxInfo::kAnsweredBit);
}

TEST_F(NoticeRecords, TheJsonOfABodyIsFoundInsideMarkup) {
    struct Case {
        const char* body;
        const char* json;
    } cases[] = {
        {R"({"topiclist":[]})", R"({"topiclist":[]})"},
        {R"(<p>intro</p>{"topiclist":[{"content":"a"}]})", R"({"topiclist":[{"content":"a"}]})"},
        {"<p>only markup</p>", ""},
        {"plain text", ""},
        {"", ""},
    };
    // Markup before the JSON is cut off, and a body without any gives an empty string. An empty
    // result therefore means that the body is to be taken as plain text or markup.
    for (const Case& c : cases)
        EXPECT_EQ(CNoticeBaseInfo::FindBodyJson(c.body), c.json) << c.body;
}

}  // namespace
