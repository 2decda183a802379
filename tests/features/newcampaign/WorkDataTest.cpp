/*
 * Checks how a work's record is built from its JSON element, which rights it gives the current
 * viewer, and how a campaign time is shortened against the clock. The first two tests are tables:
 * a row's JSON goes through read() into vqWorkData::create, and the finished record is compared
 * with what the row expects. Rights depend on the session's user and powers, on the campaign and
 * on the work's own ids, so the session must be prepared before read() runs. Tests that need a
 * known time pin the local clock for their own scope.
 */
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"

#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// These ids are repeated as literals inside the JSON texts: 1001 as create_user, 601, 501 and
// 440106 in the work, and 440106 again as county_id. Changing a constant alone would break the
// match that a row relies on.
constexpr int kMe = 1001;
constexpr int kClass = 601;
constexpr int kSchool = 501;
constexpr int kArea = 440106;

class WorkRecord : public vqtest::CampaignFixture {
protected:
    // The campaign may be null, which reads the work as one outside a campaign.
    vqWorkData* read(const std::string& element, CampaignData* campaign) {
        return vqWorkData::create(*vqtest::ParsedJson(element), campaign);
    }
};

// award_type is a set of bits of which awardLevel keeps one. 768 is 512 + 256 and gives 512, 16640
// is 16384 + 256 and gives 16384, and 257 drops its 1 and gives 256. 32768 alone counts as no
// award.
TEST_F(WorkRecord, ReadsTheElementAndItsContent) {
    switchTo(vqtest::SessionUser::teacher(kMe));
    const struct {
        const char* element;
        std::function<void(const vqWorkData&)> check;
    } cases[] = {
        {R"({"award_type": 768})", [](auto& w) { EXPECT_EQ(w.awardLevel, 512); }},
        {R"({"award_type": 32768})", [](auto& w) { EXPECT_EQ(w.awardLevel, 0); }},
        {R"({"award_type": 16640})", [](auto& w) { EXPECT_EQ(w.awardLevel, 16384); }},
        {R"({"award_type": 257})", [](auto& w) { EXPECT_EQ(w.awardLevel, 256); }},
        {R"({"ua_content": "{\"name\": \"Sea\", \"note\": \"Blue\", \"main\": \"text\"}"})",
         [](auto& w) {
             // ua_content is a string that holds JSON of its own, so these three values come out
             // of a second parse.
             EXPECT_EQ(w.workName, "Sea");
             EXPECT_EQ(w.workNote, "Blue");
             EXPECT_EQ(w.workMain, "text");
         }},
        {R"({"ua_content": "{\"name\": \"Sea\", \"main\": {\"type\": 20}}"})",
         [](auto& w) {
             EXPECT_EQ(w.workName, "Sea");
             EXPECT_EQ(w.workMain, "") << "an object main gives no text";
         }},
        {R"({"ua_content": "not json", "ua_id": 31, "user_id": 2001, "school_id": 501, "class_id": 601,
             "area_id": 44, "award_flower": 2, "is_recommend": true, "submit_time": 1680000000})",
         [](auto& w) {
             // Content that does not parse leaves the name empty but costs nothing else: the raw
             // text stays in uaContent and the element's other fields are still read.
             EXPECT_EQ(w.workName, "");
             EXPECT_EQ(w.uaContent, "not json");
             EXPECT_EQ(w.worksId, 31);
             EXPECT_EQ(w.authorId, 2001);
             EXPECT_EQ(w.schoolId, 501);
             EXPECT_EQ(w.classId, 601);
             EXPECT_EQ(w.areaId, 44);
             EXPECT_EQ(w.awardFlower, 2);
             EXPECT_TRUE(w.isRecommend);
             EXPECT_EQ(w.campaignId, 0) << "the holder sets it";
         }},
    };
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        vqWorkData* work = read(c.element, nullptr);
        ASSERT_NE(work, nullptr);
        c.check(*work);
    }
    // 1680000000 less eight hours (28800 seconds) is 1679971200. A time of 0 stays 0 and is not
    // shifted to -28800.
    EXPECT_EQ(read(R"({"submit_time": 1680000000})", nullptr)->submitTime, 1680000000 - 8 * 3600);
    EXPECT_EQ(read(R"({"submit_time": 0})", nullptr)->submitTime, 0);
}

// Who may delete, pin and give a flower, by the viewer's situation.
TEST_F(WorkRecord, RightsFollowTheViewersSituation) {
    using W = vqWorkData;
    struct Case {
        const char* situation;
        vqtest::SessionUser user;
        // Left null where the user alone makes the situation; the loop tests it before calling,
        // since calling an empty std::function throws.
        std::function<void(vqtest::FakeSessionData&)> setUp;
        const char* campaign;  // null: no campaign
        // kMe makes the viewer the author, 2001 makes it somebody else's work.
        int author;
        // The WorkRight bits joined with |, compared for equality, so a right too many fails as
        // well as one too few.
        int rights;
    };
    // The tail shared by the rows' works. It starts with a comma because the loop puts the ua_id
    // and the row's user_id in front of it, and it closes the object.
    const std::string work = R"(, "class_id": 601, "school_id": 501, "area_id": 440106})";
    const Case cases[] = {
        {"the author alone", vqtest::SessionUser::pupil(kMe), nullptr,
         R"({"active_id": 7, "create_user": 9, "group_mode": 100})", kMe, W::WorkRightDelete},
        {"the creator of a group-mode campaign", vqtest::SessionUser::teacher(kMe), nullptr,
         R"({"active_id": 7, "create_user": 1001, "group_mode": 100})", 2001,
         W::WorkRightDelete | W::WorkRightRecommend},
        {"the creator without group mode", vqtest::SessionUser::teacher(kMe), nullptr,
         R"({"active_id": 7, "create_user": 1001})", 2001, W::WorkRightDelete},
        {"a national manager", vqtest::SessionUser::teacher(kMe),
         [](auto& s) {
             // The 0 in the first list is what makes this teacher a national manager; no area or
             // school id of the work is named.
             s.powers[CampaignData::kAppId] = {{0}, {}};
         },
         R"({"active_id": 7, "create_user": 9, "group_mode": 100})", 2001,
         W::WorkRightDelete | W::WorkRightRecommend},
        {"a manager of the work's area with power in the limits", vqtest::SessionUser::teacher(kMe),
         [](auto& s) {
             // The first list holds areas. 440106 is both the work's area_id and the county in the
             // campaign's limit_area, so the viewer may pin as well as delete.
             s.appPowerScopes[CampaignData::kAppId] = {{kArea}, {}};
         },
         R"({"active_id": 7, "create_user": 9, "group_mode": 100, "limit_area": [{"county_id": 440106}]})",
         2001, W::WorkRightDelete | W::WorkRightRecommend},
        {"a manager of the work's school, limits elsewhere", vqtest::SessionUser::teacher(kMe),
         [](auto& s) {
             // The second list holds schools. 501 is the work's school, which is enough to delete,
             // but the campaign is limited to zone 777, so the right to recommend is withheld.
             s.appPowerScopes[CampaignData::kAppId] = {{}, {kSchool}};
         },
         R"({"active_id": 7, "create_user": 9, "group_mode": 100, "limit_zone": [777]})", 2001,
         W::WorkRightDelete},
        {"a teacher of the class", vqtest::SessionUser::teacher(kMe).inClass(kClass), nullptr,
         R"({"active_id": 7, "create_user": 9})", 2001, W::WorkRightFlower},
        {"a teacher of the class who is the author", vqtest::SessionUser::teacher(kMe).inClass(kClass),
         nullptr, R"({"active_id": 7, "create_user": 9})", kMe, W::WorkRightDelete},
        {"a pupil of the class", vqtest::SessionUser::pupil(kMe).inClass(kClass), nullptr,
         R"({"active_id": 7, "create_user": 9})", 2001, 0},
        {"the parent of a form-320 zone of the class", vqtest::SessionUser::parent(kMe),
         [](auto& s) { s.addZone(900, 320, kClass); }, R"({"active_id": 7, "create_user": 9})", 2001,
         W::WorkRightFlower},
        {"an unsaved campaign of the user", vqtest::SessionUser::teacher(kMe), nullptr,
         R"({"active_id": 0, "create_user": 1001, "group_mode": 100})", 2001, 0},
        {"no campaign, the author", vqtest::SessionUser::pupil(kMe), nullptr, nullptr, kMe,
         W::WorkRightDelete},
        {"no campaign, a teacher of the class", vqtest::SessionUser::teacher(kMe).inClass(kClass), nullptr,
         nullptr, 2001, W::WorkRightFlower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        switchTo(c.user);
        // Runs after switchTo, so the powers and zones are added to the session of this row's
        // user, and before read(), which needs them.
        if (c.setUp)
            c.setUp(session);
        CampaignData* campaign = c.campaign ? vqtest::CampaignOf(c.campaign) : nullptr;
        vqWorkData* record = read(R"({"ua_id": 31, "user_id": )" + std::to_string(c.author) + work, campaign);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->rights, c.rights);
    }
}

TEST_F(WorkRecord, TheTimeIsShortWhenItIsNear) {
    switchTo(vqtest::SessionUser::teacher(kMe));
    // Static, so the lambda below can read it without a capture and sees each new value the loop
    // assigns.
    static int64_t now = 0;
    vqtest::PinnedLocalTime pinned([] { return now; });
    const struct {
        // The same time is read from three clocks. On the same day the date is dropped, 40 days
        // later the year is dropped, and 400 days later the date stands with its year but without
        // the hour.
        int64_t now;
        const char* text;
    } cases[] = {
        {vqtest::PinnedLocalTime::kTodayStart + 12 * 3600, "09:05"},
        {vqtest::PinnedLocalTime::kTodayStart + 40 * 86400, "03-28 09:05"},
        {vqtest::PinnedLocalTime::kTodayStart + 400 * 86400, "2023-03-28"},
    };
    for (const auto& c : cases) {
        now = c.now;
        EXPECT_EQ(FormatCampaignTime("2023-03-28 09:05"), c.text);
    }
}

}  // namespace
