/*
 * Creates an autoreleased group that holds the answer text and no users yet, or returns null when
 * allocation fails.
 */
#include "features/homework_v1/teacher/CMultiSelectAnswerGroup.h"

#include <new>

CMultiSelectAnswerGroup* CMultiSelectAnswerGroup::create(const std::string& answer) {
    auto* group = new (std::nothrow) CMultiSelectAnswerGroup();
    if (group == nullptr)
        return nullptr;
    group->answer = answer;
    group->autorelease();
    return group;
}
