/*
 * Reads campaign and work records from JSON that parses but holds values of the wrong type, the
 * wrong range or an extreme size, and checks that the usable parts are kept and the rest falls
 * back to empty. Each test runs a table of texts through the record's own reader. The nested
 * content of a campaign or a work travels as JSON text inside a string, so a case can be well
 * formed outside and broken inside.
 */
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"

#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class CampaignBadInput : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        switchTo(vqtest::SessionUser::teacher(1001));
        session.addZone(601, 201)->m_nSchoolId = 501;
    }
    // Puts a backslash before each quote and backslash, so a JSON text can stand as a string value
    // in another one: {"a" becomes {\"a\". Other characters pass unchanged, so the input must hold
    // no raw line breaks or control characters.
    static std::string Escaped(const std::string& json) {
        std::string out;
        for (char c : json) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out;
    }
};

TEST_F(CampaignBadInput, LargeAndMistypedCampaignObjectsReadWhatTheyCan) {
    std::string zones, areas;
    for (int i = 0; i < 100000; ++i) {
        // Ids run from 0 to 49999 twice, so 100000 entries must come out as 50000 distinct zones.
        zones += (i ? "," : "") + std::to_string(i % 50000);
        areas += std::string(i ? "," : "") + R"({"county_id": )" + std::to_string(i) + "}";
    }
    // The nesting sits inside the active_content string, so the outer parse sees a flat object and
    // the depth is met when the content itself is read.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string huge = R"({"summary": ")" + std::string(16 * 1024 * 1024, 's') + R"("})";
    const struct {
        std::string object;
        std::size_t zones, areas;
    } cases[] = {
        // The first area (county 0 without a city) is dropped.
        {R"({"limit_zone": [)" + zones + R"(], "limit_area": [)" + areas + "]}", 50000, 99999},
        {R"({"active_id": "seven", "limit_zone": "x", "limit_area": {"county_id": 1}, "begin_time": -9223372036854775807,
            "end_time": 99999999999999, "active_content": 12, "join_role": [1], "award_role": -1})",
         0, 0},
        {R"({"active_content": ")" + Escaped(deep) + R"("})", 0, 0},
        {R"({"active_content": ")" + Escaped(huge) + R"("})", 0, 0},
        {R"({"active_content": "{\"poster\": 5, \"publich_asc\": [1], \"need_kp\": \"yes\"}"})", 0, 0},
    };
    for (const auto& c : cases) {
        vqJson object;
        // The printed text is cut because some cases run to megabytes.
        ASSERT_TRUE(object.parse(c.object.c_str())) << c.object.substr(0, 80);
        auto* campaign = new CampaignData();
        EXPECT_TRUE(campaign->InitWithJson(object));
        EXPECT_EQ(campaign->limit_zone.size(), c.zones);
        EXPECT_EQ(campaign->limit_area.size(), c.areas);
        // An award_role of -1 has every bit set, so this fails if the reader stores the number
        // without masking it.
        EXPECT_EQ(campaign->award_role & ~CampaignData::kAwardRoleMask, 0);
        std::set<int> users;
        // The results of these calls are not compared; they run the methods over the odd values
        // just read.
        campaign->CollectJoinUsers(&users);
        campaign->CanJoinNow();
        campaign->CanViewStat();
        campaign->GetScopeText();
        campaign->release();
    }
}

TEST_F(CampaignBadInput, WorksOfEveryShapeReadWhatTheyCan) {
    const std::string longName(1024 * 1024, 'n');
    const struct {
        std::string element;
        std::string name, main;
    } cases[] = {
        {R"({"ua_id": 1, "ua_content": "not json"})", "", ""},
        {R"({"ua_id": 2, "ua_content": "{\"main\": 5}"})", "", ""},
        {R"({"ua_id": 3, "ua_content": "{\"main\": [1, 2]}"})", "", ""},
        {R"({"ua_id": 4, "ua_content": "{\"main\": null, \"name\": 7}"})", "", ""},
        {R"({"ua_id": 5, "ua_content": "{\"main\": true}"})", "", ""},
        {R"({"ua_id": 6, "ua_content": "{\"main\": \"text\", \"name\": \")" + longName + R"(\"}"})", longName,
         "text"},
        {R"({"ua_id": 7, "ua_content": 12, "user_id": "x", "award_type": -1, "submit_time": "soon"})", "",
         ""},
    };
    // One campaign takes all the works; their ua_id values differ, so no case is given the record
    // of an earlier one.
    CampaignData* campaign = vqtest::CampaignOf(R"({"active_id": 7, "create_user": 9})");
    for (const auto& c : cases) {
        vqWorkData* work = campaign->GetWork(*vqtest::ParsedJson(c.element));
        ASSERT_NE(work, nullptr) << c.element.substr(0, 60);
        EXPECT_EQ(work->workName, c.name);
        EXPECT_EQ(work->workMain, c.main);
        // x & (x - 1) clears the lowest set bit, so it is 0 for no bit or one bit: 4 & 3 is 0,
        // while 6 & 5 is 4.
        EXPECT_EQ(work->awardLevel & (work->awardLevel - 1), 0) << "one scope bit at most";
        EXPECT_EQ(work->rights & ~7, 0);
    }
}

}  // namespace
