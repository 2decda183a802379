/*
 * Orders student rows by display name or correct rate through one three-way comparison, which Sort
 * turns into the "comes before" test of a stable sort.
 */
#include "features/homework/wrongbook/vqWrongStudentOrder.h"

#include "features/homework/common/vqStudentObject.h"
#include "runtime/vqNameServices.h"

#include <algorithm>
#include <string>

namespace vqWrongStudentOrder {
namespace {

// Called for both students in every name comparison, so names are looked up repeatedly during a
// sort.
std::string NameOf(vqStudentObject* student) {
    bool stale = false;
    return GetNameServices().GetDisplayName(student->id, false, true, &stale);
}

// Byte by byte, as unsigned characters.
int CompareBytes(const std::string& a, const std::string& b) {
    // Plain char may be signed, which would put UTF-8 bytes from 0x80 up before ASCII letters.
    const auto byte = [](char c) { return static_cast<unsigned char>(c); };
    const size_t shared = std::min(a.size(), b.size());
    for (size_t i = 0; i < shared; ++i) {
        if (byte(a[i]) != byte(b[i]))
            return byte(a[i]) < byte(b[i]) ? -1 : 1;
    }
    // When the shared part matches, the shorter name comes first: "Li" before "Lin".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int Compare(vqStudentObject* a, vqStudentObject* b, const Order& order) {
    if (order.sortMode == kByName) {
        const int result = CompareBytes(NameOf(a), NameOf(b));
        // Negating turns the order round while 0 stays 0, so equal names keep their order in both
        // directions.
        return order.nameAscending ? result : -result;
    }
    if (order.sortMode == kByRate) {
        const int result = a->correctRate == b->correctRate ? 0 : a->correctRate < b->correctRate ? -1 : 1;
        return order.rateAscending ? result : -result;
    }
    return 0;
}

void Sort(std::vector<vqStudentObject*>* rows, const Order& order) {
    std::stable_sort(rows->begin(), rows->end(),
                     [&order](vqStudentObject* a, vqStudentObject* b) { return Compare(a, b, order) < 0; });
}

}  // namespace vqWrongStudentOrder
