/*
 * Builds each report from its arguments and hands it to the ad client that the host supplies at
 * the time of the call. No callback is passed, so the outcome of a request never comes back here,
 * and true does not mean that anything was sent.
 */
#include "app/ads/vqAdReports.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"

using namespace cocos2d;

namespace {

// Seconds.
constexpr int kAdRecordTimeout = 2;

}  // namespace

bool vqAdReports::ReportAdRecord(int zoneId, int providerId, const char* adId, vqJson* param) {
    CVQHttpClient* ads = m_host.adClient();
    if (!ads)
        return true;
    vqHttpParams form;
    form.addInt("zoneid", zoneId);
    form.addInt("providerid", providerId);
    // A null id becomes an empty text, so the field is part of the form either way.
    form.add("ad_id", adId ? adId : "");
    form.addInt("devicetype", m_host.deviceKind());
    // Stands in for a missing param, so the form carries an empty document instead of lacking the
    // field.
    vqJson empty;
    form.addJson("param", param ? param : &empty);
    ads->PostForm("/ad/ad4/api/ADRecord", nullptr, nullptr, nullptr, false, &form, 0, kAdRecordTimeout);
    return true;
}

bool vqAdReports::ReportAdAction(bool isView, int zoneId, int pid, const char* adId) {
    CVQHttpClient* ads = m_host.adClient();
    if (!ads)
        return true;
    vqHttpParams form;
    form.add("action", isView ? "view" : "click");
    form.addInt("pid", pid);
    form.addInt("zoneid", zoneId);
    form.add("ad_id", adId ? adId : "");
    form.addInt("devicetype", m_host.deviceKind());
    ads->PostForm("/ad/ad2/api/ADRecord", nullptr, nullptr, nullptr, false, &form);
    return true;
}

bool vqAdReports::PostAdPushCallback(const char* jsonText) {
    CVQHttpClient* ads = m_host.adClient();
    vqJson body;
    // The null tests must precede the parse. What is sent is the parsed document, not the caller's
    // text.
    if (!ads || !jsonText || !body.parse(jsonText)) {
        CCLog("ad push callback not sent");
        return true;
    }
    ads->RequestJsonBody("/ad/adpush/Push/PushCallBack", nullptr, nullptr, nullptr, false, &body);
    return true;
}
