#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"

#include <cstdint>
#include <string>

class vqJson;
class vqHttpResponse;

// A level assessment of the student: the list entry's total, and the detail's six scored items and texts.
class CForeignTeacherAssessmentInfo : public cocos2d::CCObject {
public:
    struct CScoreData {
        std::string grade;
        std::string desc;
        int level = 0;
        int score = 0;
        // False (nothing changed) for a null object.
        bool InitWithJson(vqJson* json);
    };

    static CForeignTeacherAssessmentInfo* CreateWithJson(vqJson* json);
    // A list entry.
    bool InitWithJson(vqJson* json);
    bool InitDetailWithJson(vqJson* json);

    // "/ftoto/assessment?" once a record (again after a failure), with the service's message on failure.
    // Answers (status, 0).
    void RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    void OnDetailReply(int status, vqHttpResponse* response, void* userData);

    int64_t id = 0;
    cocos2d::CCRetained<CForeignTeacherTeacherInfo> teacher;
    int64_t create_time = 0;
    std::string good_points;
    std::string need_to_improve;
    std::string progress_plan;
    CScoreData total;
    CScoreData comprehension;
    CScoreData pronunciation;
    CScoreData vocabulary;
    CScoreData grammar;
    CScoreData fluency;
    bool detail_loaded = false;
};
