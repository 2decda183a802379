#pragma once

#include "features/homework/check/vqHWUserFlags.h"
#include "runtime/CVQEvent.h"

#include <vector>

class CLCBase;

// The row of student buttons both check screens show: each slot button a student's name with a flower
// mark (already rewarded) and a late mark; slots beyond the row's students are hidden.
namespace vqHWStudentSlots {

enum Bit { kRewarded = 1, kLate = 2 };

// The number of slot buttons of a row template, up to the first missing one.
int CountSlots(CLCBase* rowTemplate);
// The students of a check row in slot order.
template <class Row>
std::vector<vqHWUserFlag*> UsersOf(Row* row) {
    std::vector<vqHWUserFlag*> users;
    for (int i = 0; row && i < row->GetUserCount(); ++i)
        users.push_back(row->GetUserAt(i));
    return users;
}
// Names the slots and wires each shown one to the handler (the uid as the button's user data, the row as
// its user object); false when a slot lacks its label or marks.
bool Fill(CLCBase* cell, const std::vector<vqHWUserFlag*>& users, cocos2d::CCObject* rowObject,
          cocos2d::CCObject* target, SEL_EventHandler handler, void* handlerData);
// Shows each student's marks.
void ApplyMarks(CLCBase* cell, const std::vector<vqHWUserFlag*>& users);

}  // namespace vqHWStudentSlots
