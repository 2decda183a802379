/*
 * Checks that a button press is reported with the text found under the button's key, escaped as
 * JSON.
 */
#include "features/homework/record/vqHomeworkStat.h"

#include "testing/ShellAppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HomeworkStat = vqtest::ShellAppFixture<>;

TEST_F(HomeworkStat, ReportsTheButtonOfTheHomeworkPageByTheKeysText) {
    ASSERT_NO_FATAL_FAILURE(startApp());
    installTextTables(R"({"RscStrings":{"hwstat_btn_submit":"Submit \"now\""}})");
    platformServices.statEvents.clear();
    RecordHomeworkStat("hwstat_btn_submit");
    // A key without a text is still reported, with an empty btn, so the press is not lost.
    RecordHomeworkStat("hwstat_no_such_key");
    EXPECT_EQ(platformServices.statEvents,
              (std::vector<std::string>{R"(1146_click {"btn":"Submit \"now\""} 0)", R"(1146_click {"btn":""} 0)"}));
}

}  // namespace
