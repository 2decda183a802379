#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// One line of participation: a class (id, name, pupils who took part, pupils) or a grade (number, name,
// classes, 0) with its percent; the item list fills the class number of its class lines.
struct stEvaJoinStatic {
    int id = 0;
    std::string name;
    int count = 0;
    int total = 0;
    int percent = 0;
    int classNumber = 0;
};

// The school's grades with their participation, in reply order; the administrator's home hands it to the
// school's completion list.
class vqEvalutionStaticsMgrData : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxGrades = 100;

    std::vector<stEvaJoinStatic> grades;
};
