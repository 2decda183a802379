#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpParams;
class vqJson;

// Requests of the login screens that carry codes, passwords or signatures. They are marked hide-data, so
// that no trace line holds their fields.
class vqCodeRequests {
public:
    // A form POST; false when it could not be queued.
    static bool PostForm(CVQHttpClient* client, const char* url, vqHttpParams* params,
                         cocos2d::CCObject* target, SEL_HttpResponse callback);
    // A POST of the object as the raw JSON body; false when it could not be queued.
    static bool PostJson(CVQHttpClient* client, const char* url, vqJson* body, cocos2d::CCObject* target,
                         SEL_HttpResponse callback);
    // The signed fields of a request for an SMS code: "phone", "app_id" 11, "time" (seconds since 1970, the
    // low 32 bits as a signed number) and "sign", the lower-case MD5 of the signing prefix of the settings
    // followed by the phone, "_" and the same time.
    static void AddSmsSignature(vqHttpParams* params, const std::string& phone);
    // The signing prefix shared with the SMS servers (settings key "setting"/"SMSSignPrefix").
    static std::string GetSmsSignPrefix();
    // Asks for an SMS code for phone with the form POST "/api/sendvericode1.ashx": "app_id", "sub_id",
    // "phone", "check_phoneno", "op" (what the code is for: "smslogin", "resetpassword", "register",
    // "opschool" for a management action, "changeclassmaster"),
    // "vcode" (a fresh random id) and "md5", the lower-case MD5 of vcode followed by the request salt; a
    // pupil's code that goes to a parent also names the pupil's login name ("cphone").
    // False when it could not be queued.
    static bool SendVeriCode(CVQHttpClient* client, int appId, const std::string& phone, int checkPhoneNo,
                             const char* op, cocos2d::CCObject* target, SEL_HttpResponse callback,
                             int subId = 0, const std::string& childLoginName = "");
    // The request salt shared with the code server (settings key "setting"/"VeriCodeSalt").
    static std::string GetVeriCodeSalt();
    // The address of the key-value store's entry key for the app: "/ssp/kv/pget.ashx" with "app_id", "sign"
    // (settings key "setting"/"KVSign") and "key".
    static std::string KeyValueUrl(int appId, const char* key);
};
