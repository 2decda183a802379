#include "features/blogs/show/CBlogShow.h"

#include "app/public/vqAppClients.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"

#include <cstdio>
#include <new>

using namespace cocos2d;

CBlogShow* CBlogShow::create(CBlogInfo* blog) {
    if (!blog)
        return nullptr;
    auto* show = new (std::nothrow) CBlogShow();
    if (!show)
        return nullptr;
    show->blog.reset(blog);
    if (!show->init()) {
        delete show;
        return nullptr;
    }
    show->autorelease();
    return show;
}

bool CBlogShow::init() {
    if (!CShowContentScene::init())
        return false;
    pageAppId = CBlogInfo::kAppId;
    return true;
}

void CBlogShow::onEnter() {
    const bool first = IsFirstEnter();
    CShowContentScene::onEnter();
    if (first)
        RequestView();
}

void CBlogShow::RequestView() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    char url[96];
    std::snprintf(url, sizeof url, "%s?talent_id=%d", CBlogInfo::kViewPath, blog->talent_id);
    client->Request(url, blog.get(), httpresponse_selector(CBlogInfo::OnViewReply), nullptr);
}

void CBlogShow::OnAuthorTapped() {
    CBlogParam param;
    param.user_id = blog->user_id;
    param.tag = CBlogParam::kPublic | CBlogParam::kPrivate;
    param.is_self = true;
    if (CCScene* scene = CBlogListScene::sceneFor(param))
        CCDirector::sharedDirector()->pushScene(scene);
}

std::string CBlogShow::GetShareLink() {
    return "vqshell://blog?id=" + std::to_string(blog->talent_id) +
           "&title=" + vq_url_encode_component(blog->Headline());
}

std::string CBlogShow::WebShareUrl(const std::string& pattern, int talentId) {
    const size_t at = pattern.find("%d");
    if (at == std::string::npos)
        return std::string();
    return pattern.substr(0, at) + std::to_string(talentId) + pattern.substr(at + 2);
}
