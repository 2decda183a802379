#pragma once

#include <cstdint>
#include <string>

class vqTopicObject;

// What the check screen hands the answer-explanation screen: the homework, its first question and a
// value of the opener's own, which comes back with the notifier's call once the explanation is saved.
struct vqHWResolveQuestion {
    std::string homeworkId;
    int questionId = 0;
    vqTopicObject* question = nullptr;  // borrowed
    intptr_t openerValue = 0;
};
