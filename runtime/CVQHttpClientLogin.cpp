// The login requests of the queued client and the pre-processing of their replies.

#include "runtime/CVQHttpClient.h"

#include "base/vqDigest.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReplyChecks.h"

#include <new>
#include <string>

using cocos2d::CCObject;

namespace {

// Results of an external-account login whose account still needs completing.
constexpr int kSupplementWithoutSchool = 10198;
constexpr int kSupplementWithSchool = 10199;

bool given(const char* text) {
    return text && *text;
}

const char* orEmpty(const char* text) {
    return text ? text : "";
}

// The first credential given: true when one was added. Codes are sent with the single sign-on tag 0.
bool addCredential(vqHttpRequest* request, const char* qrCode, const char* smsCode, const char* authCode,
                   const char* password, const char* userToken, bool* codeMode) {
    *codeMode = true;
    if (given(qrCode))
        return request->addFormParam("qr_code", qrCode);
    if (given(smsCode))
        return request->addFormParam("sms_code", smsCode);
    if (given(authCode))
        return request->addFormParam("auth_code", authCode);
    *codeMode = false;
    if (given(password)) {
        char digest[33];
        vq_md5_hex(password, static_cast<int>(std::char_traits<char>::length(password)), digest);
        return request->addFormParam("pwd", digest);
    }
    if (given(userToken)) {
        request->addFormParam("user_token", userToken);
        return request->addFormInt("mode", 1);
    }
    return false;
}

void addDeviceFields(vqHttpRequest* request, const CVQHttpClient::vqLoginParam& record) {
    vqClientIdentityServices& app = GetClientIdentityServices();
    request->addFormInt("appid", record.appId);
    request->addFormInt("appver", record.appVersion);
    request->addFormInt("device_type", app.GetDeviceKind());
    request->addFormParam("device_name", app.GetDeviceName().c_str());
}

void addDeviceToken(vqHttpRequest* request) {
    std::string token = GetClientIdentityServices().GetDeviceToken();
    if (!token.empty())
        request->addFormParam("device_token", token.c_str());
}

void addPlatformFields(vqHttpRequest* request) {
    CPlatformInterface& platform = GetPlatformInterface();
    int width = 0;
    int height = 0;
    platform.GetScreenSize(&width, &height);
    request->addFormParam("device_model", platform.GetDeviceModel().c_str());
    request->addFormParam("device_brand", platform.GetDeviceBrand().c_str());
    request->addFormParam("device_version", platform.GetOSVersion().c_str());
    request->addFormInt("device_SimOperator", platform.GetConnectionType());
    request->addFormInt("device_Density", platform.GetScreenDensity());
    request->addFormInt("device_ScreenWidth", width);
    request->addFormInt("device_ScreenHeight", height);
}

// The external-account server's "/login.ashx" with the record's account; its host name stays in the URL.
void addExternalAccount(vqHttpRequest* request, const CVQHttpClient::vqLoginParam& record) {
    std::string host;
    std::string hostHeader;
    int port = 0;
    if (GetClientIdentityServices().GetExternalLoginServer(&host, &port, &hostHeader)) {
        request->setHost(host.c_str(), port);
        if (!hostHeader.empty())
            request->setHostHeader(hostHeader.c_str());
    }
    request->setUrl("/login.ashx");
    addDeviceFields(request, record);
    request->addFormInt("Tag", record.tag);
    request->addFormParam("tpid", record.externalId.c_str());
    request->addFormParam("tpln", record.loginName.c_str());
    request->addFormParam("tppd", record.password.c_str());
}

void tellDeviceHasNoName() {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox("@error_logindevicenamennull", {{"@btntxt_ok", vqAnswers::kOk}});
}

void dropLoginRecord(void* record) {
    delete static_cast<CVQHttpClient::vqLoginParam*>(record);
}

// The parsed login reply with its result normalised, or null.
vqJson* normalisedReply(int status, vqHttpResponse* response) {
    if (status != 200 || !response)
        return nullptr;
    vqJson* reply = response->getJson();
    if (reply)
        NormalizeReplyResult(reply);
    return reply;
}

}  // namespace

bool CVQHttpClient::Login(const char* loginName, const char* authCode, const char* smsCode,
                          const char* qrCode, const char* password, const char* externalId,
                          const char* userToken, int appId, int appVersion, CCObject* target,
                          SEL_HttpResponse callback, int, int tag, const char* captchaCode,
                          const char* captchaKey) {
    SetSessionCookie("");
    auto* record = new (std::nothrow) vqLoginParam();
    auto* request = new (std::nothrow) vqHttpRequest();
    if (!record || !request) {
        delete record;
        delete request;
        return false;
    }
    record->target = target;
    if (target)
        target->retain();
    record->callback = callback;
    record->loginName = orEmpty(loginName);
    record->password = orEmpty(password);
    record->userToken = orEmpty(userToken);
    record->authCode = orEmpty(authCode);
    record->appId = appId;
    record->appVersion = appVersion;
    record->tag = tag;
    record->externalId = orEmpty(externalId);
    record->userValue = const_cast<char*>(record->externalId.c_str());
    record->client = this;

    request->addFormParam("uid", record->loginName.c_str());
    bool codeMode = false;
    if (!addCredential(request, qrCode, smsCode, authCode, password, userToken, &codeMode)) {
        delete record;
        delete request;
        return false;
    }
    request->method = vqHttpRequest::POST;
    // Neither the credentials sent nor the token received may reach a trace.
    request->hideData = true;

    if (given(externalId)) {
        addExternalAccount(request, *record);
        addDeviceToken(request);
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccWHITE, cocos2d::ccBLACK);
        return EnqueueOwned(request, this, httpresponse_selector(CVQHttpClient::OnExternalLoginReply), record,
                            dropLoginRecord, kQueueSerial);
    }

    if (GetClientIdentityServices().GetDeviceName().empty()) {
        delete record;
        delete request;
        tellDeviceHasNoName();
        return false;
    }
    const char* hostHeader = "";
    int port = 0;
    const char* host = ResolveServer("/user/sso", &hostHeader, &port);
    if (host && *host) {
        request->setHost(host, port);
        request->setHostHeader(hostHeader);
    }
    request->setUrl("/user/sso");
    addDeviceFields(request, *record);
    if (given(captchaCode) && given(captchaKey)) {
        request->addFormParam("captcha_code", captchaCode);
        request->addFormParam("captcha_key", captchaKey);
    }
    addPlatformFields(request);
    request->addFormParam("context", GetClientIdentityServices().BuildClientInfo().c_str());
    request->addFormInt("Tag", codeMode ? 0 : tag);
    request->addFormInt("clientType", GetClientIdentityServices().GetClientType());
    addDeviceToken(request);
    return EnqueueOwned(request, this, httpresponse_selector(CVQHttpClient::OnLoginReply), record,
                        dropLoginRecord, kQueueSerial);
}

bool CVQHttpClient::BindExternalLogin(const vqLoginParam& record, const char* phone, const char* code,
                                      CCObject* target, SEL_HttpResponse callback) {
    auto* request = new (std::nothrow) vqHttpRequest();
    if (!request)
        return false;
    request->method = vqHttpRequest::POST;
    request->hideData = true;
    addExternalAccount(request, record);
    request->addFormParam("pno", orEmpty(phone));
    request->addFormParam("vc", orEmpty(code));
    addDeviceToken(request);
    return Enqueue(request, target, callback, nullptr, kQueueSerial, false);
}

void CVQHttpClient::AnswerLoginCaller(vqLoginParam* record, int status, vqHttpResponse* response) {
    if (record->target && record->callback && !record->target->isSingleReference()) {
        (record->target->*record->callback)(status, response, record->userValue);
    }
    delete record;
}

void CVQHttpClient::OnLoginReply(int status, vqHttpResponse* response, void* userData) {
    auto* record = static_cast<vqLoginParam*>(userData);
    // A good login leaves the waiting box to the screens that follow.
    if (status == 200 && !response) {
        GetDialogServices().HideWaitingBox();
    } else if (vqJson* reply = normalisedReply(status, response); reply && reply->getInt("result", -1) != 0) {
        GetDialogServices().HideWaitingBox();
    }
    AnswerLoginCaller(record, status, response);
}

void CVQHttpClient::OnExternalLoginReply(int status, vqHttpResponse* response, void* userData) {
    auto* record = static_cast<vqLoginParam*>(userData);
    GetDialogServices().HideWaitingBox();
    vqJson* reply = normalisedReply(status, response);
    int result = reply ? reply->getInt("result", -1) : -1;
    if (reply && result != 0)
        GetDialogServices().HideWaitingBox();
    if (reply && (result == kSupplementWithoutSchool || result == kSupplementWithSchool)) {
        record->realName = reply->getString("real_name", "");
        record->userType = reply->getInt("user_type", 0);
        record->userRole = reply->getInt("user_role", 0);
        bool withSchool = result == kSupplementWithSchool;
        record->provinceId = withSchool ? reply->getInt("province_id", 0) : 0;
        record->cityId = withSchool ? reply->getInt("city_id", 0) : 0;
        record->countyId = withSchool ? reply->getInt("county_id", 0) : 0;
        record->schoolId = withSchool ? reply->getInt("school_id", 0) : 0;
        record->noSchool = withSchool ? 0 : 1;
        // The supplement screen owns the record from here and answers the caller itself.
        if (GetLoginServices().PushSupplementScene(record))
            return;
    }
    AnswerLoginCaller(record, status, response);
}
