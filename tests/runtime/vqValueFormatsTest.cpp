#include "runtime/vqValueFormats.h"

#include "runtime/vqGradeMasks.h"
#include "testing/FakeSchoolTable.h"
#include "tests/runtime/InstalledTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kTables = R"({"RscStrings": {"btntxt_common_wan": "W", "btntxt_common_yi": "Y",
    "btntxt_common_none": "none", "subject_other": "other", "rsc_template_notice": "notice",
    "rsc_template_weike_topic": "topic"}, "MsgStrings": {}})";

TEST(ValueFormats, CountsRatingsAndNumbers) {
    runtime_test::InstalledTables tables(kTables);
    const struct {
        int n;
        const char* text;
    } counts[] = {{0, "0"},      {9999, "9999"}, {10000, "1W"},           {12345, "1.23W"},    {20000, "2W"},
                  {20500, "2W"}, {-5, "-5"},     {99999999, "10000.00W"}, {123456789, "1.23Y"}};
    for (const auto& c : counts)
        EXPECT_EQ(FormatLargeCount(c.n), c.text) << c.n;

    EXPECT_EQ(FormatRatingAverage(0, 0), "none");
    EXPECT_EQ(FormatRatingAverage(9, 3), "1.5/3");
    EXPECT_EQ(FormatRatingAverage(20, 2), "5.0/2");

    EXPECT_EQ(FormatNumber(3), "3");
    EXPECT_EQ(FormatNumber(-2), "-2");
    EXPECT_EQ(FormatNumber(2.5f), "2.50");
    EXPECT_EQ(FormatNumber(1e12f), "999999995904.00");

    EXPECT_EQ(IntListToJsonArray({0, 5, 0, 7}, true), "[5,7]");
    EXPECT_EQ(IntListToJsonArray({0, 5, 0, 7}, false), "[0,5,0,7]");
    EXPECT_EQ(IntListToJsonArray({}, false), "[]");
}

TEST(ValueFormats, SubjectNames) {
    runtime_test::InstalledTables tables(kTables);
    vqtest::FakeSchoolTable app;
    app.subjects = {{1, "Misc"}, {2, "Maths"}, {10010000, "Listed"}};
    EXPECT_EQ(GetSubjectName(2), "Maths");
    EXPECT_EQ(GetSubjectName(1), "other");  // even though the table has it
    EXPECT_EQ(GetSubjectName(10010000), "Listed");
    EXPECT_EQ(GetSubjectName(10010001), "topic");
    EXPECT_EQ(GetSubjectName(77), "other");
    app.subjects.clear();
    EXPECT_EQ(GetSubjectName(10010000), "notice");
}

TEST(GradeMasks, GradesAndBits) {
    const struct {
        int grade;
        int mask;
    } cases[] = {{1, 1},  {12, 2048}, {101, 4096}, {104, 32768}, {201, 65536}, {209, 16777216}, {0, 0},
                 {13, 0}, {100, 0},   {105, 0},    {200, 0},     {210, 0},     {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeToMask(c.grade), c.mask) << c.grade;
    std::vector<int> grades;
    MaskToGradeList(4096 + 2, grades);
    EXPECT_EQ(grades, (std::vector<int>{2, 101}));
}

TEST(GradeMasks, SchoolSectionsFollowTheSchoolSystem) {
    vqtest::FakeSchoolTable app;
    struct Case {
        int code;
        bool sixYearsDefault;
        int mask;
        bool primary, upperPrimary, junior, senior;
    };
    const int g5 = GradeToMask(5), g6 = GradeToMask(6), g7 = GradeToMask(7), g9 = GradeToMask(9),
              g12 = GradeToMask(12);
    const Case cases[] = {
        // No school system: the default decides primary and junior; upper primary counts six years.
        {0, true, g6, true, true, false, false},
        {0, false, g6, false, true, true, false},
        {0, true, g7, false, false, true, false},
        {0, false, g9, false, false, true, false},
        {0, true, g12, false, false, false, false},
        // Ones digit 4: five primary grades; junior from 7, up to the tens digit; digits adding to 9.
        {54, true, g6, false, false, false, false},
        {54, false, g5, true, true, false, false},
        {54, true, g9, false, false, true, false},
        // Ones digit 5: junior from 6.
        {55, false, g6, false, false, true, false},
        {55, true, g12, false, false, false, true},
        // Ones digit 3: five primary grades, junior from 7.
        {63, false, g6, false, false, false, false},
        {63, true, g9, false, false, true, false},
        {63, true, GradeToMask(10), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " mask " + std::to_string(c.mask) + " default " +
                     std::to_string(c.sixYearsDefault));
        app.schoolSystem = c.code;
        EXPECT_EQ(IsPrimaryGradeIn(c.mask, c.sixYearsDefault), c.primary);
        EXPECT_EQ(IsUpperPrimaryGradeIn(c.mask), c.upperPrimary);
        EXPECT_EQ(IsJuniorGradeIn(c.mask, c.sixYearsDefault), c.junior);
        EXPECT_EQ(IsSeniorGradeIn(c.mask), c.senior);
    }
}

}  // namespace
