#include "app/logs/vqPageActivity.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PageActivity, ReportListsEveryVisitedPageOfRealUsers) {
    struct Case {
        const char* document;
        const char* report;  // null: nothing to send
    } cases[] = {
        {R"({"1001":{"23":{"7":{"desc":"Home","times":[3,4]}}}})",
         R"([{"app_id":23,"user_id":1001,"page_id":7,"page_comment":"Home","duration":[3,4]}])"},
        {R"({"0":{"23":{"7":{"desc":"Home","times":[3]}}},"x":{"1":{"2":{}}}})", nullptr},
        {R"({"5":{"23":"not an object","24":{"8":[1],"9":{"times":[2]}}},"6":7})",
         R"([{"app_id":24,"user_id":5,"page_id":9,"page_comment":"","duration":[2]}])"},
        {R"({})", nullptr},
    };
    for (const Case& c : cases) {
        vqJson document;
        ASSERT_TRUE(document.parse(c.document));
        std::string report;
        EXPECT_EQ(vqPageActivity::BuildReport(&document, &report), c.report != nullptr) << c.document;
        if (c.report) {
            EXPECT_EQ(report, c.report) << c.document;
        }
    }
}

TEST(PageActivity, FirstReportComesTenSecondsAfterTheFirstTickThenEveryInterval) {
    vqPageActivity activity;
    activity.SetInterval(30);
    EXPECT_EQ(activity.GetInterval(), 100) << "short intervals are raised";
    activity.SetInterval(0);
    EXPECT_EQ(activity.GetInterval(), 100);
    EXPECT_FALSE(activity.IsDue(1000));
    EXPECT_FALSE(activity.IsDue(1010));
    EXPECT_TRUE(activity.IsDue(1011));
    EXPECT_FALSE(activity.IsDue(1111));
    EXPECT_TRUE(activity.IsDue(1112));
}

}  // namespace
