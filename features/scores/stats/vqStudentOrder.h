#pragma once

#include <vector>

class vqJson;

// The order of the class subject screen's pupils by the subject's score, class rank or grade rank.
class vqStudentOrder {
public:
    enum Key { kScore = 1, kClassRank = 2, kGradeRank = 4 };

    // 1000 + trunc(10 x score) for the score, 1000 + the rank for the ranks, of the pupil's "subject".
    static int Value(vqJson* student, int key);
    // Stable: equal values keep their order. Unchecked puts the highest score and rank 1 first, checked the
    // opposite; pupils without the subject come last either way.
    static void Sort(std::vector<vqJson*>* students, int key, bool checked);
};
