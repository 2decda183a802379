/*
 * Pins down the exact JSON a campaign turns into and the way it is posted. campaign gives a record
 * with fixed values, a test changes some of them, and data or Post runs the builder on the result;
 * the whole string is compared, so member order counts as well. Area ids are placed by way of the
 * session's area table, so SetUp has to fill it first.
 */
#include "features/newcampaign/editor/vqCampaignPublishRequest.h"

#include "app/public/CAreaInfo.h"
#include "base/vqDateTime.h"
#include "base/vqUrl.h"
#include "features/newcampaign/records/CampaignData.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kProvince = 440000, kCity = 440100, kCounty = 440106;

class CampaignPublishRequest : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
        CAreaInfo* nation = session.addArea(0, 0, "China");
        CAreaInfo* province = session.addArea(kProvince, 1, "Guangdong", nation);
        CAreaInfo* city = session.addArea(kCity, 2, "Guangzhou", province);
        session.addArea(kCounty, 3, "Tianhe", city);
    }
    // A new campaign of the teacher with fixed values.
    CampaignData* campaign() {
        CampaignData* record = vqtest::CampaignOf("{}");
        record->client_ver = 122;
        record->active_name = "Reading";
        record->active_content = R"({"list":[],"summary":"Read"})";
        record->join_role = 1;
        record->active_works_type = 2;
        record->publish_user = "Wang Fang";
        record->begin_time = 1796083200;
        record->end_time = 1796083200 + 7 * 86400;
        record->limit_zone = {501, 601};
        record->worksUnlimited = false;
        return record;
    }
    // Hands back the text even when the build fails, and drops the id of an unknown area; the test
    // about such an area calls BuildData itself.
    std::string data(CampaignData* record, const vqCampaignPublishRequest::Form& form = {}, bool* built = nullptr) {
        std::string json;
        int unknown = 0;
        const bool ok = vqCampaignPublishRequest::BuildData(*record, form, &json, &unknown);
        if (built)
            *built = ok;
        return json;
    }
    // The expected times go through the same offset as the request, so the comparison holds in
    // whichever time zone the tests run.
    static std::string times(const CampaignData* record) {
        return R"("begin_time":)" + std::to_string(vq_add_local_offset(record->begin_time)) + R"(,"end_time":)" +
               std::to_string(vq_add_local_offset(record->end_time));
    }
};

TEST_F(CampaignPublishRequest, TheMembersGoInTheServicesOrder) {
    CampaignData* record = campaign();
    const std::string common = R"("active_type":1,"view_role":7,"top":1,"client_ver":122,)"
                               R"("active_content":"{\"list\":[],\"summary\":\"Read\"}","active_name":"Reading",)"
                               R"("join_role":1,"teacherjoin_role":0,"active_works_type":2,"limit_works":1,)";
    // Members without a value are left out here: active_id, attachment, grade_code and group_mode
    // appear only in the edited request below. An empty limit_area still goes out, as one entry of
    // -1 ids.
    EXPECT_EQ(data(record), "{" + common +
                                R"("isdaylimit":0,"daylimitnum":0,"Isinstructor":0,"is_open":0,)"
                                R"("publish_user":"Wang Fang",)" +
                                times(record) +
                                R"(,"award_role":0,"limit_area":[{"province_id":-1,"city_id":-1,"county_id":-1}],)"
                                R"("limit_zone":[501,601]})");
    record->active_id = 77;
    record->dayLimit = record->groupMode = record->Isinstructor = record->worksUnlimited = true;
    record->grade_code = 0xFFFF;
    record->is_open = 2;
    record->limit_zone.clear();
    // The ids are flat, and the builder adds the levels above: 440100 becomes province 440000,
    // city 440100 and county 0. With limit_zone emptied, that member vanishes from the text.
    record->limit_area = {kCounty, kCity, kProvince};
    const std::string edited = data(record, {true, R"([{"name":"a.doc"}])"});
    // The shared part is cut before limit_works, because worksUnlimited turns that member from 1
    // to 0.
    EXPECT_EQ(edited, R"({"active_id":77,)" + common.substr(0, common.find("\"limit_works\"")) +
                          R"("limit_works":0,"isdaylimit":1,"daylimitnum":1,"Isinstructor":1,)"
                          R"("attachment":"[{\"name\":\"a.doc\"}]","grade_code":65535,"is_open":2,)"
                          R"("publish_user":"Wang Fang","group_mode":100,)" +
                          times(record) +
                          R"(,"award_role":0,"limit_area":[{"province_id":440000,"city_id":440100,)"
                          R"("county_id":440106},{"province_id":440000,"city_id":440100,"county_id":0},)"
                          R"({"province_id":440000,"city_id":0,"county_id":0}]})");
    // The daily limit is a top-level manager's only.
    EXPECT_NE(data(record, {false, ""}).find(R"("isdaylimit":0,"daylimitnum":0)"), std::string::npos);
    // A nonzero active_id means an existing campaign and the modify path; 0 means a new one and
    // the publish path.
    EXPECT_STREQ(vqCampaignPublishRequest::PathOf(*record), "/rest/activity/modify.ashx");
    record->active_id = 0;
    EXPECT_STREQ(vqCampaignPublishRequest::PathOf(*record), "/rest/activity/publish.ashx");
}

TEST_F(CampaignPublishRequest, AnAreaTheTableCannotPlaceStopsTheRequest) {
    CampaignData* record = campaign();
    // The known county does not carry the request: one id missing from the table fails the build
    // and is reported through unknown.
    record->limit_area = {kCounty, 999999};
    std::string json;
    int unknown = 0;
    EXPECT_FALSE(vqCampaignPublishRequest::BuildData(*record, {}, &json, &unknown));
    EXPECT_EQ(unknown, 999999);
    EXPECT_FALSE(vqCampaignPublishRequest::Post(*record, {}, nullptr, nullptr));
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/rest/activity/publish.ashx").empty());
}

TEST_F(CampaignPublishRequest, DataIsEncodedTwiceAsTheServiceDecodesIt) {
    server.on("POST", "/rest/activity/publish.ashx", vqtest::jsonReply(R"({"result":0})"));
    CampaignData* record = campaign();
    record->active_name = "Read & write 100% \xE6\xB4\xBB";
    const std::string json = data(record);
    ASSERT_TRUE(vqCampaignPublishRequest::Post(*record, {}, nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/rest/activity/publish.ashx").empty(); }));
    const vqtest::RecordedRequest sent = server.requestsTo("/rest/activity/publish.ashx")[0];
    ASSERT_EQ(sent.form.size(), 1u);
    // formValue undoes one layer of encoding, and the value must still be encoded once. The & of
    // the name travels as %2526: first it becomes %26, then its % becomes %25.
    EXPECT_EQ(sent.formValue("data"), vq_url_encode(json, true));
    // A bare & would split the form into two fields.
    EXPECT_EQ(sent.body.find('&'), std::string::npos);
    EXPECT_EQ(sent.body.find(' '), std::string::npos);
}

}  // namespace
