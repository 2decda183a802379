#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One pupil's progress on a homework.
class CHWStudentStatInfo : public cocos2d::CCObject {
public:
    static CHWStudentStatInfo* create();

    virtual bool ParseJson(vqJson* json);

    int user_id = 0;
    int64_t time_read = 0, time_submit = 0, time_approve = 0, time_check = 0;
    int duration = 0;
    // The server's rate divided by 100.
    int correct_rate = 0;
    int read_user_id = 0, submit_user_id = 0, approve_user_id = 0;
    int check_score = 0;
    int redflower = 0;
    std::string check_remark;
};

// One class's progress on a homework, with its pupils once a statistics reply filled them.
class CHWClassStatInfo : public cocos2d::CCObject {
public:
    static CHWClassStatInfo* create();
    ~CHWClassStatInfo() override;

    virtual bool ParseJson(vqJson* json);

    int class_id = 0;
    int check_status = 0;
    int64_t check_time = 0;
    int cnt_stu = 0, cnt_read = 0, cnt_submit = 0, cnt_approve = 0, cnt_check = 0;
    // The server's sum divided by 100.
    int sum_correct_rate = 0;
    int sum_duration = 0;
    int sum_score = 0;
    // CHWStudentStatInfo entries, owned.
    cocos2d::CCArray* pupils = nullptr;

protected:
    CHWClassStatInfo();
};

// The server's times: 32-bit seconds with the local zone's offset taken off; 0, negative and out of range
// stay "not yet".
int64_t HWReadTime(vqJson* json, const char* key);
