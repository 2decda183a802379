#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqClassInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/CallbackInfo.h"

#include <array>
#include <cstdint>
#include <map>

class vqHttpParams;
class vqHttpResponse;
class vqJson;

// The request object through which the management pages talk to the platform's management services. A
// page owns one, calls its operations and is answered (target->*callback)(status, userValue) with 200 when
// the reply was applied and 400 otherwise; the results stay in the object's lists. An operation answers
// false, and nobody is called, when there is no API client or it refused the request. A page that has
// gone (held only by its request) is not called; the lists are still updated. A reply of an earlier
// request of a list that was asked again meanwhile is neither written nor answered. UI thread only.
class vqSchoolMgrInfo : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;

    static vqSchoolMgrInfo* create();
    ~vqSchoolMgrInfo() override;

    // The schools of an area in "school_infos": "area_id", "sch_mode"; `schools` is emptied first.
    bool getSchoolListByArea(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* ignored, int areaId,
                             int schoolMode);
    // The branch schools of a centre school, into `schools` the same way.
    bool getBranchSchoolList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The classes of a school in "classes", into `classes` (emptied when the reply arrives); shows no
    // failure of its own.
    bool getClassList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);

    // The organisation this object serves, set by the owning page.
    int zoneId = 0;
    // The group or organisation the last operation that names one was about.
    int lastId = 0;
    // Set and cleared by the pages: a list page asks again on display while it is set.
    bool reloadOnEnter = false;
    vqSchoolMgrList<vqSchoolInfo> schools;
    vqSchoolMgrList<vqClassInfo> classes;
    bool schoolsLoaded = false;

private:
    // The lists a request fills; a reply counts only while it answers the newest request of its list.
    enum class Fills { Nothing, Schools, Classes, kCount };
    enum class Check { Standard, Quiet };
    enum class Verb { PostForm, Get };
    struct Pending {
        CallbackInfo* caller = nullptr;
        Fills fills = Fills::Nothing;
        uint64_t serial = 0;
    };
    struct Request {
        Verb verb = Verb::PostForm;
        const char* path = nullptr;
        vqHttpParams* params = nullptr;
        SEL_HttpResponse handler = nullptr;
        Fills fills = Fills::Nothing;
        // 0: the client's own.
        int timeoutSeconds = 0;
    };
    static constexpr int kTimeoutSeconds = 60;

    vqSchoolMgrInfo() = default;
    bool Send(const Request& request, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // The request the reply is for, taken off the pending ones; false when the reply is not to be applied
    // (unknown, or outdated by a newer request of its list), which has then released its share.
    bool Take(void* userData, Pending* out);
    // The reply when it arrived, is JSON and its result is 0; with the standard check a failure is shown.
    static vqJson* Checked(int status, vqHttpResponse* response, Check check);
    // Lowers the waiting count and answers the page.
    static void Finish(Pending& pending, int status);

    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);

    std::map<intptr_t, Pending> m_pending;
    intptr_t m_nextId = 1;
    std::array<uint64_t, static_cast<size_t>(Fills::kCount)> m_serials{};
};
