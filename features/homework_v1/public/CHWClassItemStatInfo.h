#pragma once

#include "engine/core/CCObject.h"

#include <vector>

// One item's statistics in one class (class 0: all classes of a sent homework).
class CHWClassItemStatInfo : public cocos2d::CCObject {
public:
    static CHWClassItemStatInfo* create(int classId);

    int classId = 0;
    int cnt_stu = 0;
    int cnt_correct = 0;
    int sum_score = 0;
    std::vector<int> options_stat;
};
