/*
 * Checks that a named counter writes its count through to subnotice.json on each change and that a
 * reset counter keeps no entry there. Each test has its own TempHome and gives the counters a
 * callback returning the user folder; results are read back through the counter, StoredCount and
 * the raw JSON.
 */
#include "app/counters/CSubNotice.h"

#include "base/vqJson.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(SubNotice, EveryChangeIsStoredAndACounterAtZeroLeavesNoEntry) {
    vqtest::TempHome home;
    const std::string folder = (home.dataRoot() / "share/user/1001").string() + "/";
    auto* homework = new CSubNotice(1005, "homework", 0, [&] { return folder; });
    auto* notices = new CSubNotice(1005, "notice", 4, [&] { return folder; });
    homework->Increase();
    homework->Increase();
    notices->Decrease();
    notices->Increase();
    EXPECT_EQ(homework->GetCount(), 2);
    EXPECT_EQ(notices->GetCount(), 5);
    EXPECT_EQ(CSubNotice::StoredCount(folder, 1005, "homework"), 2);
    EXPECT_EQ(CSubNotice::StoredCount(folder, 1005, "notice"), 5);

    homework->Reset();
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile("quillan/share/user/1001/subnotice.json").c_str()));
    vqJson* counters = stored.getObject("1005", false);
    ASSERT_NE(counters, nullptr);
    // The fallback of -1 tells a missing key from a stored 0, which would read back as 0;
    // StoredCount below reports 0 for the missing one.
    EXPECT_EQ(counters->getInt("homework", -1), -1);
    EXPECT_EQ(counters->getInt("notice", -1), 5);
    EXPECT_EQ(CSubNotice::StoredCount(folder, 1005, "homework"), 0);
    EXPECT_EQ(CSubNotice::StoredCount(folder, 77, "notice"), 0);
    homework->release();
    notices->release();
}

TEST(SubNotice, ResettingACounterAtZeroLeavesTheFileAlone) {
    vqtest::TempHome home;
    const std::string folder = (home.dataRoot() / "share/user/1001").string() + "/";
    auto* unread = new CSubNotice(1005, "n1", 0, [&] { return folder; });
    // Nothing was ever stored, so Reset has no entry to remove and must not create the file.
    unread->Reset();
    EXPECT_FALSE(std::filesystem::exists(folder + "subnotice.json"));
    unread->release();
}

}  // namespace
