#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CallbackInfo.h"

#include <string>

class vqJson;
class vqSchoolMgrInfo;

// One person of the management pages: a member, teacher or administrator.
class vqUserInfo : public cocos2d::CCObject {
public:
    // An autoreleased record of the user id.
    static vqUserInfo* create(int userId);
    ~vqUserInfo() override;
    // Reads "id", "login_name", "name", "user_role" and "gender"; false for a null object.
    bool parse(vqJson* json);
    // The same without "gender".
    bool parseBrief(vqJson* json);
    // The member search: the text, upper-cased, within the login name, the name or the name's pinyin
    // initials.
    bool matches(const std::string& text);
    // The name in the system code page and its pinyin initials ("{" for a character without one), made once.
    void computeSortKeys();
    // The order of member lists: by the first pinyin initial (digits first, "{" after "Z"), names of one
    // initial by their code-page bytes; 1 against null.
    int compare(vqUserInfo* other);
    // Reads the user's name, login name and role into this record; answered (status, userValue) like the
    // management requests. False when nothing was sent.
    bool requestInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // Reads the name of the user's school (kind 2) or bureau (kind 1) into `orgName`; the kind comes back as
    // the user value.
    bool requestOrgInfo(int kind, cocos2d::CCObject* target, SEL_CallbackInfo callback);

    int userId = 0;
    std::string loginName;
    std::string name;
    std::string orgName;
    int userRole = 0;
    int gender = 0;
    std::string nameInitials;
    std::string nameLocal;
    bool selected = false;

private:
    // The record's own requests, made on first use.
    vqSchoolMgrInfo* Requests();
    vqSchoolMgrInfo* m_pRequests = nullptr;  // retained
};
