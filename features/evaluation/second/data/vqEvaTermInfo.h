#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One term of a class or a pupil with its evaluations and, for a pupil, its exams in the score service.
class vqEvaTermInfo : public cocos2d::CCObject {
public:
    // From an element {"termInfo": {...}, "count"}; null without "termInfo".
    static vqEvaTermInfo* createFrom(vqJson* element, int index);
    // The term's code in the score service: type 1 January of the begin's year, type 2 November of the year
    // before; other types keep the code. A begin of 0 or below gives 0.
    void ComputeCourseStepCode();

    std::string title;
    int begin = 0;
    int end = 0;
    int type = 0;
    int evaluationCount = 0;
    int examCount = 0;
    int listIndex = -1;
    int courseStepCode = 0;
};
