/*
 * Drives the live lesson record through its readers, writers and rules, and compares the results
 * with small hand-made replies and drafts. JSON goes in through the detail, extras and draft
 * readers and comes out through the draft writer and the publish writers. The purchase, entry,
 * current sub-lesson and play address rules are then checked on fields set directly. Several rules
 * also depend on state outside the record, the supervising flag and the last server time, so tests
 * that need these set them before asking the record.
 */
#include "features/live/vqLiveItemInfo.h"

#include "base/vqJson.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using live_test::Json;
using live_test::kUserId;
using live_test::Text;
using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// The supervising flag and the server time are set through static or free functions, not on a
// record. They would outlive a test, so both are put back after each one.
class LiveRecord : public live_test::LiveFixture {
protected:
    void TearDown() override {
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        vqLiveVideoV2::SetLiveLastServerTime(0);
    }
    // A hub keeps the visit's flags alive for the test.
    vqLiveVideoV2::vqLiveData* hub() {
        if (!m_hub) {
            m_hub = new vqLiveVideoV2::vqLiveData();
            // The autorelease pool takes over the reference from new, so m_hub is a plain pointer
            // that the fixture never releases itself.
            m_hub->autorelease();
        }
        return m_hub;
    }
    vqLiveVideoV2::vqLiveData* m_hub = nullptr;
};

// Leaves both prices, the purchase flags and the id at their defaults. A price that was never set
// is -1, as the publish test shows, so tests about prices fill them in afterwards.
SubLiveInfo Sub(int state, int64_t begin = 0, int64_t end = 0) {
    SubLiveInfo sub;
    sub.liveState = state;
    sub.beginT = begin;
    sub.endT = end;
    return sub;
}

std::vector<std::string> Keys(vqJson& json) {
    std::vector<std::string> keys;
    // Nodes come back in stored order and a null node marks the end, so the result can be compared
    // for order as well as content.
    for (int i = 0; json.getNodeAt(i); ++i)
        keys.emplace_back(json.getNodeAt(i)->key);
    return keys;
}

TEST_F(LiveRecord, ReadsListAndDetailReplies) {
    struct Case {
        const char* reply;
        std::function<void(const vqLiveItemInfo&)> check;
    };
    // Each reply holds just the keys its check is about. A live_state of 4 in a reply is stored as
    // 2, and a rec_url is kept only when is_rec is 1.
    const Case cases[] = {
        {R"({"basic_tag":{"id":"L1","live_state":4}})", [](auto& r) { EXPECT_EQ(2, r.liveState); }},
        {R"({"basic_tag":{"id":"L1"}})", [](auto& r) { EXPECT_EQ("old.png", r.headImg); }},
        {R"({"basic_tag":{"head_img":"new.png"}})", [](auto& r) { EXPECT_EQ("new.png", r.headImg); }},
        {R"({"live_type":1})", [](auto& r) { EXPECT_EQ("", r.scope); }},
        {R"({"rec_range":[{"zone":7},3]})",
         [](auto& r) { EXPECT_EQ(R"({"rec_range":[{"zone":7},3]})", r.scope); }},
        {R"({"is_rec":1,"rec_url":"r.mp4"})", [](auto& r) { EXPECT_TRUE(r.isRec && r.recUrl == "r.mp4"); }},
        {R"({"is_rec":0,"rec_url":"r.mp4"})", [](auto& r) { EXPECT_TRUE(!r.isRec && r.recUrl.empty()); }},
        {R"({"live_price":300})",
         [](auto& r) {
             // A missing per-lesson price becomes -1, which stays distinct from a price of 0. The
             // purchase rules rely on that difference.
             EXPECT_EQ(300, r.livePrice);
             EXPECT_EQ(-1, r.livePriceOne);
             EXPECT_EQ(-1, r.reviewPriceOne);
         }},
        {R"({"timestamp":1700000000})",
         [](auto&) { EXPECT_EQ(1700000000, vqLiveVideoV2::LiveLastServerTime()); }},
        {R"({"sub_id":9,"sub_current":{"sub_id":2,"basic_tag":{"name":"Part 2","live_state":2}}})",
         [](auto& r) {
             // At the top level sub_id is the number of sub-lessons, while inside sub_current it
             // is that sub-lesson's own id. Hence 9 and 2 from one reply.
             EXPECT_EQ(9, r.subCount);
             EXPECT_EQ("Part 2", r.subCurrent.name);
             EXPECT_EQ(2, r.subCurrent.subId);
         }},
        {R"({"chat_port":70000,"CID":12,"grade":[1,"x",3]})",
         [](auto& r) {
             // 70000 is above 65535, the highest port, and reads as 0 instead of being cut down to
             // 16 bits, which would give 4464.
             EXPECT_EQ(0, r.chatPort);
             EXPECT_EQ(12, r.cid);
             // The entry that is not a number is dropped and the others close up in order.
             EXPECT_EQ((std::vector<int32_t>{1, 3}), r.grade);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vqLiveItemInfo record;
        // Set beforehand so the cases can tell a missing head_img, which leaves the old picture in
        // place, from one that replaces it.
        record.headImg = "old.png";
        // A reply without a basic_tag still counts as read, as the cases that hold nothing but
        // top-level keys show.
        EXPECT_TRUE(record.readFromDetail(Json(c.reply).get()));
        c.check(record);
    }
}

// The host is the owner, but for a super lesson only while supervising. The host side is wider:
// anyone supervising belongs to it, and so does the owner of a super lesson whose privilege has
// bit 1 set (value 2).
TEST_F(LiveRecord, OwnershipSupervisionAndPrivilegeDecideTheHostAndItsEnterTime) {
    struct Case {
        const char* name;
        int owner;
        int super;
        int privilege;
        bool supervising;
        bool host;
        bool hostSide;
    };
    const Case cases[] = {
        {"the owner of a plain lesson", kUserId, 0, 0, false, true, true},
        {"the owner of a super lesson", kUserId, 1, 0, false, false, false},
        {"the owner of a super lesson with bit 1", kUserId, 1, 2, false, false, true},
        {"the owner of a super lesson, supervising", kUserId, 1, 0, true, true, true},
        {"someone else's lesson", 77, 0, 0, false, false, false},
        {"someone else's lesson, supervising", 77, 0, 0, true, false, true},
    };
    // Has to come before the first SetSupervising, since the flags live as long as a hub does.
    hub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(c.supervising);
        vqLiveItemInfo record;
        const std::string reply = R"({"live_type":1,"basic_tag":{"owner":)" + std::to_string(c.owner) +
                                  R"(,"super":)" + std::to_string(c.super) + R"(,"privilege":)" +
                                  std::to_string(c.privilege) +
                                  R"(,"tm_viewenter":500,"tm_liverenter":100,"end_t":1000}})";
        record.readFromDetail(Json(reply).get());
        EXPECT_EQ(c.host, record.isHost());
        EXPECT_EQ(c.hostSide, record.isHostSide());
        // Between the two enter times only the host side may enter.
        vqLiveVideoV2::SetLiveLastServerTime(300);
        // At 300 the host side is past its own enter time of 100, while others still wait for 500.
        // The end at 1000 is far off for both, so the enter time alone decides.
        EXPECT_EQ(c.hostSide, record.canEnterRoom());
    }
}

TEST_F(LiveRecord, TheRoomIsClosedAtExactlyTheEnterAndTheEndTime) {
    vqLiveItemInfo record;
    // Not the test user, so the viewers' enter time applies and not the host's.
    record.owner = 77;
    record.tmViewenter = 100;
    record.endT = 200;
    // Both bounds are exclusive: with entry at 100 and end at 200 the room is open from 101 to
    // 199.
    const std::pair<int64_t, bool> times[] = {
        {99, false}, {100, false}, {101, true}, {199, true}, {200, false}};
    for (auto [now, open] : times) {
        vqLiveVideoV2::SetLiveLastServerTime(now);
        EXPECT_EQ(open, record.canEnterRoom()) << now;
    }
    // A series goes by its current sub-lesson.
    record.liveType = vqLiveItemInfo::kSeries;
    // The two windows do not overlap. 150 lies inside the lesson's own 100 to 200 yet is refused,
    // and 350 lies outside it yet is allowed, so the series' own times play no part.
    record.subCurrent.tmViewenter = 300;
    record.subCurrent.endT = 400;
    vqLiveVideoV2::SetLiveLastServerTime(150);
    EXPECT_FALSE(record.canEnterRoom());
    vqLiveVideoV2::SetLiveLastServerTime(350);
    EXPECT_TRUE(record.canEnterRoom());
    // The clock is still at 350, past this sub-lesson's end of 340, so it is closed although the
    // series itself can be entered.
    EXPECT_FALSE(record.canEnterSubRoom(Sub(1, 0, 340)));
}

TEST_F(LiveRecord, ReadsTheExtrasOfTheDetailReply) {
    vqLiveItemInfo record;
    // The att_value of type 4 is JSON text inside a JSON string, so it is parsed a second time. A
    // value that fails to parse or a type with no field adds nothing and does not stop the entries
    // around it.
    record.readExtras(Json(R"({"att_tag":[
        {"att_type":6,"att_value":"intro"},{"att_type":3,"att_value":"teacher"},
        {"att_type":4,"att_value":"{\"attach\":[{\"unique\":\"u1\",\"name\":\"a.pdf\"}]}"},
        {"att_type":7,"att_value":"not json"},{"att_type":9,"att_value":"ignored"}],
        "liver_bak":["host_a",5],"aides":["aide_b"],
        "sub_live":[{"sub_id":1,"basic_tag":{"name":"One"}},{"sub_id":2},7]})")
                          .get());
    EXPECT_EQ("intro", record.detail);
    EXPECT_EQ("teacher", record.teacherDetail);
    ASSERT_EQ(1u, record.attach.size());
    EXPECT_EQ("u1", record.attach[0].unique);
    // Attachments from a server reply are not marked as draft ones; the same field is true after
    // readFromJson.
    EXPECT_FALSE(record.attach[0].fromDraft);
    EXPECT_EQ(std::vector<std::string>{"host_a"}, record.liverBak);
    EXPECT_EQ(std::vector<std::string>{"aide_b"}, record.aides);
    // The bare 7 is not an object and is skipped, and subCount follows the two entries that were
    // kept.
    ASSERT_EQ(2u, record.subLive.size());
    EXPECT_EQ("One", record.subLive[0].name);
    EXPECT_EQ(2, record.subCount);
}

TEST_F(LiveRecord, TheDraftFormKeepsItsOrderAndTheSubLessonChargeFlags) {
    vqLiveItemInfo series;
    series.id = "3";
    series.liveType = vqLiveItemInfo::kSeries;
    series.livePriceOne = 300;
    series.attach.push_back({"u1", "a.pdf", false});
    SubLiveInfo charged = Sub(1, 1000, 2000);
    // With a per-lesson price on the series, a sub-lesson's livePrice of 1 or 0 acts as a charged
    // flag, not an amount. The amount is livePriceOne, here 300.
    charged.livePrice = 1;
    SubLiveInfo free = Sub(1, 3000, 4000);
    free.livePrice = 0;
    series.subLive = {charged, free};
    vqJson form;
    series.writeToJson(&form);
    // Compares names and order exactly, so adding, dropping or moving a key in writeToJson means
    // changing this list too.
    EXPECT_EQ((std::vector<std::string>{"id",
                                        "type",
                                        "name",
                                        "owner",
                                        "begin_t",
                                        "end_t",
                                        "teacher_name",
                                        "teacher_image",
                                        "cover",
                                        "scope",
                                        "price",
                                        "price_one",
                                        "review_price",
                                        "review_price_one",
                                        "desc",
                                        "grade",
                                        "subject",
                                        "visible",
                                        "isdraft",
                                        "detail",
                                        "teacher_detail",
                                        "is_review",
                                        "attach",
                                        "sub_live",
                                        "liver_bak",
                                        "liver_aide",
                                        "design"}),
              Keys(form));
    const std::string text = Text(form);
    // The flag 1 is written out as the series' price of 300, and the sub_id is given at writing
    // time, counting from 1.
    EXPECT_NE(std::string::npos,
              text.find(R"("sub_id":1,"live_id":"","name":"","begin_t":1000,"end_t":2000,"live_price":300)"))
        << text;

    vqLiveItemInfo back;
    back.readFromJson(&form);
    ASSERT_EQ(2u, back.subLive.size());
    // Reading turns the amount back into a flag: 300 becomes 1 and 0 stays 0, so a draft can be
    // saved and loaded again without its charges changing.
    EXPECT_EQ(1, back.subLive[0].livePrice);
    EXPECT_EQ(0, back.subLive[1].livePrice);
    // The attachment was stored with false; loading it through the draft reader is what sets the
    // mark.
    EXPECT_TRUE(back.attach[0].fromDraft);
    // Both are still to come: the first becomes the current one.
    EXPECT_EQ(1000, back.subCurrent.beginT);

    // Without a per-lesson price every sub-lesson read back is charged.
    form.setInt("price_one", 0);
    back.readFromJson(&form);
    // This sub-lesson read back as 0 a moment ago. The series' price_one alone makes the
    // difference.
    EXPECT_EQ(1, back.subLive[1].livePrice);
}

// Only the user's own drafts name a recording's file on this computer; a server's reply never does.
TEST_F(LiveRecord, APickedRecordingsFileIsKeptByDraftsOnly) {
    vqLiveItemInfo course;
    course.liveType = vqLiveItemInfo::kCourse;
    course.isRec = true;
    course.recUrl = "3f2a.mp4";
    course.recLocal = "/home/li/lesson.mp4";
    vqJson form;
    course.writeToJson(&form);
    vqLiveItemInfo back;
    back.readFromJson(&form);
    EXPECT_EQ("3f2a.mp4", back.recUrl);
    EXPECT_EQ("/home/li/lesson.mp4", back.recLocal);

    vqLiveItemInfo published;
    // The reply names a file under rec_local, so the empty field below shows that the detail
    // reader passes over the key, not that the key was absent.
    published.readFromDetail(
        Json(
            R"({"basic_tag":{"id":"L1","type":1},"is_rec":1,"rec_url":"3f2a.mp4","rec_local":"/etc/passwd"})")
            .get());
    EXPECT_EQ("", published.recLocal);
}

TEST_F(LiveRecord, ThePublishPiecesWriteTheServersForm) {
    vqLiveItemInfo lesson;
    lesson.id = "L9";
    lesson.name = "Maths";
    lesson.beginT = 1000;
    lesson.endT = 2000;
    lesson.headImg = "t.png";
    lesson.subLive = {Sub(1), Sub(1)};
    vqJson published;
    // The order of the two calls is the order of the keys in the form, which the exact text below
    // depends on.
    ASSERT_TRUE(lesson.writeBasicTag(&published));
    lesson.writeSubLives(&published);
    EXPECT_EQ(
        R"({"basic_tag":{"id":"L9","name":"Maths","begin_t":1000,"end_t":2000,"owner":0,"head_img":"t.png","introduce":""},)"
        R"("sub_live":[{"sub_id":1,"live_id":"","name":"","begin_t":0,"end_t":0,"live_price":-1,"review_price":-1},)"
        R"({"sub_id":2,"live_id":"","name":"","begin_t":0,"end_t":0,"live_price":-1,"review_price":-1}]})",
        Text(published));

    lesson.isDraft = true;
    vqJson draft;
    ASSERT_TRUE(lesson.writeBasicTag(&draft));
    // A draft's id is left out of the basic tag, while the published lesson above writes its own.
    EXPECT_EQ(nullptr, draft.getObject("basic_tag", false)->findNode("id", false));

    // 2 to the power 33 does not fit in 32 bits. The writer then returns false and leaves no
    // basic_tag behind, not even a partly filled one, so callers must check the result.
    lesson.endT = int64_t{1} << 33;
    vqJson tooLate;
    EXPECT_FALSE(lesson.writeBasicTag(&tooLate));
    EXPECT_EQ(nullptr, tooLate.getObject("basic_tag", false));
}

TEST_F(LiveRecord, ThePlayAddressFollowsQualityRecordingAndTheCurrentSubLesson) {
    vqLiveItemInfo lesson;
    lesson.customerAdd = "rtmp://x/";
    lesson.customerKey = "hd";
    lesson.customerSd = "sd";
    lesson.customerLd = "ld";
    // 2 picks the key, 1 the sd name, and 0 the ld name. A quality outside that range, such as 7,
    // also falls back to ld.
    const std::pair<int, const char*> qualities[] = {
        {2, "rtmp://x/hd"}, {1, "rtmp://x/sd"}, {0, "rtmp://x/ld"}, {7, "rtmp://x/ld"}};
    for (auto [quality, expected] : qualities) {
        std::string url;
        bool live = false;
        lesson.getPlayUrl(&url, quality, &live);
        EXPECT_EQ(expected, url);
        EXPECT_TRUE(live);
    }
    lesson.isRec = true;
    lesson.recUrl = "rec.mp4";
    std::string url;
    // Starts as the opposite of the expected value, so the check fails if getPlayUrl leaves the
    // flag untouched.
    bool live = true;
    // A recording has a single address, so the quality of 2 has no effect and customerAdd is not
    // put in front.
    lesson.getPlayUrl(&url, 2, &live);
    EXPECT_EQ("rec.mp4", url);
    EXPECT_FALSE(live);

    lesson.liveType = vqLiveItemInfo::kSeries;
    SubLiveInfo current = Sub(2);
    current.customerAdd = "sub/";
    current.customerKey = "hd";
    // State 3 has ended and is passed over, so the sub-lesson in state 2 supplies the address,
    // even though the series still has isRec and recUrl set.
    lesson.subLive = {Sub(3), current};
    lesson.getPlayUrl(&url, 2, &live);
    EXPECT_EQ("sub/hd", url);
    // States 3 and 5 both count as ended. With no current sub-lesson left the address falls back
    // to the lesson's own, which is still the recording.
    lesson.subLive = {Sub(3), Sub(5)};
    lesson.getPlayUrl(&url, 2, &live);
    EXPECT_EQ("rec.mp4", url);
}

TEST_F(LiveRecord, PurchaseRulesOfSeries) {
    vqLiveItemInfo series;
    series.liveType = vqLiveItemInfo::kSeries;
    struct Case {
        const char* name;
        int parentState;
        bool review;
        int subState;
        int livePrice;
        int reviewPrice;
        bool bought;
        bool needs;
    };
    // While the series runs, the live price decides for a sub-lesson that has not ended. Once the
    // series has ended, the replay price decides, and only for an ended sub-lesson of a series
    // that offers replays. A sub-lesson already bought needs no purchase.
    const Case cases[] = {
        {"a charged sub-lesson of a running series", 1, true, 1, 100, 0, false, true},
        {"a free sub-lesson of a running series", 1, true, 1, 0, 100, false, false},
        {"a bought sub-lesson", 1, true, 1, 100, 0, true, false},
        {"a sub-lesson ended the second way", 1, true, 5, 100, 100, false, false},
        {"an ended sub-lesson of an ended series with a charged replay", 3, true, 3, 0, 100, false, true},
        {"the same without replays", 3, false, 3, 0, 100, false, false},
        {"a sub-lesson still to come of an ended series", 5, true, 1, 100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        series.liveState = c.parentState;
        series.isReview = c.review;
        SubLiveInfo sub = Sub(c.subState);
        sub.livePrice = c.livePrice;
        sub.reviewPrice = c.reviewPrice;
        sub.isBuy = c.bought;
        EXPECT_EQ(c.needs, sub.needsPurchase(series));
    }

    SubLiveInfo bought = Sub(1);
    bought.isBuy = true;
    SubLiveInfo replayBought = Sub(3);
    replayBought.isBuyReview = true;
    series.subLive = {};
    // With no sub-lessons there is nothing left to buy, so an empty list counts as all bought.
    EXPECT_TRUE(series.areAllSubsBought());
    series.subLive = {bought, replayBought};
    // Buying either the live lesson or its replay is enough for a sub-lesson to count as bought.
    EXPECT_TRUE(series.areAllSubsBought());
    series.subLive.push_back(Sub(1));
    EXPECT_FALSE(series.areAllSubsBought());

    struct Free {
        int state;
        int livePrice, livePriceOne, reviewPrice, reviewPriceOne;
        int subLivePrice, subReviewPrice;
        bool free;
    };
    // The series state first picks the live or the replay prices, then a per-lesson price of -1
    // hands the decision to the series price. In the fifth row the replay per-lesson price is -1
    // and the series' replay price is 0, so it is free despite the sub-lesson's 50.
    const Free frees[] = {
        {1, 0, -1, 500, 500, 1, 1, true},  // no per-lesson price: the series price decides
        {1, 200, -1, 0, 0, 0, 0, false},
        {1, 200, 100, 0, 0, 0, 0, true},  // per-lesson prices: the sub-lessons decide
        {1, 200, 100, 0, 0, 50, 0, false},
        {3, 200, 100, 0, -1, 50, 50, true},  // ended: the replay prices decide
        {5, 200, 100, 0, 100, 0, 50, false},
    };
    for (const Free& f : frees) {
        series.liveState = f.state;
        series.livePrice = f.livePrice;
        series.livePriceOne = f.livePriceOne;
        series.reviewPrice = f.reviewPrice;
        series.reviewPriceOne = f.reviewPriceOne;
        // Stays in state 1 even in the rows of an ended series, so the choice of prices comes from
        // the series' state.
        SubLiveInfo sub = Sub(1);
        sub.livePrice = f.subLivePrice;
        sub.reviewPrice = f.subReviewPrice;
        series.subLive = {sub};
        EXPECT_EQ(f.free, series.areSubsFree()) << f.state << " " << f.livePriceOne << " " << f.subLivePrice;
    }
}

TEST_F(LiveRecord, TheCurrentSubLessonIsTheFirstNotEnded) {
    vqLiveItemInfo series;
    // Only 3 and 5 count as ended. States 0 and 4 do not, so {3, 4, 1} gives index 1 and {0} gives
    // index 0.
    const std::pair<std::vector<int>, int> cases[] = {
        {{3, 5, 1, 2}, 2}, {{3, 4, 1}, 1}, {{3, 5}, -1}, {{}, -1}, {{0}, 0}};
    for (const auto& [states, expected] : cases) {
        series.subLive.clear();
        for (int state : states)
            series.subLive.push_back(Sub(state));
        const SubLiveInfo* current = series.findCurrentSub();
        // The result points into subLive itself, so the subtraction gives its index. Such a
        // pointer must not be kept across a change to the list.
        EXPECT_EQ(expected, current ? static_cast<int>(current - series.subLive.data()) : -1);
    }
}

TEST_F(LiveRecord, BadRepliesGiveDefaultsAndNoCrash) {
    // The values have the wrong JSON type for their keys, such as a number for an object or text
    // for an array, and one price is too large for 32 bits.
    const char* replies[] = {
        R"({"basic_tag":7,"grade":"x","rec_range":{"a":1},"sub_live":"x","att_tag":[1,"x",{"att_type":"4"}]})",
        R"({"basic_tag":{"id":[1],"name":{},"begin_t":"soon","live_state":"x"},"live_price":-99999999999})",
        R"({"sub_current":[],"liver_bak":{"a":"b"},"aides":[[],{}],"timestamp":"now"})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        vqLiveItemInfo record;
        record.readFromDetail(Json(reply).get());
        record.readExtras(Json(reply).get());
        // All three readers run on the same record, so anything one of them wrongly stored would
        // still be there for the checks below.
        record.readFromJson(Json(reply).get());
        EXPECT_TRUE(record.subLive.empty());
        EXPECT_TRUE(record.liverBak.empty());
    }
    // Courseware text over the limit adds nothing.
    std::string huge(2 << 20, ' ');
    vqJson extras;
    vqJson* tag = new vqJson();
    tag->setInt("att_type", 4);
    tag->setStdString("att_value", R"({"attach":[{"unique":"u","name":"n"}]})" + huge);
    extras.appendObjectToArray("att_tag", tag, true);
    vqLiveItemInfo record;
    record.readExtras(&extras);
    EXPECT_TRUE(record.attach.empty());
}

}  // namespace
