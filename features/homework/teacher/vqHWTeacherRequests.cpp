/*
 * Builds the paths of the teacher's homework requests and sends them through vqHWServerRequests.
 * The path functions only make strings, which the caller passes to Get with its own callback and
 * user value. Deleting and the two class requests build their path and send it in one call, and
 * their result is that of the underlying send.
 */
#include "features/homework/teacher/vqHWTeacherRequests.h"

#include "base/vqHttpParams.h"
#include "features/homework/common/vqHWServerRequests.h"

namespace vqHWTeacherRequests {

using vqHWServerRequests::Encoded;

namespace {

std::string Teacher(const char* rest) {
    return std::string(vqHWServerRequests::kPrefix) + "/rest/teacher/" + rest;
}

std::string Paging(int page) {
    // Pages are counted from 1 by the lists, and the size is the same for each list request.
    return "&pagenum=" + Encoded(page) + "&pagesize=" + Encoded(kPageSize);
}

}  // namespace

std::string PublishedListPath(int page, int hwType) {
    return Teacher("gethwlistbytype?classid=0&during=2") + Paging(page) + "&hwtype=" + Encoded(hwType);
}

std::string ClassListPath(bool open, int page, const ClassFilter& filter) {
    // The open section ignores the filter: its class, period and publisher go out as 0 whatever
    // the caller passed. The closed section sends them as given.
    const ClassFilter values = open ? ClassFilter{} : filter;
    return Teacher("getmasterhwlist?classid=") + Encoded(values.classId) + "&during=" + Encoded(open ? 1 : 0) +
           Paging(page) + "&timed=" + Encoded(values.period) + "&tid=" + Encoded(values.publisher);
}

std::string ManagedListPath(int teacherId, int schoolId, int page, int hwType) {
    // The teacher wins when both ids are set; the school id is then not sent.
    if (teacherId != 0) {
        return Teacher("getteacherhwlistbytype?teacherid=") + Encoded(teacherId) + "&classid=0&during=2" +
               Paging(page) + "&hwtype=" + Encoded(hwType);
    }
    return Teacher("getschwlist?schid=") + Encoded(schoolId) + "&during=2" + Paging(page) + "&hwtype=" +
           Encoded(hwType);
}

std::string HomeworkInfoPath(const std::string& homeworkId) {
    return Teacher("GetHwInfo?classid=0&hwid=") + Encoded(homeworkId);
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    return vqHWServerRequests::Get(path, target, callback, userData);
}

bool RequestDelete(const std::string& homeworkId, int owner, cocos2d::CCObject* target,
                   SEL_HttpResponse callback, void* userData) {
    vqHttpParams form;
    // The id goes into the form unencoded, unlike the ids placed in a path.
    form.add("hwid", homeworkId.c_str());
    form.addInt("owner", owner);
    return vqHWServerRequests::Post(Teacher("delhw"), &form, target, callback, userData);
}

bool RequestClassFilter(cocos2d::CCObject* target, SEL_HttpResponse callback) {
    return Get(Teacher("getmasterhwfilter"), target, callback, nullptr);
}

bool RequestClassStatistics(cocos2d::CCObject* target, SEL_HttpResponse callback) {
    return Get(Teacher("list_hw_class_statistic?class_id=0&uid=-1"), target, callback, nullptr);
}

}  // namespace vqHWTeacherRequests
