/*
 * Turns the wrong-question book's needs into requests for the homework service and hands them to
 * the shared Get and Post helpers, with target, callback and userData passed on unchanged. The
 * question page of a class goes out as a form; the other requests carry their values in the query
 * string. Nothing is remembered between calls, so page, filters and the pairing of replies with
 * requests are the caller's to track.
 */
#include "features/homework/wrongbook/vqWrongBookRequests.h"

#include "base/vqHttpParams.h"
#include "features/homework/common/vqHWServerRequests.h"

namespace vqWrongBookRequests {
namespace {

using vqHWServerRequests::Encoded;

// Day numbers are int64_t, so they pass through decimal text instead of being narrowed to int:
// 19700101 is sent as "19700101".
std::string Encoded64(int64_t value) {
    return Encoded(std::to_string(value));
}

}  // namespace

bool RequestCourses(int classId, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    return vqHWServerRequests::Get(std::string(kCoursesPath) + "?class_id=" + Encoded(classId), target,
                                   callback, userData);
}

bool RequestClassItems(int classId, const Query& query, int maxRate, cocos2d::CCObject* target,
                       SEL_HttpResponse callback, void* userData) {
    vqHttpParams form;
    // The class is named "cls" here but "class_id" in the query strings of RequestCourses and
    // RequestClassStudents.
    form.addInt("cls", classId);
    form.addInt64("begin_day", query.beginDay);
    form.addInt64("end_day", query.endDay);
    form.addInt("course", query.course);
    form.addInt("max_rate", maxRate);
    form.addInt("page", query.page);
    form.addInt("page_size", kPageSize);
    return vqHWServerRequests::Post(kClassItemsPath, &form, target, callback, userData);
}

bool RequestClassStudents(int classId, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    return vqHWServerRequests::Get(std::string(kClassStudentsPath) + "?class_id=" + Encoded(classId), target,
                                   callback, userData);
}

bool RequestStudentItems(int studentId, const Query& query, int masterState, cocos2d::CCObject* target,
                         SEL_HttpResponse callback, void* userData) {
    // The page number travels as "page_index" here and as "page" in RequestClassItems, so the two
    // parameter lists are not interchangeable.
    const std::string path = std::string(kStudentItemsPath) + "?stuid=" + Encoded(studentId) +
                             "&begin_day=" + Encoded64(query.beginDay) +
                             "&end_day=" + Encoded64(query.endDay) + "&course=" + Encoded(query.course) +
                             "&master_state=" + Encoded(masterState) + "&page_index=" + Encoded(query.page) +
                             "&page_size=" + Encoded(kPageSize);
    return vqHWServerRequests::Get(path, target, callback, userData);
}

bool UpdateMastery(const std::string& homeworkId, const std::string& itemMd5, int studentId, int masterState,
                   cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    // The homework id and the item's MD5 are text. Encoding each value alone keeps a '&' or '='
    // inside one from starting another parameter.
    const std::string path = std::string(kMasteryPath) + "?hw_id=" + Encoded(homeworkId) +
                             "&item_md5=" + Encoded(itemMd5) + "&user_id=" + Encoded(studentId) +
                             "&master_state=" + Encoded(masterState);
    return vqHWServerRequests::Get(path, target, callback, userData);
}

}  // namespace vqWrongBookRequests
