/*
 * Start stores the ids and schedules Tick on the director's scheduler; Tick and Stop both report
 * through Send, which can also be called directly. The app id is set by Start, so an action sent
 * earlier carries 0.
 */
#include "features/newcampaign/log/vqUserActionUpload.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CVQHttpClient.h"
#include "features/newcampaign/records/CampaignData.h"

bool vqUserActionUpload::Start(int, int sub, const std::string& res) {
    subId = sub;
    appId = CampaignData::kAppId;
    resId = res;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqUserActionUpload::Tick), this, kInterval, kCCRepeatForever, 0, false);
    return true;
}

bool vqUserActionUpload::Stop() {
    // Unscheduled before the leave action goes out, so no online action from the timer follows it.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqUserActionUpload::Tick), this);
    Send(kActionLeave, subId, 0, resId);
    return true;
}

void vqUserActionUpload::Tick(float dt) {
    // The time since the last tick is cut to whole seconds: 5.02 becomes 5 and 4.99 becomes 4.
    Send(kActionOnline, subId, static_cast<int>(dt), resId);
}

void vqUserActionUpload::Send(int action, int sub, int onlineTime, const std::string& res) {
    vqHttpParams params;
    params.addInt("appid", appId);
    params.addInt("subid", sub);
    params.add("resid", res.c_str());
    params.addInt("action", action);
    if (action == kActionOnline)
        params.addInt("onlinetime", onlineTime);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // User 0 stands for nobody signed in.
    params.addInt("userid", user ? user->m_nUserID : 0);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client)
        client->PostForm("/ad/adart/behavior/user/actionlog", nullptr, nullptr, nullptr, true, &params);
}
