/*
 * Answers the events of an article's comment bar; for sharing it fetches the article anew by its
 * id and passes it to the sharing service.
 */
#include "features/news/vqNewsVqzoContentListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"

vqNewsVqzoContentListView::~vqNewsVqzoContentListView() {
    // A reply must not reach the list once it is destroyed.
    vqApp::CancelRequestsOf(this);
}

bool vqNewsVqzoContentListView::OnBarEvent(int id) {
    // Reported as handled though nothing is done, which keeps the bar from acting on them itself.
    if (id == kBarFavourite || id == kBarOther)
        return true;
    if (id != kBarShare)
        return false;
    vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo")
        .Text("informationid", m_articleId)
        .Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoContentListView::OnArticle), nullptr);
    return true;
}

void vqNewsVqzoContentListView::OnArticle(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    if (!GetNewsScreenServices().ShareArticle(vqNewsArticle::Parse(data)))
        vqNewsScreens::PushOrTell(nullptr);
}
