#pragma once

#include "ui/widgets/vqListViewCellNodeData.h"

// A row of the wrong-question book: its kind and the object it shows (none for the empty row).
class vqWrongCellData : public vqListViewCellNodeData {
public:
    enum Kind { kQuestion = 1, kStudentRow = 2, kEmpty = 3, kSpacer = 4 };

    static vqWrongCellData* create(int kind, cocos2d::CCObject* object) {
        auto* data = new vqWrongCellData(object);
        data->kind = kind;
        data->autorelease();
        return data;
    }
    int kind = kEmpty;

private:
    explicit vqWrongCellData(cocos2d::CCObject* object) : vqListViewCellNodeData(object) {}
};
