/*
 * Exercises the figures behind the score statistics: count replies become pie slices, typed rows
 * become bands, and records become trend points, summaries and a sorted list of students. Most
 * tests run a table of cases. Parsed documents are owned by the test and handed on as plain
 * pointers, so each has to outlive what was taken from it. In the pie tests ApplyCounts writes
 * into the settings, and Slices then reads counts and total from there.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "features/scores/stats/vqRankVisibility.h"
#include "features/scores/stats/vqScoreBandPie.h"
#include "features/scores/stats/vqScoreBandRows.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStudentOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Each band starts where the one before stops, so 60, 75 and 85 each belong to two bands. No band
// has a count yet.
const char* kFourBands =
    R"j({"id":6,"sections":[{"start":0,"stop":60,"label":"D"},{"start":60,"stop":75,"label":"C"},)j"
    R"j({"start":75,"stop":85,"label":"B"},{"start":85,"stop":100,"label":"A"}]})j";

// A band without a count shows as -1, distinct from a real 0. The settings must hold a sections
// array made up of objects, because both pointers are dereferenced directly.
std::vector<int> Counts(vqJson& settings) {
    std::vector<int> counts;
    for (vqJsonNode* node : *settings.getArray("sections"))
        counts.push_back(node->getObject()->getInt("count", -1));
    return counts;
}

}  // namespace

// The count reply lands in the bands of its periods; the slices and shares follow from them.
TEST(ScoreBandPie, CountsGiveSlicesAndShares) {
    auto settings = Parse(kFourBands);
    EXPECT_EQ(vqScoreBandPie::Bounds(settings.get()), (std::vector<int>{0, 60, 60, 75, 75, 85, 85, 100}));
    // The j delimiter is needed because a period ends in a parenthesis followed by a quote, which
    // would close a plain raw string early.
    auto v = Parse(R"j({"result":[{"period":"(0-60)","count":5},{"period":"(60-75)","count":10},)j"
                   R"j({"period":"(75-85)","count":20},{"period":"(85-100)","count":5}]})j");
    ASSERT_TRUE(vqScoreBandPie::ApplyCounts(settings.get(), v.get()));
    // The total is the sum just applied, 5 + 10 + 20 + 5 = 40, and the ratios divide by it: 5 / 40
    // = 0.125.
    EXPECT_EQ(settings->getInt("students", 0), 40);
    const std::vector<vqScoreBandPie::Slice> slices = vqScoreBandPie::Slices(settings.get());
    ASSERT_EQ(slices.size(), 4u);
    const float ratios[] = {0.125f, 0.25f, 0.5f, 0.125f};
    const char* shares[] = {" 12.5%", " 25.0%", " 50.0%", " 12.5%"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(slices[k].ratio, ratios[k]);
        EXPECT_EQ(slices[k].colour, k);
        EXPECT_EQ(vqScoreBandPie::ShareText(Counts(*settings)[k], 40), shares[k]);
    }
}

// Periods that match no band, repeated bands, zero bands, negative counts, all zeros and failed replies.
TEST(ScoreBandPie, CountRepliesOfEveryShape) {
    // An applied reply sets a count in each band, 0 where no period fits, but a sum of 0 leaves
    // students as it was: the all-zero row keeps its 30, and -1 stands for a missing total. Two
    // equal bands both take the 3, which makes 6. A band of 0 gets no slice, yet the next one
    // keeps colour 1, its index in the settings. A reply without result returns false and leaves
    // the old count of 2 in place.
    struct Case {
        const char* name;
        const char* settings;
        const char* v;
        bool applied;
        std::vector<int> counts;
        int students;
        std::vector<int> colours;
    } cases[] = {
        {"no band matches",
         R"j({"sections":[{"start":0,"stop":50},{"start":50,"stop":100}]})j",
         R"j({"result":[{"period":"(10-20)","count":7}]})j",
         true,
         {0, 0},
         -1,
         {}},
        {"two equal bands",
         R"j({"sections":[{"start":0,"stop":50},{"start":0,"stop":50}]})j",
         R"j({"result":[{"period":"(0-50)","count":3}]})j",
         true,
         {3, 3},
         6,
         {0, 1}},
        {"zero band keeps its colour",
         R"j({"sections":[{"start":0,"stop":50},{"start":50,"stop":100}]})j",
         R"j({"result":[{"period":"(0-50)","count":0},{"period":"(50-100)","count":4}]})j",
         true,
         {0, 4},
         4,
         {1}},
        {"negative counts are none",
         R"j({"sections":[{"start":0,"stop":50},{"start":50,"stop":100}]})j",
         R"j({"result":[{"period":"(0-50)","count":-9},{"period":"(50-100)","count":2}]})j",
         true,
         {0, 2},
         2,
         {1}},
        {"periods that are no pairs",
         R"j({"sections":[{"start":0,"stop":50}]})j",
         R"j({"result":[{"period":"0 to 50","count":2},{"period":7,"count":2}]})j",
         true,
         {0},
         -1,
         {}},
        {"all zero",
         R"j({"students":30,"sections":[{"start":0,"stop":50}]})j",
         R"j({"result":[{"period":"(0-50)","count":0}]})j",
         true,
         {0},
         30,
         {}},
        {"no result",
         R"j({"sections":[{"start":0,"stop":50,"count":2}]})j",
         R"j({"other":1})j",
         false,
         {2},
         -1,
         {}},
        {"no bands", R"j({"id":3})j", R"j({"result":[{"period":"(0-50)","count":2}]})j", false, {}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Parse(c.settings);
        auto v = Parse(c.v);
        EXPECT_EQ(vqScoreBandPie::ApplyCounts(settings.get(), v.get()), c.applied);
        // The last row has no sections, so Counts would have no array to walk.
        if (settings->getArray("sections")) {
            EXPECT_EQ(Counts(*settings), c.counts);
        }
        EXPECT_EQ(settings->getInt("students", -1), c.students);
        std::vector<int> colours;
        for (const vqScoreBandPie::Slice& slice : vqScoreBandPie::Slices(settings.get()))
            colours.push_back(slice.colour);
        EXPECT_EQ(colours, c.colours);
    }
}

// A stale "students" below the counted sum shows the notice, not a pie over 100 %.
TEST(ScoreBandPie, CountsAboveTheStudentsGiveNoSlices) {
    auto settings =
        Parse(R"j({"students":3,"sections":[{"start":0,"stop":50,"count":2},{"start":50,"stop":100,)j"
              R"j("count":2}]})j");
    // Here 2 + 2 = 4 counted pupils against a total of 3 would make two slices of 2 / 3 each.
    EXPECT_TRUE(vqScoreBandPie::Slices(settings.get()).empty());
}

// Bands of the server's text or the cache: thousands, and elements that are no objects.
TEST(ScoreBandPie, SettingsBeyondBoundsUseWhatIsValid) {
    std::string many = "{\"sections\":[";
    for (int i = 0; i < 10000; ++i)
        many += (i ? "," : "") + std::string(R"({"start":0,"stop":1})");
    many += "]}";
    auto settings = Parse(many);
    // Each band adds two numbers, so the bands past kMaxBands are left out of the 10000.
    EXPECT_EQ(vqScoreBandPie::Bounds(settings.get()).size(), 2u * vqScoreBandPie::kMaxBands);
    auto broken = Parse("{\"sections\":[{\"start\":0,\"stop\":10},\"x\",{\"start\":10,\"stop\":20}]}");
    // Reading ends at the first element that is no object: the band from 10 to 20 behind it is not
    // picked up, although it is valid.
    EXPECT_EQ(vqScoreBandPie::Bounds(broken.get()), (std::vector<int>{0, 10}));
}

// A row takes as many items as fit the width, at least 1 and at most n, and the gaps share what is
// left. Ten items of 240 in 1000 give 4 per row, 3 rows, and 1000 - 960 = 40 over 3 gaps. An item
// wider than the legend gets a gap of 0, not a negative one; a single item has no gap to share and
// reports the 20 passed as the last argument of Grid.
TEST(ScoreBandPie, LegendGridRows) {
    struct Case {
        const char* name;
        float width;
        float item;
        int n;
        int perRow;
        int rows;
        float gap;
    } cases[] = {
        {"ten bands four a row", 1000, 240, 10, 4, 3, 40.0f / 3},
        {"all fit in one row", 1000, 200, 3, 3, 1, 200},
        {"an item wider than the legend", 100, 240, 3, 1, 3, 0},
        {"one item alone", 1000, 240, 1, 1, 1, 20},
        {"exactly filled", 1000, 250, 4, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vqScoreBandPie::LegendGrid grid = vqScoreBandPie::Grid(c.width, c.item, c.n, 20);
        EXPECT_EQ(grid.perRow, c.perRow);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_FLOAT_EQ(grid.gap, c.gap);
    }
}

// A label of a megabyte from the server's text is cut to the panel's nine characters, whole characters.
TEST(ScoreBandPie, LongLabelsAreCut) {
    vqJson band;
    band.setStdString("label", std::string(1 << 20, 'x'));
    EXPECT_EQ(vqScoreBandPie::Label(&band), std::string(9, 'x'));
    band.setString("label",
                   "\xe4\xbc\x98\xe7\xa7\x80\xe8\x89\xaf\xe5\xa5\xbd\xe5\x8f\x8a\xe6\xa0\xbc\xe4\xb8\x8d\xe5"
                   "\x8f\x8a\xe6\xa0\xbc");
    // The limit counts characters, not bytes: at three bytes each, a cut after nine bytes would
    // leave only three of them.
    EXPECT_EQ(vq_utf8_char_count(vqScoreBandPie::Label(&band).c_str()), 9);
    band.setString("label", "A");
    EXPECT_EQ(vqScoreBandPie::Label(&band), "A");
}

TEST(ScoreBandPie, SharesAndColours) {
    EXPECT_EQ(vqScoreBandPie::ShareText(0, 40), " 0.0%");
    // A part larger than its whole gives 0.0, not 102.5.
    EXPECT_EQ(vqScoreBandPie::ShareText(41, 40), " 0.0%");
    EXPECT_EQ(vqScoreBandPie::ShareText(1, 3), " 33.3%");
    EXPECT_EQ(vqScoreBandPie::Colour(0).r, 247);
    EXPECT_EQ(vqScoreBandPie::Colour(22).g, 201);
    // Colours repeat after 23 entries: index 23 is 0 again and 24 is 1 again.
    EXPECT_EQ(vqScoreBandPie::Colour(23).r, vqScoreBandPie::Colour(0).r);
    EXPECT_EQ(vqScoreBandPie::Colour(24).b, vqScoreBandPie::Colour(1).b);
}

// A row is refused when it starts strictly between the bounds of an earlier one: 70 lies between
// 60 and 75, but neither 0 nor 100 lies between 10 and 20, and equal bounds are allowed. A row
// must also run upwards and not be negative. Digits are read up to the first other character, so
// 1x to 4y is the band 1 to 4.
TEST(ScoreBandRows, RowsAreCheckedInOrder) {
    using Row = vqScoreBandRows::Row;
    struct Case {
        const char* name;
        std::vector<Row> rows;
        bool accepted;
    } cases[] = {
        {"shared bounds", {{"0", "60", "D"}, {"60", "75", "C"}, {"75", "85", "B"}, {"85", "100", "A"}}, true},
        {"inside an earlier band", {{"60", "75", ""}, {"70", "80", ""}}, false},
        {"around an earlier band", {{"10", "20", ""}, {"0", "100", ""}}, true},
        {"the same band twice", {{"10", "20", ""}, {"10", "20", ""}}, true},
        {"empty band", {{"50", "50", ""}}, false},
        {"upside down", {{"60", "40", ""}}, false},
        {"empty lower score is 0", {{"", "40", ""}}, true},
        {"negative", {{"-5", "40", ""}}, false},
        {"digits end the number", {{"1x", "4y", ""}}, true},
        {"no rows", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vqScoreBandRows::Band> bands;
        EXPECT_EQ(vqScoreBandRows::Check(c.rows, &bands), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(bands.size(), c.rows.size());
        }
    }
    std::vector<vqScoreBandRows::Band> bands;
    ASSERT_TRUE(vqScoreBandRows::Check({{"", "40", "low"}}, &bands));
    EXPECT_EQ(bands[0].start, 0);
    EXPECT_EQ(bands[0].stop, 40);
    EXPECT_EQ(bands[0].label, "low");
}

// A Viewer holds a role (1 pupil, 2 parent, 3 teacher), the switch, and whether the viewer teaches
// the class, is the pupil's parent or is the pupil. The class teacher sees the ranks even with the
// switch off and prk 0. A pupil or parent needs the switch on, the tie to this very pupil and the
// right bit of prk: value 1 for the pupil, value 2 for the parent, so 3 opens both.
TEST(RankVisibility, WhoSeesThePupilsRanks) {
    using Viewer = vqRankVisibility::Viewer;
    struct Case {
        const char* name;
        Viewer viewer;
        int prk;
        bool visible;
    } cases[] = {
        {"teacher of the class, switch off", {3, false, true, false, false}, 0, true},
        {"pupil, switch off", {1, false, false, false, true}, 3, false},
        {"parent, switch off", {2, false, false, true, false}, 3, false},
        {"the pupil himself with bit 0", {1, true, false, false, true}, 1, true},
        {"the pupil himself without bit 0", {1, true, false, false, true}, 2, false},
        {"a classmate with bit 0", {1, true, false, false, false}, 1, false},
        {"parent with bit 1", {2, true, false, true, false}, 2, true},
        {"parent without bit 1", {2, true, false, true, false}, 1, false},
        {"parent of another pupil", {2, true, false, false, false}, 3, false},
        {"teacher of another class", {3, false, false, false, false}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vqRankVisibility::RanksVisible(c.viewer, c.prk), c.visible);
    }
}

TEST(RankVisibility, TrendPointsOfTheRecordsAViewerMaySee) {
    // A point's height is 1 - rank / count: rank 10 of 40 gives 0.75 and 40 of 40 gives 0. A class
    // of one is the exception, with rank 1 of 1 put at 1. Rank 0 and a rank above the count, such
    // as 41 of 40, give no point.
    auto store = Parse(R"j({"records":[{"eid":1,"crk":1,"csc":1,"grk":10,"gsc":40,"prk":3},)j"
                       R"j({"eid":2,"crk":10,"csc":40,"grk":0,"gsc":40,"prk":1},)j"
                       R"j({"eid":3,"crk":41,"csc":40,"grk":40,"gsc":40,"prk":3}]})j");
    vqRankVisibility::Viewer teacher{3, false, true, false, false};
    // The 2 matches the eid of the second record, so that record's point gets the shown marker and
    // the first stays a dot.
    vqRankVisibility::Trend trend = vqRankVisibility::Points(store.get(), teacher, 2);
    ASSERT_EQ(trend.classPoints.size(), 2u);
    EXPECT_FLOAT_EQ(trend.classPoints[0].y, 1.0f);
    EXPECT_FLOAT_EQ(trend.classPoints[1].x, 1.0f);
    EXPECT_FLOAT_EQ(trend.classPoints[1].y, 0.75f);
    EXPECT_EQ(trend.classPoints[1].kind, vqRankVisibility::kMarkerShown);
    EXPECT_EQ(trend.classPoints[0].kind, vqRankVisibility::kMarkerDot);
    ASSERT_EQ(trend.gradePoints.size(), 2u);
    EXPECT_FLOAT_EQ(trend.gradePoints[0].y, 0.75f);
    EXPECT_FLOAT_EQ(trend.gradePoints[1].y, 0.0f);
    // x is the index of the record, not of the point: the second grade point stands at 2 because
    // the record between gave none.
    EXPECT_FLOAT_EQ(trend.gradePoints[1].x, 2.0f);
    // The parent gets nothing of the exam whose bit 1 is clear; a classmate gets nothing at all.
    vqRankVisibility::Viewer parent{2, true, false, true, false};
    // With prk 3, 1 and 3 the parent may see the first and third exam, but the third has no class
    // point because of its rank 41.
    EXPECT_EQ(vqRankVisibility::Points(store.get(), parent, 0).classPoints.size(), 1u);
    vqRankVisibility::Viewer classmate{1, true, false, false, false};
    EXPECT_TRUE(vqRankVisibility::Points(store.get(), classmate, 0).classPoints.empty());
    vqRankVisibility::Viewer pupil{1, true, false, false, true};
    // Bit 0 is set in all three exams; two points remain because the second has grade rank 0.
    EXPECT_EQ(vqRankVisibility::Points(store.get(), pupil, 0).gradePoints.size(), 2u);
}

TEST(StatisticRecords, ClassExamSummaryKeys) {
    auto record =
        Parse(R"j({"class_id":601,"exam_id":6,"exam_type_id":2,"exam_name":"Mid","class_count":3,)j"
              R"j("students_count":120,"sum_score":300,"class_high_score":98,"class_avg_score":76.5,)j"
              R"j("publish_order":1024,"exam_date":"2026-1-6","last_update":"x"})j");
    std::unique_ptr<vqJson> summary = vqStatisticRecords::ClassExamSummary(record.get());
    EXPECT_EQ(summary->getInt("id", 0), 601);
    EXPECT_EQ(summary->getInt("eid", 0), 6);
    EXPECT_EQ(summary->getInt("etid", 0), 2);
    EXPECT_EQ(summary->getInt("classes", 0), 3);
    EXPECT_EQ(summary->getInt("students", 0), 120);
    EXPECT_EQ(summary->getInt("total", 0), 300);
    EXPECT_FLOAT_EQ(summary->getFloat("cas", 0), 76.5f);
    EXPECT_EQ(summary->getInt("prk", 0), 1024);
    EXPECT_STREQ(summary->getString("date", ""), "2026-01-06");
    EXPECT_STREQ(summary->getString("timestamp", ""), "x");
}

// Subjects take the exam's flags and pupil count; types outside 1 to 3 are 1; texts and huge numbers do not
// break the store, and at most 100 subjects are kept.
TEST(StatisticRecords, PupilExamInfoBoundsItsSubjects) {
    std::string text =
        R"j({"info":{"student_id":2001,"publish_order":3,"students_count":15,"exam_score":"x"},)j"
        R"j("score":[{"subject_id":1,"score_type":9,"exam_score":1e30},{"subject_id":1,)j"
        R"j("score_type":2,"exam_level":"A"},7)j";
    // Each piece brings its own leading comma, since the list already ends in 7. With the three
    // elements before, 203 arrive.
    for (int i = 0; i < 200; ++i)
        text += R"j(,{"subject_id":2})j";
    text += "]}";
    auto v = Parse(text);
    std::unique_ptr<vqJson> store = vqStatisticRecords::PupilExamInfo(v.get());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getChildInt("summary", "id", 0), 2001);
    // The default of -1 tells a stored 0 from a missing score: a text in place of the number has
    // to be stored as 0.
    EXPECT_EQ(store->getChildInt("summary", "score", -1), 0);
    std::vector<vqJsonNode*>* subjects = store->getArray("subjects");
    ASSERT_TRUE(subjects);
    EXPECT_EQ(static_cast<int>(subjects->size()), vqStatisticRecords::kMaxSubjects);
    vqJson* first = (*subjects)[0]->getObject();
    EXPECT_EQ(first->getInt("type", 0), 1);
    EXPECT_EQ(first->getInt("prk", 0), 3);
    EXPECT_EQ(first->getInt("students", 0), 15);
    EXPECT_EQ((*subjects)[1]->getObject()->getInt("type", 0), 2);
    auto none = Parse(R"j({"score":[]})j");
    // Without info and with an empty score list there is no store at all, so a caller has to test
    // the pointer.
    EXPECT_FALSE(vqStatisticRecords::PupilExamInfo(none.get()));
}

namespace {

// Pupils a to f: scores 88.5, 88.45, absent, none of the subject, 88.5 again and 60; class ranks to match.
std::string Order(int key, bool checked) {
    auto store = Parse(R"j({"s":[{"n":"a","subject":{"score":88.5,"crk":1,"grk":3}},)j"
                       R"j({"n":"b","subject":{"score":88.45,"crk":3,"grk":4}},)j"
                       R"j({"n":"c","subject":{"score":-1000,"crk":0,"grk":0}},{"n":"d"},)j"
                       R"j({"n":"e","subject":{"score":88.5,"crk":1,"grk":2}},)j"
                       R"j({"n":"f","subject":{"score":60,"crk":5,"grk":9}}]})j");
    // Plain pointers into store, which has to stay alive until the names have been read below.
    std::vector<vqJson*> students;
    for (vqJsonNode* node : *store->getArray("s"))
        students.push_back(node->getObject());
    vqStudentOrder::Sort(&students, key, checked);
    std::string order;
    for (vqJson* student : students)
        order += student->getString("n", "?");
    return order;
}

}  // namespace

// Equal values keep the reply's order; a pupil without the subject comes last in both directions.
TEST(StudentOrder, SortsByTheSubjectsFigures) {
    // Unchecked puts the highest score first but the lowest rank first, and checked reverses both.
    // Pupil c is sorted by its stored figures, -1000 or rank 0, and so changes sides, while d
    // stays last. Pupils a and e tie on score and class rank; their grade ranks 3 and 2 put e
    // ahead.
    struct Case {
        int key;
        bool checked;
        const char* order;
    } cases[] = {
        {vqStudentOrder::kScore, false, "aebfcd"},     {vqStudentOrder::kScore, true, "cfbaed"},
        {vqStudentOrder::kClassRank, false, "caebfd"}, {vqStudentOrder::kClassRank, true, "fbaecd"},
        {vqStudentOrder::kGradeRank, false, "ceabfd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.checked ? " checked" : " unchecked"));
        EXPECT_EQ(Order(c.key, c.checked), c.order);
    }
    auto a = Parse(R"({"subject":{"score":88.5}})");
    auto b = Parse(R"({"subject":{"score":88.45}})");
    // A score becomes 1000 plus its tenths, the rest cut off: 88.5 gives 1000 + 885, and 88.45
    // gives 1000 + 884.5, cut to 1884. Rounding up instead would make the two equal and lose their
    // order.
    EXPECT_EQ(vqStudentOrder::Value(a.get(), vqStudentOrder::kScore), 1885);
    EXPECT_EQ(vqStudentOrder::Value(b.get(), vqStudentOrder::kScore), 1884);
}
