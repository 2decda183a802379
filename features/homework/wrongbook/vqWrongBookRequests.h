#pragma once

#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

// The wrong-question book's requests to the homework service. Each shows the waiting box once queued and
// answers false when nothing could be sent; every query value is percent-encoded on its own.
namespace vqWrongBookRequests {

constexpr int kPageSize = 10;
constexpr const char* kCoursesPath = "/hw3/rest/wronghw/get_course";
constexpr const char* kClassItemsPath = "/hw3/rest/wronghw/list_view_hw_item_stat";
constexpr const char* kClassStudentsPath = "/hw3/rest/teacher/list_hw_class_item";
constexpr const char* kStudentItemsPath = "/hw3/rest/student/list_hw_my_item";
constexpr const char* kMasteryPath = "/hw3/rest/student/hw_update_item";

// What a page of questions is asked for.
struct Query {
    int64_t beginDay = 0;
    int64_t endDay = 0;
    int course = -1;
    int page = 1;
};

bool RequestCourses(int classId, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
bool RequestClassItems(int classId, const Query& query, int maxRate, cocos2d::CCObject* target,
                       SEL_HttpResponse callback, void* userData);
bool RequestClassStudents(int classId, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
bool RequestStudentItems(int studentId, const Query& query, int masterState, cocos2d::CCObject* target,
                         SEL_HttpResponse callback, void* userData);
// masterState 2 mastered, 1 not.
bool UpdateMastery(const std::string& homeworkId, const std::string& itemMd5, int studentId, int masterState,
                   cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);

}  // namespace vqWrongBookRequests
