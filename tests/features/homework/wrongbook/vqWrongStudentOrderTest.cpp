/*
 * Checks the student sort by name and by rate, in both directions, by sorting freshly made
 * students and comparing the order of their ids.
 */
#include "features/homework/wrongbook/vqWrongStudentOrder.h"

#include "base/vqJson.h"
#include "features/homework/common/vqStudentObject.h"
#include "testing/RecordingNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    int id;
    const char* name;
    double rate;
};

std::vector<int> Sorted(const std::vector<Row>& rows, vqWrongStudentOrder::Order order) {
    vqtest::RecordingNames names;
    std::vector<vqStudentObject*> students;
    for (const Row& row : rows) {
        // The element below holds only the id; the name to sort by comes in here, before the
        // student is made.
        names.NameArrived(row.id, false, row.name);
        vqJson element;
        element.setInt("user_id", row.id);
        vqStudentObject* student = vqStudentObject::createFromJson(&element);
        student->correctRate = row.rate;
        students.push_back(student);
    }
    vqWrongStudentOrder::Sort(&students, order);
    std::vector<int> ids;
    for (vqStudentObject* student : students)
        ids.push_back(student->id);
    return ids;
}

TEST(WrongStudentOrder, SortsByNameBytesOrRateInEitherDirectionAndKeepsEqualOnesInPlace) {
    using vqWrongStudentOrder::kByName;
    using vqWrongStudentOrder::kByRate;
    // The third name starts with byte 0xe6, which sorts after the letters only when bytes compare
    // as unsigned. "Ann" comes before "bob" because capitals have smaller codes.
    const std::vector<Row> rows = {{1, "bob", 50}, {2, "Ann", 20}, {3, "\xe6\x9d\x8e", 50}, {4, "Ann", 80}};
    struct Case {
        vqWrongStudentOrder::Order order;
        std::vector<int> ids;
    };
    // Descending isn't ascending read backwards: both students named Ann stay in the order 2, 4,
    // and those at rate 50 stay 1, 3. An unknown mode leaves the rows as they were.
    const Case cases[] = {
        {{kByName, true, false}, {2, 4, 1, 3}}, {{kByName, false, false}, {3, 1, 2, 4}},
        {{kByRate, true, true}, {2, 1, 3, 4}},  {{kByRate, true, false}, {4, 1, 3, 2}},
        {{0, true, true}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(rows, c.order), c.ids)
            << c.order.sortMode << c.order.nameAscending << c.order.rateAscending;
}

}  // namespace
