#pragma once

#include <vector>

class vqStudentObject;

// The order of the students' rows in a class's wrong-question book: by the bytes of their display names
// (sort mode 4) or by correct rate (5), each tab ascending or descending. Equal students compare equal
// and keep their order; any other mode keeps the order as it is.
namespace vqWrongStudentOrder {

constexpr int kByName = 4;
constexpr int kByRate = 5;

struct Order {
    int sortMode = 0;
    bool nameAscending = true;
    bool rateAscending = false;
};

// Negative when a comes first.
int Compare(vqStudentObject* a, vqStudentObject* b, const Order& order);
void Sort(std::vector<vqStudentObject*>* rows, const Order& order);

}  // namespace vqWrongStudentOrder
