#pragma once

#include "engine/core/CCObject.h"
#include "ui/common/vqDynaTextServices.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCString;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace cocos2d
class CVQEvent;
class CDynaTextMng;

// An owner of a bound string that rebuilds its content when the string was rewritten.
class vqDynaTextOwner {
public:
    virtual ~vqDynaTextOwner() = default;
    virtual void MarkDynaTextChanged() = 0;
};

// One text that waits for a name: what it is, the object that shows it and how it is rewritten.
class CDynaTextInfo : public cocos2d::CCObject {
public:
    enum Kind { kLabelTTF = 1, kGuiLabel = 2, kString = 3, kGuiButton = 4, kCallback = 7 };

    ~CDynaTextInfo() override;

    int kind = 0;
    cocos2d::CCObject* owner = nullptr;  // retained
    std::string* str = nullptr;
    cocos2d::CCString* ccstr = nullptr;  // retained
    bool notify = true;
    int eventId = 0;
    CVQEvent* handler = nullptr;
    std::function<void()> changed;  // texts bound through the services: told after each rewrite
};

// The texts that wait for one missing name, and the answer of its fetch.
class CDynaNickNameInfo : public cocos2d::CCObject {
public:
    ~CDynaNickNameInfo() override;
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    int id = 0;                         // a user id, or a group id negated
    std::vector<CDynaTextInfo*> texts;  // retained
    CDynaTextMng* manager = nullptr;    // null once the manager has gone
};

// Text with nickname codes ("#(U12)" a user, "#(G7)" a group) replaced by the known display names; the ids
// whose names are missing are added to *pending once each (a group's id negated).
std::string ReplaceNicknameCodes(const std::string& text, std::vector<int>* pending);

// Binds texts that name users and groups by code: shows the known names at once and rewrites every bound
// text when a missing name arrives, one fetch serving all texts that wait for the same id. UI thread; the
// name-info list is guarded by a recursive lock.
class CDynaTextMng : public vqDynaTextServices {
public:
    static CDynaTextMng* GetInstance();
    // The manager registered as the nickname-text provider; null when another one (or none) is.
    static CDynaTextMng* Registered();

    CDynaTextMng() = default;
    ~CDynaTextMng() override;
    CDynaTextMng(const CDynaTextMng&) = delete;
    CDynaTextMng& operator=(const CDynaTextMng&) = delete;

    // Every bind answers true. Only kind 3 is taken for a plain string.
    bool BindString(int kind, cocos2d::CCObject* owner, std::string* str, bool notify);
    bool BindCCString(cocos2d::CCObject* owner, cocos2d::CCString* str);
    bool BindLabelTTF(cocos2d::CCLabelTTF* label);
    bool BindGuiLabel(cocos2d::ui::Label* label);
    bool BindGuiButton(cocos2d::ui::Button* button);
    // The text is only scanned; handler hears 3001 with the text record when a name arrives.
    bool BindCallback(cocos2d::CCObject* owner, CVQEvent* handler, const char* text);
    // Drops the waiting records of a string before it goes away.
    void ForgetPointer(const void* text);

    void BindText(std::string* text, std::function<void()> changed) override;
    void Forget(const std::string* text) override { ForgetPointer(text); }

    // Ids whose names are being fetched (tests and diagnostics).
    std::vector<int> GetPendingIds();

private:
    friend class CDynaNickNameInfo;

    bool Bind(CDynaTextInfo* record, const std::string& text,
              const std::function<void(const std::string&)>& write);
    void Register(CDynaTextInfo* record, const std::vector<int>& pending);
    // Takes the name info out of the list; the caller owns the reference the list held.
    void Detach(CDynaNickNameInfo* info);

    std::recursive_mutex lock;
    std::vector<CDynaNickNameInfo*> names;  // retained
    CDynaNickNameInfo* applying = nullptr;  // whose answer is being applied
};
