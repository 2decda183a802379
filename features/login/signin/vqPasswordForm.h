#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
namespace ui {
class TextField;
class Widget;
}  // namespace ui
}  // namespace cocos2d

// The parts the screens that set a new password share: their limited fields, the check of the two typed
// passwords and the server's password rule.
class vqPasswordForm {
public:
    // What a check of two passwords does when one of them is empty.
    enum class EmptyPassword { StaySilent, AskForIt };

    // The text field of that name under root, limited to maxLength characters; null when root lacks it.
    static cocos2d::ui::TextField* LimitedField(cocos2d::ui::Widget* root, const char* name, int maxLength);
    // A text entry on the field, retained for the caller; null without a field.
    static vqTextEntry* KeptEntry(cocos2d::ui::TextField* field);
    // True when both passwords are given and equal; otherwise shows why (an empty one only when asked,
    // with "@inputpassword"; a difference with "@msg_twopassworddifferent" and the icon).
    static bool CheckTwoPasswords(const std::string& password, const std::string& repeat, EmptyPassword empty,
                                  int icon);
    // Posts {"PwdString"} as the raw body of the rule check; false when it could not be queued.
    static bool RequestRuleCheck(CVQHttpClient* client, const std::string& password,
                                 cocos2d::CCObject* target, SEL_HttpResponse callback);
    // True when the rule check's reply accepts the password; a refusal shows the server's own text, a
    // failed transfer the standard error. Takes the waiting box down.
    static bool IsRuleAccepted(int status, vqHttpResponse* response);
    // The lower-case MD5 hex of the text, as the servers take passwords.
    static std::string Md5Hex(const std::string& text);
};
