/*
 * Holds one table cell as a kind plus a variant value, with text kept in its own string. The
 * setters change both together, and GetText turns them into a display string according to the
 * kind. A text is bound to the dynamic text service by the address of its string, so the binding
 * has to be dropped before the string changes or dies.
 */
#include "ui/widgets/content/CTableCellInfo.h"

#include "engine/core/CCNode.h"
#include "runtime/vqNameServices.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdio>

using namespace cocos2d;

CTableCellInfo* CTableCellInfo::create(CLCBase* owner) {
    auto* cell = new CTableCellInfo();
    cell->owner = owner;
    cell->autorelease();
    return cell;
}

CTableCellInfo::~CTableCellInfo() {
    GetDynaTextServices().Forget(&text);
    // Setting a plain number releases a node the cell still holds.
    SetValue(0);
}

// The new node is retained before the old one is released, so setting the node already held cannot
// destroy it in between.
void CTableCellInfo::SetValue(std::variant<int, float, CCNode*> newValue) {
    if (auto* node = std::get_if<CCNode*>(&newValue); node && *node)
        (*node)->retain();
    if (auto* node = std::get_if<CCNode*>(&value); node && *node)
        (*node)->release();
    value = newValue;
}

void CTableCellInfo::SetText(const char* newText, const ccColor3B& textColour) {
    // Drops the binding of the previous text first; the new one is made only after the string has
    // its final content.
    GetDynaTextServices().Forget(&text);
    kind = kText;
    text = newText ? newText : "";
    SetValue(0);
    colour = textColour;
    if (owner) {
        CLCBase* table = owner;
        GetDynaTextServices().BindText(&text, [table] { table->needsRebuild = true; });
    }
}

// The bound callback captured the owner's pointer, so clearing the field alone would not be
// enough: the binding has to go as well.
void CTableCellInfo::ForgetOwner() {
    GetDynaTextServices().Forget(&text);
    owner = nullptr;
}

void CTableCellInfo::SetUserId(int id, bool group, const ccColor3B& nameColour) {
    kind = kName;
    SetValue(id);
    isGroup = group;
    colour = nameColour;
}

void CTableCellInfo::SetInteger(int number, const ccColor3B& numberColour) {
    kind = kInteger;
    SetValue(number);
    colour = numberColour;
}

void CTableCellInfo::SetNumber(float number, const ccColor3B& numberColour) {
    kind = kNumber;
    SetValue(number);
    colour = numberColour;
}

void CTableCellInfo::SetNode(CCNode* node) {
    kind = kNode;
    SetValue(node);
}

void CTableCellInfo::SetProgress(float percent) {
    kind = kProgress;
    SetValue(percent);
}

int CTableCellInfo::GetId() const {
    const int* id = std::get_if<int>(&value);
    return id ? *id : 0;
}

// Serves kNumber as well as kProgress, since both store a float; a value of another type gives 0.
float CTableCellInfo::GetPercent() const {
    const float* percent = std::get_if<float>(&value);
    return percent ? *percent : 0;
}

CCNode* CTableCellInfo::GetNode() const {
    CCNode* const* node = std::get_if<CCNode*>(&value);
    return node ? *node : nullptr;
}

std::string CTableCellInfo::GetText() {
    char number[64];
    switch (kind) {
    case kInteger:
        std::snprintf(number, sizeof number, "%d", GetId());
        return number;
    case kNumber:
        std::snprintf(number, sizeof number, "%.2f", static_cast<double>(GetPercent()));
        return number;
    case kText:
        return text;
    case kName: {
        bool stale = false;
        vqNameServices& names = GetNameServices();
        std::string name = names.GetDisplayName(GetId(), isGroup, true, &stale);
        // A stale name is still returned at once, while the fetch runs for later.
        if (stale)
            names.FetchIdInfo(GetId(), isGroup, this, namefetched_selector(CTableCellInfo::OnNameFetched), nullptr);
        return name;
    }
    default:
        return std::string();
    }
}

void CTableCellInfo::OnNameFetched(int, CCObject*) {
    // The name label of the cell follows the arrived name by itself.
}
