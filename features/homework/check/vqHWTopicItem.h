#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/check/vqHWUserFlags.h"

#include <string>

class CLCListView;
class vqJson;
class vqListViewCellNodeData;

// One row of the per-question statistics screen (a question, an explanation, a band header, a row of
// students, ...), with the students of the row and a flag word per student: bit 1 already given a red
// flower for the question, bit 2 submitted late.
class vqHWTopicItem : public cocos2d::CCObject {
public:
    using vqUserInfo = vqHWUserFlag;

    static vqHWTopicItem* create(int kind);

    // Appends a shown cell holding the row; the row takes group and order. Null without a list or when
    // the list takes no cell.
    vqListViewCellNodeData* AddToList(CLCListView* list, int group, int order);
    // Any uid is flagged here, 0 included.
    void AddUserFlag(int uid, int bits) { users.Add(uid, bits); }
    vqUserInfo* GetUserAt(int index) const { return users.At(index); }
    int GetUserCount() const { return users.Count(); }
    std::string GetText() const { return text; }
    std::string GetText2() const { return text2; }

    int kind = 1;
    int group = 0;
    int order = 0;
    int value = 0;
    std::string text;
    std::string text2;
    int number = 0;
    vqJson* json = nullptr;  // borrowed
    bool expanded = true;
    bool wrongGroup = false;

private:
    vqHWUserFlags users;
};
