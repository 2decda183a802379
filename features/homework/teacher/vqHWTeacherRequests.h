#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

// The requests of the teacher's homework view (paths under "/hw3"). The list requests carry the user
// value the view gives (its list and load), and every value is percent-encoded on its own.
namespace vqHWTeacherRequests {

constexpr int kPageSize = 10;

// The values of a closed-section request of the class list: the filter's class, period and publisher.
struct ClassFilter {
    int classId = 0;
    int period = 0;
    int publisher = 0;
};

std::string PublishedListPath(int page, int hwType);
// Open homework (during 1) or closed homework with the filter (during 0).
std::string ClassListPath(bool open, int page, const ClassFilter& filter);
// One teacher's homework when teacherId is not 0, else one school's.
std::string ManagedListPath(int teacherId, int schoolId, int page, int hwType);
std::string HomeworkInfoPath(const std::string& homeworkId);

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
bool RequestDelete(const std::string& homeworkId, int owner, cocos2d::CCObject* target,
                   SEL_HttpResponse callback, void* userData);
bool RequestClassFilter(cocos2d::CCObject* target, SEL_HttpResponse callback);
bool RequestClassStatistics(cocos2d::CCObject* target, SEL_HttpResponse callback);

}  // namespace vqHWTeacherRequests
