#include "app/shell/vqNewsTips.h"

#include "app/AppDelegateBase.h"
#include "app/assets/vqAssets.h"
#include "app/public/vqApiSvr.h"
#include "app/shell/vqAppList.h"
#include "app/userlists/vqUserDataStores.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <string>
#include <vector>

namespace {

vqJson* ReplyWithResult(int status, vqHttpResponse* response, int expected) {
    return CheckHttpResult(status, response, 0, nullptr, nullptr, false, expected);
}

void IncreaseSubNotice(int appId, const std::string& name) {
    if (auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices()))
        stores->Assets().IncreaseSubNotice(appId, name);
}

}  // namespace

void vqNewsTips::Poll() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || app->IsLoginInProgress())
        return;
    int64_t now = m_now();
    if (now < m_nLastPoll || now - m_nLastPoll < kPollSeconds)
        return;
    m_nLastPoll = now;
    bool news = m_apps.FindAppInfo(kNewsAppId) != nullptr;
    bool channel = m_apps.FindAppInfo(kChannelAppId) != nullptr;
    CVQHttpClient* api = news || channel ? app->GetApiSvr()->GetApiSocket() : nullptr;
    if (!api)
        return;
    if (news)
        api->Request("/news/my_news_tips.ashx", this, httpresponse_selector(vqNewsTips::OnNewsTipsReply),
                     nullptr);
    if (channel)
        api->Request("/edunews/getChannelHasNew.ashx", this,
                     httpresponse_selector(vqNewsTips::OnChannelNewsReply), nullptr);
}

void vqNewsTips::OnNewsTipsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ReplyWithResult(status, response, 0);
    if (!reply) {
        m_nLastPoll = m_now() - (kPollSeconds - kRetrySeconds);
        return;
    }
    std::vector<int> tips;
    reply->getIntVector("news_tips", &tips);
    CAppInfo* news = m_apps.FindAppInfo(kNewsAppId);
    if (tips.empty() || !news)
        return;
    news->Increase();
    for (int id : tips)
        IncreaseSubNotice(kNewsAppId, std::to_string(id));
}

void vqNewsTips::OnChannelNewsReply(int status, vqHttpResponse* response, void*) {
    if (ReplyWithResult(status, response, 1))
        if (CAppInfo* channel = m_apps.FindAppInfo(kChannelAppId))
            channel->Increase();
}
