#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCObject;
}

// The requests of the homework home and its student list, on the API server's client. Each shows the
// waiting box once queued and answers false when nothing could be sent. Every value goes into the query
// percent-encoded on its own.
namespace vqHWStudentRequests {

constexpr const char* kPrefix = "/hw3";

// One page of a student's homework list.
bool RequestPage(int uid, int page, int pageSize, cocos2d::CCObject* target, SEL_HttpResponse callback,
                 void* userData);
// The whole record of one homework, as the student sees it.
bool RequestDetail(const std::string& homeworkId, int uid, cocos2d::CCObject* target,
                   SEL_HttpResponse callback, void* userData);
// The student's wrong-question statistics.
bool RequestWrongStatistics(int uid, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
// How much homework each of the signed-in parent's children has.
bool RequestChildrenCounts(cocos2d::CCObject* target, SEL_HttpResponse callback);

}  // namespace vqHWStudentRequests
