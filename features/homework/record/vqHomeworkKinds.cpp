/*
 * Gives some homework kinds their own rule for when an answer counts, and maps a type number to a
 * new object of the matching class. Callers hold that object as a vqHomework and reach the rules
 * through virtual calls.
 */
#include "features/homework/record/vqHomeworkKinds.h"

#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"

#include <algorithm>

bool vqHomeworkRecord::hasAnswer() {
    vqTopicAnswerEditor* answer = firstItem ? firstItem->GetAnswerEditor() : nullptr;
    return isOnlineSubmit() && answer && !answer->IsEmpty();
}

bool vqHomeworkOnline::hasAnswer() {
    // With no items this is false.
    return isOnlineSubmit() && std::any_of(items.begin(), items.end(), [](vqTopicObject* item) {
               return item->answerState != vqTopicObject::kNotAnswered;
           });
}

bool vqHomeworkOnline::isEmpty() {
    // Both conditions must hold: two items make the homework non-empty even if the base finds it
    // empty.
    return vqHomework::isEmpty() && getItemCount() < 2;
}

namespace vqHomeworkKinds {

vqHomework* Make(int hwType) {
    switch (hwType) {
        case vqHomework::kNotice: return new vqHomeworkNotice();
        case vqHomework::kWeike: return new vqHomeworkWeike();
        case vqHomework::kRecord: return new vqHomeworkRecord();
        case vqHomework::kMultiMedia: return new vqHomeworkMultiMedia();
        case vqHomework::kOnline: return new vqHomeworkOnline();
        case vqHomework::kFlipClass: return new vqHomeworkFlipClass();
        default: return nullptr;
    }
}

}  // namespace vqHomeworkKinds
