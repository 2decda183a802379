/*
 * Sorts pupils by one figure of the "subject" object they carry. Sort parts pupils with that
 * object from those without, then compares the ints Value makes of the chosen figure.
 */
#include "features/scores/stats/vqStudentOrder.h"

#include "base/vqJson.h"
#include "features/scores/stats/vqStatisticSections.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBase = 1000;

vqJson* SubjectOf(vqJson* student) {
    return student ? student->getObject("subject", false) : nullptr;
}

}  // namespace

int vqStudentOrder::Value(vqJson* student, int key) {
    vqJson* subject = SubjectOf(student);
    if (!subject)
        return 0;
    if (key == kScore) {
        // A score of 87.56 gives trunc(875.6) = 875, so 1875; the second decimal plays no part in
        // the order.
        const double score = vqStatisticSections::Number(subject, "score");
        // Scores beyond any mark are held at the int range.
        return kBase + static_cast<int>(std::clamp(std::trunc(10 * score), -1e8, 1e8));
    }
    return kBase + subject->getInt(key == kClassRank ? "crk" : "grk", 0);
}

void vqStudentOrder::Sort(std::vector<vqJson*>* students, int key, bool checked) {
    // The best score is the highest but the best rank the lowest, so one checked state needs
    // opposite directions.
    const bool rising = key == kScore ? checked : !checked;
    std::stable_sort(students->begin(), students->end(), [key, rising](vqJson* a, vqJson* b) {
        const bool hasA = SubjectOf(a) != nullptr;
        const bool hasB = SubjectOf(b) != nullptr;
        if (hasA != hasB)
            return hasA;
        // Two pupils without the subject count as equal, as a strict weak order demands.
        if (!hasA)
            return false;
        const int va = Value(a, key);
        const int vb = Value(b, key);
        return rising ? va < vb : va > vb;
    });
}
