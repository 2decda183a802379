/*
 * Builds the addresses of the homework requests and hands them to the shared server requests
 * together with the caller's target and callback. User data is passed on unread, so a caller can
 * use it to recognise its reply.
 */
#include "features/homework/student/vqHWStudentRequests.h"

#include "features/homework/common/vqHWServerRequests.h"

namespace vqHWStudentRequests {
namespace {

using vqHWServerRequests::Encoded;
using vqHWServerRequests::Get;

}  // namespace

// The student view counts pages from 1 and takes a page shorter than pageSize as the last, so
// pageSize must stay the same through one list.
bool RequestPage(int uid, int page, int pageSize, cocos2d::CCObject* target, SEL_HttpResponse callback,
                 void* userData) {
    constexpr int kDuring = 2;
    return Get(std::string(kPrefix) + "/rest/hwlist/stuhwlist?uid=" + Encoded(uid) + "&pagenum=" +
                   Encoded(page) + "&pagesize=" + Encoded(pageSize) + "&during=" + Encoded(kDuring),
               target, callback, userData);
}

bool RequestDetail(const std::string& homeworkId, int uid, cocos2d::CCObject* target,
                   SEL_HttpResponse callback, void* userData) {
    return Get(
        std::string(kPrefix) + "/rest/hwlist/stuhwinfo?hw_id=" + Encoded(homeworkId) + "&uid=" + Encoded(uid),
        target, callback, userData);
}

bool RequestWrongStatistics(int uid, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    return Get(std::string(kPrefix) + "/rest/teacher/list_hw_class_statistic?class_id=-1&uid=" + Encoded(uid),
               target, callback, userData);
}

// Carries neither a uid nor user data, unlike the other requests here.
bool RequestChildrenCounts(cocos2d::CCObject* target, SEL_HttpResponse callback) {
    return vqHWServerRequests::Post(std::string(kPrefix) + "/rest/parent/GetMychildHwList", nullptr, target,
                                    callback, nullptr);
}

}  // namespace vqHWStudentRequests
