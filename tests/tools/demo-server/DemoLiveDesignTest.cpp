/*
 * Checks that Parse turns a design's name into a Design and that Apply writes it as the version of
 * app 1068 in the platform's database, read back with plain SQL.
 */
#include "tools/demo-server/DemoLiveDesign.h"

#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string LiveAppVersion(demo::DemoDatabase& db) {
    return db.selectOne("SELECT version FROM apps WHERE id = 1068", {});
}

// The seed holds the second design; either design can be set, and set back, on the same database.
TEST(DemoLiveDesign, EachNamedDesignSetsTheLiveLessonsAppVersionTheClientChoosesBy) {
    vqtest::DemoPlatform platform;
    EXPECT_EQ("100", LiveAppVersion(platform.db()));
    const struct {
        const char* name;
        bool known;
        const char* version;
    } cases[] = {{"first", true, "99"}, {"second", true, "100"}, {"first", true, "99"},
                 {"1", false, "99"},    {"", false, "99"},       {"Second", false, "99"}};
    // One database serves the cases in order, so a refused name must still find the version the
    // case before it left: "1" follows "first" and reads 99.
    for (const auto& c : cases) {
        demo::DemoLiveDesign::Design design = demo::DemoLiveDesign::Design::Second;
        ASSERT_EQ(c.known, demo::DemoLiveDesign::Parse(c.name, &design)) << c.name;
        if (c.known) {
            EXPECT_TRUE(demo::DemoLiveDesign::Apply(platform.db(), design));
        }
        EXPECT_EQ(c.version, LiveAppVersion(platform.db())) << c.name;
    }
}

}  // namespace
