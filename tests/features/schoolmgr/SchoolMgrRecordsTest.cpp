#include "base/vqJson.h"
#include "features/schoolmgr/public/vqClassInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

TEST(SchoolInfoParse, ReadsTheSchoolsKeysAndItsGradeBits) {
    struct Case {
        std::string json;
        int zoneId;
        int gradeMask;
        int parentCenter;
        bool isCenter;
        int county;
    } cases[] = {
        {R"({"zone_id":501,"grades":{"1":6,"8":3}})", 501, 9, 0, false, 0},
        {R"({"zone_id":502})", 502, 0, 0, false, 0},
        {R"({"grades":{"4":1,"x":1,"-2":1,"99999999999":1,"16":{}}})", 0, 20, 0, false, 0},
        {R"({"grades":[1,8]})", 0, 0, 0, false, 0},
        {R"({"parent_center_school_id":501,"is_center":true,"area":{"province":44,"city":4401,"county":440106}})",
         0, 0, 501, true, 440106},
        {R"({"area":"440106"})", 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        vqSchoolInfo school;
        auto json = Json(c.json);
        ASSERT_TRUE(school.parse(json.get())) << c.json;
        EXPECT_EQ(c.zoneId, school.zoneId) << c.json;
        EXPECT_EQ(c.gradeMask, school.gradeMask) << c.json;
        EXPECT_EQ(c.parentCenter, school.parentCenterSchoolId) << c.json;
        EXPECT_EQ(c.isCenter, school.isCenter) << c.json;
        EXPECT_EQ(c.county, school.county) << c.json;
    }
}

TEST(SchoolInfoParse, ParsingAgainOverwritesFieldsAndAddsGradeBits) {
    vqSchoolInfo school;
    ASSERT_TRUE(school.parse(Json(R"({"name":"Old","member_count":4,"grades":{"2":1}})").get()));
    ASSERT_TRUE(school.parse(Json(R"({"name":"New","grades":{"16":1}})").get()));
    EXPECT_EQ("New", school.name);
    EXPECT_EQ(0, school.memberCount);
    EXPECT_EQ(18, school.gradeMask);
    EXPECT_FALSE(school.parse(nullptr));
}

TEST(ClassInfoParse, ReadsZoneAndNameAndRefusesOnlyNull) {
    vqClassInfo classInfo;
    ASSERT_TRUE(classInfo.parse(Json(R"({"zone_id":601,"name":"Class 1"})").get()));
    EXPECT_EQ(601, classInfo.zoneId);
    EXPECT_EQ("Class 1", classInfo.name);
    EXPECT_FALSE(classInfo.parse(nullptr));
}

}  // namespace
