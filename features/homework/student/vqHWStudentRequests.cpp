#include "features/homework/student/vqHWStudentRequests.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqUrl.h"
#include "runtime/vqDialogServices.h"

namespace vqHWStudentRequests {
namespace {

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

std::string Encoded(const std::string& value) {
    return vq_url_encode_component(value);
}

std::string Encoded(int value) {
    return Encoded(std::to_string(value));
}

bool Queued(bool sent) {
    if (sent)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return sent;
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = ApiClient();
    return Queued(client && client->Request(path.c_str(), target, callback, userData));
}

}  // namespace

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

bool RequestChildrenCounts(cocos2d::CCObject* target, SEL_HttpResponse callback) {
    CVQHttpClient* client = ApiClient();
    const std::string path = std::string(kPrefix) + "/rest/parent/GetMychildHwList";
    return Queued(client && client->PostForm(path.c_str(), target, callback, nullptr));
}

}  // namespace vqHWStudentRequests
