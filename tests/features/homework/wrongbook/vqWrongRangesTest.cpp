/*
 * Checks the two steps from a user to a list request. BuildRangeMenu turns a Source, which holds
 * the viewer with their classes, children, grades and areas, into the ordered ranges to choose
 * from. ListFields then turns one range and a Query into the form fields of the request, or into
 * nothing when the range can't be resolved. Pupil gives both tests the same starting source, which
 * they change for their own cases.
 */
#include "features/homework/wrongbook/older/vqWrongRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqWrongRanges;

std::vector<int> Kinds(const std::vector<Range>& menu) {
    std::vector<int> kinds;
    for (const Range& range : menu)
        kinds.push_back(range.kind);
    return kinds;
}

Source Pupil() {
    Source source;
    source.viewer = {11, vqWrongViewer::kPupil, -1, false};
    source.classes = {{601, "Class 601"}, {602, "Class 602"}};
    source.grades = {{6, "Grade 6"}};
    return source;
}

TEST(OlderWrongRanges, MenusOfUsers) {
    Source pupil = Pupil();
    // Without classes the entry for all goes away together with the class entries.
    Source noClass = Pupil();
    noClass.classes.clear();
    Source parent;
    parent.viewer = {21, vqWrongViewer::kParent, -1, false};
    parent.children = {{11, "Pupil One", 601}, {12, "Pupil Two", 602}};
    parent.grades = {{6, "Grade 6"}};
    // This viewer has 0 as third value where the others have -1, and its menu ends with the area.
    // It has no grades, so the grade entry is missing.
    Source officer;
    officer.viewer = {31, 4, 0, false};
    officer.classes = {{601, "Class 601"}};
    officer.areas = {{130100, "North City"}};
    // The forced class replaces the whole menu, although this pupil still has classes and a grade.
    Source forced = Pupil();
    forced.forcedClass = {601, "Class 601"};
    struct Case {
        const char* name;
        Source source;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"pupil with classes", pupil, {kAll, kSelf, kClass, kClass, kFavourites, kGrade, kHelp}},
        {"pupil without class", noClass, {kSelf, kFavourites, kGrade, kHelp}},
        {"parent of two", parent, {kChild, kChild, kFavourites, kGrade, kHelp}},
        {"teacher with the book's power", officer, {kAll, kClass, kFavourites, kHelp, kArea}},
        {"a forced class", forced, {kForcedClass}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(BuildRangeMenu(c.source)), c.kinds) << c.name;
    // Kinds compares only the kind of each entry, so the ids and texts of two entries are checked
    // here in full.
    const std::vector<Range> menu = BuildRangeMenu(pupil);
    EXPECT_EQ(menu[1], (Range{kSelf, 11, "wrong_range_self", ""}));
    EXPECT_EQ(menu[2], (Range{kClass, 601, "@wrong_range_object", "Class 601"}));
}

TEST(OlderWrongRanges, ListFieldsOfEachRange) {
    Source pupil = Pupil();
    // One child is added so that the child ranges below can find 12 with its class 602, while 13
    // stays unknown.
    pupil.children = {{12, "Pupil Two", 602}};
    // The area's own id is sent as county, 130000 as pro and 130100 as city.
    const Area county{130102, 3, 130000, 130100};
    struct Case {
        const char* name;
        Range range;
        Query query;
        std::optional<Area> area;
        std::optional<Fields> fields;
    };
    // An empty query asks for page 1 of 20 and sends no course, state or comm_id. Several classes
    // are joined with a dash, as in 601-602. Help requests send state 3 even though their query
    // asks for 1. A child not in the source, or an area range without its Area, gives no fields at
    // all.
    const Case cases[] = {
        {"all of a pupil",
         {kAll},
         {},
         {},
         Fields{{"uid", "11"}, {"cls", "601-602"}, {"range", "2"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"own, with subject, status, page and one question",
         {kSelf, 11},
         {3, 2, 4, 77},
         {},
         Fields{{"uid", "11"},
                {"course", "3"},
                {"state", "2"},
                {"page_index", "4"},
                {"page_size", "20"},
                {"comm_id", "77"}}},
        {"a class",
         {kClass, 601},
         {},
         {},
         Fields{{"cls", "601"}, {"range", "2"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"a child",
         {kChild, 12},
         {},
         {},
         Fields{{"uid", "12"}, {"cls", "602"}, {"range", "2"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"an unknown child", {kChild, 13}, {}, {}, std::nullopt},
        {"a forced class",
         {kForcedClass, 601},
         {},
         {},
         Fields{{"cls", "601"}, {"range", "0"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"favourites",
         {kFavourites, 11},
         {},
         {},
         Fields{{"uid", "11"}, {"collect", "1"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"help requests whatever the status",
         {kHelp},
         {0, 1, 1, 0},
         {},
         Fields{{"range", "3"}, {"pro", "0"}, {"state", "3"}, {"page_index", "1"}, {"page_size", "20"}}},
        {"a county",
         {kArea, 130102},
         {},
         county,
         Fields{{"range", "3"},
                {"pro", "130000"},
                {"city", "130100"},
                {"county", "130102"},
                {"page_index", "1"},
                {"page_size", "20"}}},
        {"an unknown area", {kArea, 130102}, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListFields(c.range, c.query, pupil, c.area), c.fields) << c.name;
}

}  // namespace
