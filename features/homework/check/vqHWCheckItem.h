#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/check/vqHWUserFlags.h"

class CLCListView;
class vqListViewCellNodeData;

// One row of the teacher's check screen (a statistic, a band header, a row of students, a reminder),
// with the students that belong to it and flag bits per student. The kinds and what the flags mean are
// the check screen's.
class vqHWCheckItem : public cocos2d::CCObject {
public:
    using vqUserInfo = vqHWUserFlag;

    static vqHWCheckItem* create(int kind);

    // Appends a cell holding the row, with the cell flag as its mark; the row takes order and group.
    // Null without a list or when the list takes no cell.
    vqListViewCellNodeData* AddToList(CLCListView* list, int order, int group, bool cellFlag);
    // Rows list real students only: a uid of 0 or less adds nothing.
    void AddUserFlag(int uid, int bits);
    vqUserInfo* GetUserAt(int index) const { return users.At(index); }
    int GetUserCount() const { return users.Count(); }

    // The SMS reminder row keeps the class id here.
    int value = 0;
    int kind = 1;
    int subKind = 0;
    int order = 0;
    int group = 0;
    bool flag1 = false;
    // The row's alternative form.
    bool flag2 = false;
    // Share of the row in percent (count x 100 / total).
    float percent = 0;
    int count = 0;
    // For a group header: whether the group is unfolded.
    bool flag3 = false;

private:
    vqHWUserFlags users;
};
