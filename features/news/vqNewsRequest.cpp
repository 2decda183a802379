/*
 * Builds the form posts of the news screens, sends them, and decides whether a reply may be
 * handled further. A request is filled by chained calls and handed to Send; the callback then
 * passes status and response to vqNewsCheckReply and goes on only with a reply that is not null.
 * Paged lists turn the reply's total into a last page with vqNewsPaging.
 */
#include "features/news/vqNewsRequest.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/news/vqNewsTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <climits>
#include <vector>

vqNewsRequest::vqNewsRequest(const char* path, const char* method) : m_path(path) {
    m_params.add("m", method);
}

vqNewsRequest vqNewsRequest::PathOnly(const char* pathWithMethod) {
    // This constructor adds no "m", since the path already carries the method.
    return vqNewsRequest(std::string(pathWithMethod), true);
}

vqNewsRequest vqNewsRequest::MethodPlacedByCaller(const char* path) {
    return vqNewsRequest(std::string(path), false);
}

vqNewsRequest& vqNewsRequest::Text(const char* name, const std::string& value) {
    m_params.add(name, value.c_str());
    return *this;
}

vqNewsRequest& vqNewsRequest::Number(const char* name, int value) {
    m_params.addInt(name, value);
    return *this;
}

vqNewsRequest& vqNewsRequest::UserId() {
    return Number("userid", vqNewsLoginUserId());
}

void vqNewsShowFailure(const std::string& message) {
    const char* text = message.empty() ? GetRscString("@common_error_unknown", "") : message.c_str();
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

int vqNewsLoginUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

bool vqNewsRequest::Send(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) const {
    vqApiSvr* server = vqApp::GetApiSvr();
    // Without a server or client nothing is posted and the result is false, so the callback should
    // not be waited for.
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // A path-only request passes null for the form, so fields added to it would not be sent.
    return client && client->PostForm(m_path.c_str(), target, callback, userData, true,
                                      m_bPathOnly ? nullptr : &m_params);
}

std::optional<vqNewsArticle> vqNewsArticleOfReply(int status, vqHttpResponse* response) {
    // Only parsing is checked, so a "data" object decides whether there is an article, whatever
    // outcome the reply names.
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return std::nullopt;
    return vqNewsArticle::Parse(data);
}

vqJson* vqNewsCheckReply(vqNewsCheck check, int status, vqHttpResponse* response, cocos2d::CCObject* target,
                         SEL_MsgBoxHandler closed) {
    if (check == vqNewsCheck::Outcome)
        return CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply || check == vqNewsCheck::Parse)
        return reply;
    // A missing "result" reads as -1 and so cannot pass for success.
    const int outcome = reply->getInt("result", -1);
    const std::string errorText = vqNewsErrorText(outcome);
    // A code with a text of its own is dealt with before the general failure, and only its box
    // gets target and closed. A caller waiting for closed is therefore not told about the other
    // failures.
    if (!errorText.empty()) {
        GetDialogServices().ShowMsgBox(errorText.c_str(), nullptr, kMsgBoxOk, target, closed);
        return nullptr;
    }
    if (outcome != 0) {
        GetDialogServices().ShowMsgBox(GetMsgString(reply->getString("msg", ""), ""), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return nullptr;
    }
    return reply;
}

void vqNewsPaging::TakeTotal(int64_t total) {
    // Testing pageSize here also keeps the division below from dividing by zero.
    if (total <= 0 || pageSize <= 0) {
        page = 0;
        lastPage = 0;
        return;
    }
    // Page indices start at 0, hence total - 1: with six a page, 12 articles give last page 1 and
    // 13 give 2. The limit is applied in 64 bits, before the cast could overflow an int.
    lastPage = static_cast<int>(std::min<int64_t>((total - 1) / pageSize, INT_MAX));
}
