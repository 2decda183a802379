/*
 * Pins down how a campaign record reads its JSON, how it is refreshed, copied and reset, and how
 * it caches works, shares itself and describes its scope. Most tests parse a short text, build a
 * record from it and compare fields. Content arrives as JSON text inside the active_content
 * string, so many cases escape their quotes twice over. The time zone is fixed for the whole
 * fixture, because the reader shifts the service's times.
 */
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "testing/ScopedTimeZone.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scope text and the share title are compared with these strings word for word; " & " is what
// joins two roles.
constexpr const char* kTexts = R"({"RscStrings": {"labeltxt_common_student": "Pupil",
    "labeltxt_common_teacher": "Teacher", "labeltxt_common_parent": "Parent", "btntxt_common_caesura": " & "},
    "MsgStrings": {"Share_Title_huodong": "Our campaign"}})";

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    // A non-fatal check, because gtest's fatal ones can't be used in a function that returns a
    // value. Bad text fails the test but still yields an object.
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class CampaignRecord : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper merely returns from that helper; this wrapper makes it
        // end the setup as well.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1001, "Wang Fang"), kTexts));
    }
    // The parsed JSON is a temporary that dies at the end of this statement, so a test can rely on
    // the record alone.
    CampaignData* read(const std::string& text) { return CampaignData::create(*Parsed(text)); }

    // Members are built before SetUp runs, so the zone is already in force at sign-in. They are
    // destroyed in reverse order, so the app goes before the server.
    vqtest::ScopedTimeZone shanghai{"Asia/Shanghai"};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(CampaignRecord, ReadsEachFieldOfACampaignObject) {
    // Each case names just the fields it is about, and the rest take their defaults. In the
    // award_role case 8388607 is 0x7FFFFF, the low 23 bits all set, so the expected 0x207F00 shows
    // exactly which bits get through.
    const struct {
        const char* object;
        std::function<void(const CampaignData&)> check;
    } cases[] = {
        {R"({"limit_zone": [5, 5, 7, 5]})",
         [](auto& c) {
             // Repeated zones are dropped and the first appearance sets the order.
             EXPECT_EQ(c.limit_zone, (std::vector<int>{5, 7}));
         }},
        {R"({"limit_area": [{"county_id": 0, "city_id": 0, "province_id": 0}, {"county_id": 0, "city_id": 440100},
            {"city_id": 3}, 12, "x", {"county_id": 440106}]})",
         [](auto& c) {
             // An area becomes one number. Three zeros given outright read as 0, county 0 with a
             // city gives the city 440100, and a county stands for itself. The element with a city
             // but no county is dropped, and so are the number and the string.
             EXPECT_EQ(c.limit_area, (std::vector<int>{0, 440100, 440106}));
         }},
        {R"({"award_role": 8388607})", [](auto& c) { EXPECT_EQ(c.award_role, 0x207F00); }},
        {R"({"group_mode": 99, "limit_works": 3})",
         [](auto& c) {
             // 99 leaves group mode off, while the 100 of the next case turns it on.
             EXPECT_FALSE(c.groupMode);
             EXPECT_FALSE(c.worksUnlimited);
         }},
        {R"({"group_mode": 100, "limit_works": 0, "isdaylimit": 1})",
         [](auto& c) {
             EXPECT_TRUE(c.groupMode);
             // A limit of 0 means no limit, not no works.
             EXPECT_TRUE(c.worksUnlimited);
             EXPECT_TRUE(c.dayLimit);
         }},
        {"{}",
         [](auto& c) {
             // An empty object is not all zeros: these two fields have defaults of their own.
             EXPECT_EQ(c.join_role, 1);
             EXPECT_EQ(c.active_works_type, 7);
             // A missing time must not be shifted, or it would turn into -28800 and no longer read
             // as unset.
             EXPECT_EQ(c.begin_time, 0) << "0 stays 0";
         }},
        {R"({"is_join": 2, "Isinstructor": 1, "join_role": 6})",
         [](auto& c) {
             // The flag is tested for being set, not for being 1.
             EXPECT_TRUE(c.is_join);
             EXPECT_TRUE(c.Isinstructor);
             EXPECT_EQ(c.join_role, 6);
         }},
        {R"({"begin_time": 1680000000, "end_time": 4102444800})",
         [](auto& c) {
             // The service sends a local clock reading counted as if it were UTC, and Shanghai is
             // eight hours ahead, so 28800 seconds come off: 1680000000 becomes 1679971200.
             EXPECT_EQ(c.begin_time, 1680000000 - 8 * 3600) << "the service's local clock reading";
             // The value is above 2147483647, the largest 32-bit signed number, so it fails if any
             // step narrows it.
             EXPECT_EQ(c.end_time, 4102444800LL - 8 * 3600) << "a time after 2038 is not cut";
         }},
        {R"({"active_content": "{\"need_kp\": 1, \"summary\": \"Read\", \"poster\": {\"image\": \"p.png\", )"
         R"(\"w\": 640, \"h\": 480}, \"publich_asc\": {\"area_id\": 44, \"school_id\": 501, \"class_id\": 601}, )"
         R"(\"school_zone\": 2}"})",
         [](auto& c) {
             // These values come out of the second parse, that of the text inside active_content;
             // the poster object is spread over three flat fields.
             EXPECT_TRUE(c.needKnowledgePoints);
             EXPECT_EQ(c.summary, "Read");
             EXPECT_EQ(c.posterImage, "p.png");
             EXPECT_EQ(c.posterWidth, 640);
             EXPECT_EQ(c.posterHeight, 480);
             EXPECT_EQ(c.publishScope.area_id, 44);
             EXPECT_EQ(c.publishScope.school_id, 501);
             EXPECT_EQ(c.publishScope.class_id, 601);
             EXPECT_EQ(c.school_zone, 2);
         }},
        {R"({"active_content": "{\"summary\": \"No poster\"}"})",
         [](auto& c) {
             EXPECT_EQ(c.posterWidth, 0);
             EXPECT_EQ(c.posterHeight, 0);
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside a lambda, so without this trace a failure would not say which
        // object it belongs to.
        SCOPED_TRACE(c.object);
        CampaignData* campaign = read(c.object);
        ASSERT_NE(campaign, nullptr);
        c.check(*campaign);
    }
}

TEST_F(CampaignRecord, ARefreshOverwritesGivenFieldsAndKeepsContentThatIsNotJson) {
    CampaignData* campaign = read(R"({"active_id": 7, "active_name": "Reading week", "limit_zone": [601, 602],
        "limit_area": [{"county_id": 440106}], "active_content": "{\"summary\": \"Read\", \"school_zone\": 1}"})");
    // The second text has a new zone list, no area list and broken content, which covers
    // replacing, emptying and keeping in one refresh. Zones 601 and 602 give way to 603 and are
    // not merged with it.
    ASSERT_TRUE(campaign->InitWithJson(*Parsed(R"({"active_id": 7, "active_name": "Reading month",
        "limit_zone": [603], "active_content": "not json {"})")));
    EXPECT_EQ(campaign->active_name, "Reading month");
    EXPECT_EQ(campaign->limit_zone, std::vector<int>{603});
    EXPECT_TRUE(campaign->limit_area.empty()) << "both lists are emptied before they are filled";
    EXPECT_EQ(campaign->summary, "Read") << "content that is not JSON leaves its fields";
    EXPECT_EQ(campaign->school_zone, 1);
    // The raw text is stored even when it can't be parsed, so from here on it no longer matches
    // the summary and school_zone above.
    EXPECT_EQ(campaign->active_content, "not json {");
}

TEST_F(CampaignRecord, CopyFromKeepsTheTargetsCountersAndPosterSize) {
    CampaignData* target = read(R"({"active_id": 7, "cnt_join": 12, "cnt_works": 30, "is_join": 1,
        "result": "{}", "active_content": "{\"poster\": {\"image\": \"a.png\", \"w\": 640, \"h\": 480}}"})");
    // Puts one work in the target's cache, to see below that copying leaves the cache alone.
    target->GetWork(*Parsed(R"({"ua_id": 31})"));
    CampaignData* edited = read(R"({"active_id": 7, "active_name": "Edited", "cnt_join": 1, "limit_zone": [9],
        "join_role": 3, "group_mode": 100, "end_time": 1680000000,
        "active_content": "{\"poster\": {\"image\": \"b.png\", \"w\": 10, \"h\": 20}}"})");
    // The source is what an editor would hand back: its settings are wanted, but its counters are
    // out of date or missing.
    target->CopyFrom(*edited);
    EXPECT_EQ(target->active_name, "Edited");
    EXPECT_EQ(target->posterImage, "b.png");
    EXPECT_EQ(target->limit_zone, std::vector<int>{9});
    EXPECT_EQ(target->join_role, 3);
    EXPECT_TRUE(target->groupMode);
    // Compared with the source and not with 1680000000, because reading has already shifted the
    // time.
    EXPECT_EQ(target->end_time, edited->end_time);
    EXPECT_EQ(target->cnt_join, 12);
    EXPECT_EQ(target->cnt_works, 30);
    EXPECT_TRUE(target->is_join);
    EXPECT_EQ(target->result, "{}");
    // The image and its size part ways here: b.png is taken over, while the 10 by 20 that came
    // with it is not.
    EXPECT_EQ(target->posterWidth, 640);
    EXPECT_EQ(target->posterHeight, 480);
    EXPECT_EQ(target->works().size(), 1u);
}

TEST_F(CampaignRecord, SetDefaultsPreparesANewCampaignOfTheUser) {
    CampaignData campaign;
    // Gives the fields values other than their defaults first, so that the reset has something to
    // undo.
    campaign.InitWithJson(
        *Parsed(R"({"active_id": 7, "group_mode": 100, "grade_code": 3, "award_role": 512})"));
    campaign.SetDefaults();
    EXPECT_EQ(campaign.active_id, 0);
    EXPECT_EQ(campaign.join_role, 1);
    // A new campaign starts with 2, whereas an object without the field reads as 7.
    EXPECT_EQ(campaign.active_works_type, 2);
    EXPECT_EQ(campaign.grade_code, 0);
    EXPECT_EQ(campaign.award_role, 0);
    EXPECT_FALSE(campaign.groupMode);
    EXPECT_EQ(campaign.publish_user, "Wang Fang") << "the user's name without a publisher setting";
}

TEST_F(CampaignRecord, ThePublishScopeDefaultsToTheUsersUnit) {
    // Areas are added from the top down, because each one needs the record of its parent.
    CAreaInfo* province = session.addArea(440000, 1, "Guangdong");
    CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
    session.addArea(440106, 3, "Tianhe", city);
    // Zone 601 has a city and a school but no county, so the area falls back to the city. Zone 900
    // is added under it, and the class in the scope must still be 601.
    CGroupInfo* parentClass = session.addZone(601, 201);
    parentClass->m_nCity = 440100;
    parentClass->m_nSchoolId = 501;
    session.addZone(900, 320, 601);
    CampaignData::PublishScope scope;
    scope.SetDefault();
    EXPECT_EQ(scope.area_id, 440100) << "the city when the class has no county";
    EXPECT_EQ(scope.school_id, 501);
    EXPECT_EQ(scope.class_id, 601);

    // With a power area the result is that area alone: 440106 replaces the city and the school
    // drops back to 0. A fresh scope is used so that nothing is left over from the first one.
    session.powers[CampaignData::kAppId] = {{440106}, {}};
    CampaignData::PublishScope managed;
    managed.SetDefault();
    EXPECT_EQ(managed.area_id, 440106) << "the campaign power area comes first";
    EXPECT_EQ(managed.school_id, 0);
}

TEST_F(CampaignRecord, AWorkReadAgainIsTheSameRecordWithTheNewerValues) {
    CampaignData* campaign = read(R"({"active_id": 7, "create_user": 1001})");
    vqWorkData* first = campaign->GetWork(*Parsed(R"({"ua_id": 31, "user_id": 2001, "award_flower": 0})"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->campaignId, 7);
    // Works are looked up by ua_id, so the same 31 must return the same pointer with its fields
    // read again. A second record would leave screens that hold the first one with old values.
    vqWorkData* again = campaign->GetWork(
        *Parsed(R"({"ua_id": 31, "user_id": 2001, "award_flower": 1, "is_recommend": true})"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->awardFlower, 1) << "a flower another teacher gave shows";
    EXPECT_TRUE(again->isRecommend);
    EXPECT_EQ(campaign->works().size(), 1u);
}

TEST_F(CampaignRecord, TheWorksCacheHoldsItsRecordsWhileTheCampaignLives) {
    vqWorkData* kept = nullptr;
    {
        // The campaign lives on the stack in its own block, so its destructor runs at the closing
        // brace, before the last count is read.
        CampaignData campaign;
        campaign.InitWithJson(*Parsed(R"({"active_id": 7})"));
        kept = campaign.GetWork(*Parsed(R"({"ua_id": 31})"));
        ASSERT_NE(kept, nullptr);
        // Without the test's own reference the record would be gone once the campaign ends, and
        // the check after the block would read freed memory.
        kept->retain();
        // Lets a frame pass, so that a pending autorelease can't blur the count.
        harness.step();
        EXPECT_EQ(kept->retainCount(), 2u) << "the cache and the test";
    }
    EXPECT_EQ(kept->retainCount(), 1u) << "the campaign let go of its works";
    kept->release();
}

TEST_F(CampaignRecord, SharingOpensTheSheetWithBothLinks) {
    // Declared before its registration, so it is still alive when the registration is undone.
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> registered{comments};
    CampaignData* campaign = read(R"({"active_id": 7, "active_name": "Reading week",
        "active_content": "{\"poster\": {\"image\": \"p.png\"}}"})");
    ASSERT_TRUE(campaign->Share());
    ASSERT_EQ(comments.linkedShares.size(), 1u);
    const auto& share = comments.linkedShares[0];
    EXPECT_EQ(share.share.appId, 1036);
    EXPECT_EQ(share.subId, 0);
    EXPECT_EQ(share.share.kind, 4);
    EXPECT_NE(share.share.link.find("/ShareActivity.aspx?newstype=huodong&worksid=0&id=7"),
              std::string::npos);
    // rfind with position 0 looks at the start of the link alone, which makes this a prefix check.
    EXPECT_EQ(share.share.link.rfind("http://", 0), 0u);
    EXPECT_EQ(share.share.title, "Our campaign");
    EXPECT_EQ(share.share.summary, "Reading week");
    EXPECT_EQ(share.share.picture, "p.png");
    EXPECT_EQ(share.programLink, "vqshell://huodong?id=7&worksid=0");
}

TEST_F(CampaignRecord, TheScopeTextNamesAreasOrZonesThenWhoJoins) {
    // Area 999 of the last case is not added, so it must vanish from the text without leaving a
    // stray comma.
    session.addArea(440100, 2, "Guangzhou");
    const struct {
        const char* object;
        const char* text;
    } cases[] = {
        {R"({"join_role": 3})", "Pupil & Teacher"},
        {R"({"join_role": 5})", "Pupil & Parent"},
        {R"({"join_role": 4, "limit_area": [{"county_id": 0, "city_id": 440100}, {"county_id": 999}]})",
         "Guangzhou, Parent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.object)->GetScopeText(), c.text) << c.object;
}

}  // namespace
