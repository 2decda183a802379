/*
 * Checks how the first design's live record reads server replies and draft JSON and writes itself
 * back. Replies are parsed from literals, read into a fresh record and compared field by field;
 * drafts go out through writeToJson and in again through readFromJson, in part through the second
 * design's record too, because both designs read the same stored drafts. The remaining tests cover
 * the basic tag, the play addresses and the edit rights, which depend only on the record's own
 * fields.
 */
#include "features/live/legacy/vqLiveItemInfo.h"

#include "base/vqJson.h"
#include "features/live/vqLiveItemInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Text that doesn't parse is reported with its content but doesn't stop the test, so the caller
// still gets a json object to read from. The caller owns it; a temporary made inside a call lasts
// until that whole statement ends.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

std::string Form(const vqLiveItemInfo& record) {
    vqJson json;
    record.writeToJson(&json);
    std::string text;
    json.toString(&text);
    return text;
}

TEST(LegacyLiveRecord, ADetailReplyReadsTheFirstDesignsKeysAndChannel) {
    auto reply = Parse(R"({"basic_tag":{"id":"L7","name":"Tides","owner":5001,"begin_t":1700000000,
      "end_t":1700003600,"live_state":4,"privilege":0},"live_price":1200,"limit_num":300,"limited_num":9,
      "order_no":"N-1","order_state":6,"additionalContext":{"subtag":12},"timestamp":1700000100})");
    vqLiveItemInfo record;
    record.readFromDetail(reply.get());
    EXPECT_EQ("L7", record.id);
    EXPECT_EQ(4, record.liveState) << "a received 4 stays 4";
    EXPECT_EQ(0, record.privilege) << "no owner bit is added";
    EXPECT_EQ(300, record.limitNum);
    EXPECT_EQ("N-1", record.orderNo);
    EXPECT_EQ(6, record.orderState);
    EXPECT_EQ(1068, record.appId) << "channelAppid absent";
    EXPECT_EQ(12, record.subTag);
    // The reply's "timestamp" is kept outside the record: a free function hands it out after the
    // read.
    EXPECT_EQ(1700000100, LegacyLiveServerTime());

    // With no "live_price" the price is -1, not 0, since 0 is a real price: a free lesson.
    vqLiveItemInfo plain;
    plain.readFromDetail(Parse(R"({"basic_tag":{"id":"L8"}})").get());
    EXPECT_EQ(1068, plain.appId);
    EXPECT_EQ(0, plain.subTag);
    EXPECT_EQ(-1, plain.livePrice);
}

// Wrong kinds of values give the defaults, never a crash.
TEST(LegacyLiveRecord, BadRepliesGiveTheDefaults) {
    // The channel must come from an object: the string "1133" and the array [1133] both leave
    // appId at 1068. The third reply mixes an unreadable value, an entry without a value and a
    // bare number in one list.
    const char* replies[] = {
        R"({"basic_tag":[1,2],"additionalContext":"1133","order_no":{"a":1},"limit_num":"x"})",
        R"({"basic_tag":{"id":{"x":1},"begin_t":"soon","owner":[]},"additionalContext":[1133],"att_tag":7})",
        R"({"att_tag":[{"att_type":4,"att_value":"not json"},{"att_type":2},5]})",
    };
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        vqLiveItemInfo record;
        auto reply = Parse(text);
        record.readFromDetail(reply.get());
        record.readExtras(reply.get());
        EXPECT_EQ(1068, record.appId);
        EXPECT_EQ(0, record.subTag);
        EXPECT_TRUE(record.orderNo.empty());
        EXPECT_EQ(0, record.limitNum);
        EXPECT_TRUE(record.attach.empty());
    }
}

TEST(LegacyLiveRecord, TheDraftFormHasTheChannelAndNoEnd) {
    vqLiveItemInfo record;
    record.id = "3";
    record.liveType = vqLiveItemInfo::kMeeting;
    record.name = "Staff";
    record.beginT = 1700000000;
    record.endT = 1700003600;
    record.appId = 1133;
    record.subTag = 2;
    record.attach = {{"u1", "a.pdf"}};
    // The end time is set above but must not be written: a draft holding "end_t" is read by the
    // second design's codes, where type 1 is a course, so this meeting would change its kind.
    const std::string form = Form(record);
    EXPECT_EQ(std::string::npos, form.find("end_t")) << form;
    vqLiveItemInfo back;
    EXPECT_TRUE(back.readFromJson(Parse(form).get()));
    EXPECT_EQ(vqLiveItemInfo::kMeeting, back.liveType);
    EXPECT_EQ(1133, back.appId);
    EXPECT_EQ(2, back.subTag);
    EXPECT_EQ(1700000000, back.beginT);
    ASSERT_EQ(1u, back.attach.size());
    EXPECT_EQ("a.pdf", back.attach[0].name);

    vqLiveItemInfo bare;
    EXPECT_TRUE(bare.readFromJson(Parse(R"({"id":"4","type":0})").get()));
    EXPECT_EQ(1068, bare.appId) << "\"app_id\" absent";
}

// A draft keeps its kind across the designs: each reads the other's "type" codes.
TEST(LegacyLiveRecord, ADraftsKindSurvivesTheOtherDesign) {
    // firstType counts only when firstReads is true; for a draft the first design refuses it is a
    // filler.
    struct Case {
        const char* draft;
        bool firstReads;
        int firstType;
        int secondType;
    };
    // The same code means different kinds: type 1 with just "app_id" is a meeting, type 1 with
    // "end_t" is a course. A "design" of 2 decides for the second design's codes even when
    // "app_id" is present. A series has no counterpart in the first design, so readFromJson
    // returns false.
    const Case cases[] = {
        {R"({"id":"1","type":0,"app_id":1068})", true, vqLiveItemInfo::kCourse,
         vqLiveVideoV2::vqLiveItemInfo::kCourse},
        {R"({"id":"1","type":1,"app_id":1068})", true, vqLiveItemInfo::kMeeting,
         vqLiveVideoV2::vqLiveItemInfo::kMeeting},
        {R"({"id":"1","type":1,"end_t":5})", true, vqLiveItemInfo::kCourse,
         vqLiveVideoV2::vqLiveItemInfo::kCourse},
        {R"({"id":"1","type":2,"end_t":5})", true, vqLiveItemInfo::kMeeting,
         vqLiveVideoV2::vqLiveItemInfo::kMeeting},
        {R"({"id":"1","type":1,"design":2,"app_id":1})", true, vqLiveItemInfo::kCourse,
         vqLiveVideoV2::vqLiveItemInfo::kCourse},
        {R"({"id":"1","type":4,"end_t":5,"sub_live":[]})", false, 0, vqLiveVideoV2::vqLiveItemInfo::kSeries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft);
        vqLiveItemInfo first;
        EXPECT_EQ(c.firstReads, first.readFromJson(Parse(c.draft).get()));
        vqLiveVideoV2::vqLiveItemInfo second;
        second.readFromJson(Parse(c.draft).get());
        EXPECT_EQ(c.secondType, second.liveType);
        // A refused draft left nothing worth writing back, so the round trips below are skipped.
        if (!c.firstReads)
            continue;
        EXPECT_EQ(c.firstType, first.liveType);
        // Written back by the first design, read by the second: still the same kind.
        vqLiveVideoV2::vqLiveItemInfo again;
        again.readFromJson(Parse(Form(first)).get());
        EXPECT_EQ(c.secondType, again.liveType);
        vqLiveItemInfo firstAgain;
        firstAgain.readFromJson(Parse(Form(first)).get());
        EXPECT_EQ(c.firstType, firstAgain.liveType);
    }
}

TEST(LegacyLiveRecord, BasicTagAndPlayAddresses) {
    vqLiveItemInfo record;
    record.id = "L1";
    record.name = "Tides";
    record.beginT = 1700000000;
    record.endT = 1700003600;
    record.customerAdd = "rtmp://h/a/";
    record.customerKey = "hd";
    record.customerSd = "sd";
    record.customerLd = "ld";
    vqJson tag;
    // The text is compared whole, so key order counts too. The end time is left out though it is
    // set, while an unset owner and introduction are written as 0 and "".
    record.writeBasicTag(&tag);
    std::string text;
    tag.toString(&text);
    EXPECT_EQ(R"({"id":"L1","name":"Tides","begin_t":1700000000,"owner":0,"introduce":""})", text);
    record.isDraft = true;
    vqJson draftTag;
    record.writeBasicTag(&draftTag);
    EXPECT_FALSE(draftTag.findNode("id", false));

    const std::pair<int, const char*> qualities[] = {
        {2, "rtmp://h/a/hd"}, {1, "rtmp://h/a/sd"}, {0, "rtmp://h/a/ld"}};
    for (const auto& [quality, url] : qualities) {
        std::string out;
        record.getPlayUrl(&out, quality);
        EXPECT_EQ(url, out);
    }
}

TEST(LegacyLiveRecord, DraftsAndWaitingLessonsAreEditableAndTheSuperEditorAnyNotOnAir) {
    struct Case {
        bool draft;
        int state;
        bool plain;
        bool super;
    };
    // A draft is editable whatever its state, here 3. Otherwise state 1 is open to both editors, 2
    // to neither, and 3 and 4 to the super editor alone.
    const Case cases[] = {
        {true, 3, true, true},   {false, 1, true, true},  {false, 2, false, false},
        {false, 3, false, true}, {false, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        vqLiveItemInfo record;
        record.isDraft = c.draft;
        record.liveState = c.state;
        EXPECT_EQ(c.plain, record.canEdit(false));
        EXPECT_EQ(c.super, record.canEdit(true));
    }
}

}  // namespace
