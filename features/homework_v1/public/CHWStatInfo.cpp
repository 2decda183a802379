/*
 * Turns the server's JSON for one pupil or one class into reference-counted records. Each
 * ParseJson overwrites the plain fields in one pass, with a default for a missing key, and reads
 * its times through HWReadTime, so 0 has one meaning in all of them. The class record's pupils
 * array starts empty and is not touched by ParseJson.
 */
#include "features/homework_v1/public/CHWStatInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"

#include <cstdint>

int64_t HWReadTime(vqJson* json, const char* key) {
    const int64_t seconds = json->getInt64(key, 0);
    // The range is tested before the offset is taken off, so a missing key, -5 and 2147483648 all
    // give 0 instead of a shifted time.
    if (seconds <= 0 || seconds > INT32_MAX)
        return 0;
    return vq_sub_local_offset(seconds);
}

CHWStudentStatInfo* CHWStudentStatInfo::create() {
    auto* stat = new CHWStudentStatInfo();
    stat->autorelease();
    return stat;
}

bool CHWStudentStatInfo::ParseJson(vqJson* json) {
    user_id = json->getInt("user_id", 0);
    time_read = HWReadTime(json, "time_read");
    time_submit = HWReadTime(json, "time_submit");
    time_approve = HWReadTime(json, "time_approve");
    time_check = HWReadTime(json, "time_check");
    duration = json->getInt("duration", 0);
    // Integer division drops the rest: 8950 becomes 89 and 9999 becomes 99.
    correct_rate = json->getInt("correct_rate", 0) / 100;
    read_user_id = json->getInt("read_user_id", 0);
    submit_user_id = json->getInt("submit_user_id", 0);
    approve_user_id = json->getInt("approve_user_id", 0);
    check_score = json->getInt("check_score", 0);
    redflower = json->getInt("redflower", 0);
    check_remark = json->getString("check_remark", "");
    return true;
}

CHWClassStatInfo::CHWClassStatInfo() {
    pupils = cocos2d::CCArray::create();
    // The array comes autoreleased; this retain keeps it until the destructor releases it.
    pupils->retain();
}

CHWClassStatInfo::~CHWClassStatInfo() {
    CC_SAFE_RELEASE(pupils);
}

CHWClassStatInfo* CHWClassStatInfo::create() {
    auto* stat = new CHWClassStatInfo();
    stat->autorelease();
    return stat;
}

bool CHWClassStatInfo::ParseJson(vqJson* json) {
    class_id = json->getInt("class_id", 0);
    check_status = json->getInt("check_status", 0);
    check_time = HWReadTime(json, "check_time");
    cnt_stu = json->getInt("cnt_stu", 0);
    cnt_read = json->getInt("cnt_read", 0);
    cnt_submit = json->getInt("cnt_submit", 0);
    cnt_approve = json->getInt("cnt_approve", 0);
    cnt_check = json->getInt("cnt_check", 0);
    sum_correct_rate = json->getInt("sum_correct_rate", 0) / 100;
    sum_duration = json->getInt("sum_duration", 0);
    sum_score = json->getInt("sum_score", 0);
    return true;
}
