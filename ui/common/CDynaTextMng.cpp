#include "ui/common/CDynaTextMng.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCString.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqNameServices.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using cocos2d::CCObject;

namespace {

constexpr int kNameArrivedEvent = 3001;
// Placed between '#' and '(' of a substituted name, so that a name can never read as another code.
constexpr const char* kWordJoiner = "\xE2\x81\xA0";

std::string CodeOf(int id, bool isGroup) {
    return std::string("#(") + (isGroup ? 'G' : 'U') + std::to_string(id) + ")";
}

// The name as shown inside a text: its own codes are broken up.
std::string InertName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if (name[i] == '#' && i + 1 < name.size() && name[i + 1] == '(')
            out += kWordJoiner;
    }
    return out;
}

// Reads "#(" letter digits at text[at]; false when it is no code. *end is after the digits and one ')'.
bool ParseCode(const std::string& text, size_t at, bool* isGroup, int* id, size_t* end) {
    if (text.compare(at, 2, "#(") != 0 || at + 2 >= text.size())
        return false;
    const char letter = text[at + 2];
    if (letter != 'U' && letter != 'G')
        return false;
    size_t pos = at + 3;
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        if (value > std::numeric_limits<int>::max())
            return false;
        ++pos;
    }
    if (pos == at + 3)
        return false;
    if (pos < text.size() && text[pos] == ')')
        ++pos;
    *isGroup = letter == 'G';
    *id = static_cast<int>(value);
    *end = pos;
    return true;
}

// Replaces each occurrence of code by name, going on after each replacement.
bool ReplaceAll(std::string* text, const std::string& code, const std::string& name) {
    bool replaced = false;
    for (size_t at = text->find(code); at != std::string::npos; at = text->find(code, at + name.size())) {
        text->replace(at, code.size(), name);
        replaced = true;
    }
    return replaced;
}

}  // namespace

std::string ReplaceNicknameCodes(const std::string& text, std::vector<int>* pending) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t code = text.find("#(", at);
        if (code == std::string::npos)
            break;
        out.append(text, at, code - at);
        bool isGroup = false;
        int id = 0;
        size_t end = 0;
        if (!ParseCode(text, code, &isGroup, &id, &end)) {
            out += '#';
            at = code + 1;
            continue;
        }
        bool stale = false;
        const std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
        const int pendingId = isGroup ? -id : id;
        if (stale && id != 0 && std::find(pending->begin(), pending->end(), pendingId) == pending->end())
            pending->push_back(pendingId);
        // A missing name keeps its code, which the arrival replaces.
        if (name.empty() || name == CodeOf(id, isGroup))
            out.append(text, code, end - code);
        else
            out += InertName(name);
        at = end;
    }
    if (at < text.size())
        out.append(text, at, std::string::npos);
    return out;
}

CDynaTextInfo::~CDynaTextInfo() {
    CC_SAFE_RELEASE(owner);
    CC_SAFE_RELEASE(ccstr);
}

CDynaNickNameInfo::~CDynaNickNameInfo() {
    for (CDynaTextInfo* text : texts)
        text->release();
}

namespace {

// Rewrites one waiting text with the arrived name.
void UpdateText(CDynaTextInfo* record, const std::string& code, const std::string& name) {
    if (record->owner && record->owner->isSingleReference())
        return;
    switch (record->kind) {
        case CDynaTextInfo::kLabelTTF: {
            auto* label = static_cast<cocos2d::CCLabelTTF*>(record->owner);
            std::string text = label->getString();
            if (record->notify && ReplaceAll(&text, code, name))
                label->setString(text.c_str());
            break;
        }
        case CDynaTextInfo::kGuiLabel: {
            auto* label = static_cast<cocos2d::ui::Label*>(record->owner);
            std::string text = label->getStringValue();
            if (record->notify && ReplaceAll(&text, code, name))
                label->setText(text);
            break;
        }
        case CDynaTextInfo::kGuiButton: {
            auto* button = static_cast<cocos2d::ui::Button*>(record->owner);
            std::string text = button->getTitleText();
            if (record->notify && ReplaceAll(&text, code, name))
                button->setTitleText(text);
            break;
        }
        case CDynaTextInfo::kString: {
            if (record->str)
                ReplaceAll(record->str, code, name);
            if (record->ccstr)
                ReplaceAll(&record->ccstr->m_sString, code, name);
            if (!record->notify)
                break;
            if (auto* owner = dynamic_cast<vqDynaTextOwner*>(record->owner))
                owner->MarkDynaTextChanged();
            if (record->changed)
                record->changed();
            break;
        }
        case CDynaTextInfo::kCallback:
            if (record->handler)
                record->handler->Fire(record->eventId, record, nullptr);
            break;
        default:
            break;
    }
}

}  // namespace

void CDynaNickNameInfo::OnNameFetched(int status, CCObject*) {
    CDynaTextMng* owner = manager;
    if (!owner)
        return;
    retain();
    // Out of the list first: a text bound while the answer is applied starts a fetch of its own.
    owner->Detach(this);
    if (status == 200) {
        const bool isGroup = id < 0;
        const std::string name = GetNameServices().GetDisplayName(std::abs(id), isGroup, true, nullptr);
        const std::string code = CodeOf(std::abs(id), isGroup);
        if (!name.empty() && name != code) {
            owner->applying = this;
            for (CDynaTextInfo* text : texts)
                UpdateText(text, code, InertName(name));
            owner->applying = nullptr;
        }
    }
    release();
}

CDynaTextMng* CDynaTextMng::GetInstance() {
    static CDynaTextMng instance;
    return &instance;
}

CDynaTextMng* CDynaTextMng::Registered() {
    return dynamic_cast<CDynaTextMng*>(&GetDynaTextServices());
}

CDynaTextMng::~CDynaTextMng() {
    for (CDynaNickNameInfo* info : names) {
        info->manager = nullptr;
        info->release();
    }
}

bool CDynaTextMng::Bind(CDynaTextInfo* record, const std::string& text,
                        const std::function<void(const std::string&)>& write) {
    if (text.find("#(") == std::string::npos) {
        record->release();
        return true;
    }
    std::vector<int> pending;
    write(ReplaceNicknameCodes(text, &pending));
    if (!pending.empty())
        Register(record, pending);
    record->release();
    return true;
}

bool CDynaTextMng::BindString(int kind, CCObject* owner, std::string* str, bool notify) {
    if (!str || kind != CDynaTextInfo::kString)
        return true;
    auto* record = new CDynaTextInfo();
    record->kind = kind;
    record->owner = owner;
    CC_SAFE_RETAIN(owner);
    record->str = str;
    record->notify = notify;
    return Bind(record, *str, [str](const std::string& text) { *str = text; });
}

bool CDynaTextMng::BindCCString(CCObject* owner, cocos2d::CCString* str) {
    if (!str)
        return true;
    auto* record = new CDynaTextInfo();
    record->kind = CDynaTextInfo::kString;
    record->owner = owner;
    CC_SAFE_RETAIN(owner);
    record->ccstr = str;
    str->retain();
    return Bind(record, str->m_sString, [str](const std::string& text) { str->m_sString = text; });
}

namespace {

template <class Target>
CDynaTextInfo* RecordFor(int kind, Target* target) {
    auto* record = new CDynaTextInfo();
    record->kind = kind;
    record->owner = target;
    target->retain();
    return record;
}

}  // namespace

bool CDynaTextMng::BindLabelTTF(cocos2d::CCLabelTTF* label) {
    if (!label)
        return true;
    return Bind(RecordFor(CDynaTextInfo::kLabelTTF, label), label->getString(),
                [label](const std::string& text) { label->setString(text.c_str()); });
}

bool CDynaTextMng::BindGuiLabel(cocos2d::ui::Label* label) {
    if (!label)
        return true;
    return Bind(RecordFor(CDynaTextInfo::kGuiLabel, label), label->getStringValue(),
                [label](const std::string& text) { label->setText(text); });
}

bool CDynaTextMng::BindGuiButton(cocos2d::ui::Button* button) {
    if (!button)
        return true;
    return Bind(RecordFor(CDynaTextInfo::kGuiButton, button), button->getTitleText(),
                [button](const std::string& text) { button->setTitleText(text); });
}

bool CDynaTextMng::BindCallback(CCObject* owner, CVQEvent* handler, const char* text) {
    if (!text)
        return true;
    auto* record = new CDynaTextInfo();
    record->kind = CDynaTextInfo::kCallback;
    record->owner = owner;
    CC_SAFE_RETAIN(owner);
    record->handler = handler;
    record->eventId = kNameArrivedEvent;
    return Bind(record, text, [](const std::string&) {});
}

void CDynaTextMng::BindText(std::string* text, std::function<void()> changed) {
    if (!text)
        return;
    auto* record = new CDynaTextInfo();
    record->kind = CDynaTextInfo::kString;
    record->str = text;
    record->changed = std::move(changed);
    Bind(record, *text, [text](const std::string& rewritten) { *text = rewritten; });
}

void CDynaTextMng::Register(CDynaTextInfo* record, const std::vector<int>& pending) {
    std::vector<CDynaNickNameInfo*> toFetch;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        for (int id : pending) {
            auto found =
                std::find_if(names.begin(), names.end(), [id](auto* info) { return info->id == id; });
            CDynaNickNameInfo* info = found == names.end() ? nullptr : *found;
            if (!info) {
                info = new CDynaNickNameInfo();
                info->id = id;
                info->manager = this;
                names.push_back(info);
            }
            record->retain();
            info->texts.push_back(record);
            if (info->texts.size() == 1)
                toFetch.push_back(info);
        }
    }
    for (CDynaNickNameInfo* info : toFetch) {
        bool stale = false;
        GetNameServices().GetDisplayName(std::abs(info->id), info->id < 0, true, &stale);
        if (stale)
            GetNameServices().FetchIdInfo(std::abs(info->id), info->id < 0, info,
                                          namefetched_selector(CDynaNickNameInfo::OnNameFetched), nullptr);
        else
            info->OnNameFetched(200, nullptr);
    }
}

void CDynaTextMng::Detach(CDynaNickNameInfo* info) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto found = std::find(names.begin(), names.end(), info);
    if (found == names.end())
        return;
    names.erase(found);
    info->release();
}

void CDynaTextMng::ForgetPointer(const void* text) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    for (CDynaNickNameInfo* info : names) {
        auto& texts = info->texts;
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [text](CDynaTextInfo* record) {
                                       const bool match =
                                           record->str == text || (record->ccstr && record->ccstr == text);
                                       if (match)
                                           record->release();
                                       return match;
                                   }),
                    texts.end());
    }
    // A string that goes away while an answer is applied is no longer written.
    if (applying) {
        for (CDynaTextInfo* record : applying->texts) {
            if (record->str == text) {
                record->str = nullptr;
                record->changed = nullptr;
            }
        }
    }
}

std::vector<int> CDynaTextMng::GetPendingIds() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    std::vector<int> ids;
    for (CDynaNickNameInfo* info : names)
        ids.push_back(info->id);
    return ids;
}
