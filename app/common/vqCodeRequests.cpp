#include "app/public/vqCodeRequests.h"

#include "app/public/vqAppSettings.h"
#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/vqIds.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr int kShellAppId = 11;
constexpr const char* kVeriCodePath = "/api/sendvericode1.ashx";

// A value of the settings document's "setting" section; empty when there is none.
std::string SettingText(const char* key) {
    vqJson* settings = vqApp::GetShareSettings();
    return settings ? settings->getChildString("setting", key, "") : "";
}

bool EnqueueHidden(CVQHttpClient* client, vqHttpRequest* request, cocos2d::CCObject* target,
                   SEL_HttpResponse callback) {
    request->hideData = true;
    return client->Enqueue(request, target, callback, nullptr, CVQHttpClient::kQueueNormal, false);
}

}  // namespace

bool vqCodeRequests::PostForm(CVQHttpClient* client, const char* url, vqHttpParams* params,
                              cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqHttpRequest* request = client ? client->NewRequest(url) : nullptr;
    if (!request)
        return false;
    request->method = vqHttpRequest::POST;
    request->addFormParams(params);
    return EnqueueHidden(client, request, target, callback);
}

bool vqCodeRequests::PostJson(CVQHttpClient* client, const char* url, vqJson* body, cocos2d::CCObject* target,
                              SEL_HttpResponse callback) {
    vqHttpRequest* request = client ? client->NewRequest(url) : nullptr;
    if (!request)
        return false;
    request->method = vqHttpRequest::POST;
    request->setJsonBody(body);
    return EnqueueHidden(client, request, target, callback);
}

void vqCodeRequests::AddSmsSignature(vqHttpParams* params, const std::string& phone) {
    const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
    const std::string time = std::to_string(now);
    const std::string signedText = GetSmsSignPrefix() + phone + "_" + time;
    char sign[33];
    vq_md5_hex(signedText.data(), static_cast<int>(signedText.size()), sign);
    params->add("phone", phone.c_str());
    params->addInt("app_id", kShellAppId);
    params->add("time", time.c_str());
    params->add("sign", sign);
}

std::string vqCodeRequests::GetSmsSignPrefix() {
    return SettingText("SMSSignPrefix");
}

bool vqCodeRequests::SendVeriCode(CVQHttpClient* client, int appId, const std::string& phone,
                                  int checkPhoneNo, const char* op, cocos2d::CCObject* target,
                                  SEL_HttpResponse callback, int subId, const std::string& childLoginName) {
    const std::string vcode = MakeRandomId();
    const std::string salted = vcode + GetVeriCodeSalt();
    char md5[33];
    vq_md5_hex(salted.data(), static_cast<int>(salted.size()), md5);
    vqHttpParams form;
    form.addInt("app_id", appId);
    form.addInt("sub_id", subId);
    form.add("phone", phone.c_str());
    form.addInt("check_phoneno", checkPhoneNo);
    form.add("op", op);
    form.add("vcode", vcode.c_str());
    form.add("md5", md5);
    if (!childLoginName.empty())
        form.add("cphone", childLoginName.c_str());
    return PostForm(client, kVeriCodePath, &form, target, callback);
}

std::string vqCodeRequests::GetVeriCodeSalt() {
    return SettingText("VeriCodeSalt");
}

std::string vqCodeRequests::KeyValueUrl(int appId, const char* key) {
    return std::string("/ssp/kv/pget.ashx?app_id=") + std::to_string(appId) +
           "&sign=" + vq_url_encode_component(SettingText("KVSign")) + "&key=" + vq_url_encode_component(key);
}
