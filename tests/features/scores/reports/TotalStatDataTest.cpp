/*
 * Checks the arithmetic and text of the totals report without a screen or server: the order of a
 * form's values, their fit to a group's columns, the merging of replies and the CSV export. The
 * merge tests first fill rowNames, because only keys found there are accepted, then feed replies
 * through add and read the result. Form 1033 lands in group 4 and form 1032 in group 8.
 */
#include "features/scores/reports/BaseHeaderInfo.h"
#include "features/scores/reports/vqTotalStatData.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Values = std::vector<std::string>;

TEST(TotalStatReorder, EachFormsValuesFollowTheirGroupsSubColumns) {
    // With five values, form 11 depends on the level: level 4 drops the first and swaps the last
    // two, level 2 keeps the third and the first, level 102 keeps all five with the last two
    // swapped. A count the rule does not expect, such as three values for form 11, comes back
    // unchanged.
    struct Case {
        int form;
        int rowLevel;
        // Splits level 103: true gives the four values of level 4, false all five.
        bool ownSchool;
        Values given;
        Values shown;
    } cases[] = {
        {11, 4, false, {"a", "b", "c", "d", "e"}, {"b", "c", "e", "d"}},
        {11, 103, true, {"a", "b", "c", "d", "e"}, {"b", "c", "e", "d"}},
        {11, 2, false, {"a", "b", "c", "d", "e"}, {"c", "a"}},
        {11, 102, false, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "e", "d"}},
        {11, 103, false, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "e", "d"}},
        {11, 4, false, {"a", "b", "c"}, {"a", "b", "c"}},
        {1166, 4, false, {"a", "b", "c", "d"}, {"a", "d"}},
        {1166, 4, false, {"a", "b"}, {"a", "b"}},
        {1033, 2, false, {"a", "b"}, {"b", "a"}},
        {1033, 2, false, {"a", "b", "c"}, {"a", "b", "c"}},
        {1036, 2, false, {"a", "b", "c"}, {"a", "c", "b"}},
        {1032, 2, false, {"a", "b"}, {"b", "a"}},
        {1005, 2, false, {"a", "b"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.form) + " at " + std::to_string(c.rowLevel));
        EXPECT_EQ(vqTotalStatData::Reorder(c.form, c.rowLevel, c.ownSchool, c.given), c.shown);
    }
}

TEST(TotalStatReorder, AGroupShowsExactlyItsSubColumns) {
    const Values three = {"1", "2", "3"};
    EXPECT_EQ(vqTotalStatData::Fit(&three, 2), (Values{"1", "2"}));
    EXPECT_EQ(vqTotalStatData::Fit(&three, 4), (Values{"1", "2", "3", "0"}));
    EXPECT_EQ(vqTotalStatData::Fit(nullptr, 2), (Values{"0", "0"}));
}

TEST(TotalStatGroups, TheAccountsGroupCountsWhatTheScopeHolds) {
    struct Case {
        int scopeKey;
        size_t accounts;
    } cases[] = {{2, 2}, {4, 4}, {103, 4}, {101, 5}, {102, 5}};
    for (const Case& c : cases) {
        vqTotalStatGroups groups = BuildTotalStatGroups(c.scopeKey);
        EXPECT_EQ(groups.at(0)->subCaptions.size(), c.accounts) << c.scopeKey;
        EXPECT_EQ(groups.at(5)->subCaptions.size(), 3u);
    }
}

class TotalStatMerge : public ::testing::Test {
protected:
    void add(int form, const char* reply, int rowLevel = 2, size_t columns = 2) {
        vqJson json;
        ASSERT_TRUE(json.parse(reply));
        data.AddFormReply(form, &json, rowLevel, false, columns,
                          [this](int64_t key) { return data.rowNames.count(key) > 0; });
    }
    vqTotalStatData data;
};

TEST_F(TotalStatMerge, WithoutASummaryTheTotalsAddOnlyWhatEachRowHas) {
    data.rowNames = {{601, "Class 1"}, {602, "Class 2"}, {603, "Class 3"}};
    // Talent show: the values swap; 602 has one value only, 603 none; "x" and 999 are no rows of the table.
    add(1033, R"({"rows":[{"fields":["Class 1","4","10"],"row_key":"601"},)"
              R"({"fields":["Class 2","7"],"class_key":"602","row_key":""},)"
              R"({"fields":["?","1","1"],"row_key":"x"},{"fields":["?","1","1"],"row_key":"999"},)"
              R"({"fields":[],"row_key":"603"}]})");
    // 601 gives 10 and 4 after the swap. 602, found by class_key because its row_key is empty, has
    // a single 7 that stays in first place: 10 + 7 = 17, and the second total is 601's 4 alone.
    EXPECT_EQ(data.totals.at(4), (Values{"17", "4"}));
    add(1032, R"({"rows":[{"fields":["Class 3","5","6"],"row_key":"603"},)"
              R"({"fields":["Sum","100","200"],"row_type":1}]})");
    // The row with row_type 1 is the service's own summary: its figures, swapped like the others,
    // replace the sum, which would have been 6 and 5.
    EXPECT_EQ(data.totals.at(8), (Values{"200", "100"}));
    ASSERT_EQ(data.records.size(), 3u);
    EXPECT_EQ(data.records[0].values.count(8), 0u);
    EXPECT_EQ(data.records[2].values.at(8), (Values{"6", "5"}));
}

TEST_F(TotalStatMerge, SumsPastTheIntRangeAreWrittenWhole) {
    data.rowNames = {{1, "A"}, {2, "B"}};
    add(1033, R"({"rows":[{"fields":["A","2147483647","1"],"row_key":"1"},)"
              R"({"fields":["B","2147483647","1"],"row_key":"2"}]})");
    // After the swap the large value is second: twice 2147483647 is 4294967294, which a 32-bit int
    // cannot hold.
    EXPECT_EQ(data.totals.at(4), (Values{"2", "4294967294"}));
}

TEST_F(TotalStatMerge, TheExportWritesTheTitleTwoHeaderLinesTheTotalsAndEveryRow) {
    data.rowNames = {{601, "Class 1"}, {602, "Class, 2"}};
    add(1033, R"({"rows":[{"fields":["Class 1","4","10"],"row_key":"601"},)"
              R"({"fields":["Class 2","7","=1+1"],"row_key":"602"}]})");
    vqTotalStatGroups groups;
    groups[4] = std::make_unique<CaiyixiuHeaderInfo>();
    groups[8] = std::make_unique<KuaipaicuotiHeaderInfo>();
    groups[4]->caption = "Talent";
    groups[4]->subCaptions = {"Publishers", "Shows"};
    groups[8]->caption = "Snaps";
    groups[8]->subCaptions = {"Pupils", "Snapshots"};
    // Names come from rowNames, not from the reply, and one with a comma is quoted. A value
    // starting with "=" gets an apostrophe so that a spreadsheet reads it as text, and it adds
    // nothing to the total of 10. Group 8 had no reply and is filled with zeros.
    EXPECT_EQ(data.Csv("Class report (2027.01.01-2027.01.03)", "Class", groups, "Total"),
              "\xEF\xBB\xBF"
              "Class report (2027.01.01-2027.01.03)\r\n"
              "Class,Talent,,Snaps,,\r\n"
              ",Publishers,Shows,Pupils,Snapshots,\r\n"
              "Total,10,11,0,0,\r\n"
              "Class 1,10,4,0,0,\r\n"
              "\"Class, 2\",'=1+1,7,0,0,\r\n");
}

TEST_F(TotalStatMerge, ABadReplyAddsNothing) {
    data.rowNames = {{1, "A"}};
    for (const char* reply :
         {R"({"rows":7})", R"({"rows":[3,"x",null]})", R"({"rows":[{"fields":"A"}]})", "{}"}) {
        SCOPED_TRACE(reply);
        // The replies share one data object, so anything left behind by one would also show in the
        // checks after the next.
        add(1033, reply);
        EXPECT_TRUE(data.records.empty());
        EXPECT_TRUE(data.totals.empty());
    }
}

}  // namespace
