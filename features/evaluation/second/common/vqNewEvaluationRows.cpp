/*
 * Small null-tolerant helpers for filling rows from JSON and user data. A missing parent, label or
 * JSON element is passed over or read as a default, so callers can chain them without checking
 * each step.
 */
#include "features/evaluation/second/common/vqNewEvaluationRows.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

namespace vqNewEvaluationRows {

// 0 when nobody is signed in.
int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
}

// The kind is checked first, so a node holding anything but an object gives null.
vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

int CountOf(vqJson* element, const char* key) {
    // A negative count is raised to 0: -4 and a missing key both give 0.
    return std::max(element ? element->getInt(key, 0) : 0, 0);
}

void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
}

void SetGroupName(CLCBase* parent, const char* name, int groupId) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetNickName(groupId, true, "%s");
}

void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(false);
}

// Shows the percentage as a bar and again as text in "bl". ShowProgress takes the part first but
// Percent the total first; 1 of 4 gives "25%".
void ShowJoinBar(CLCBase* row, int part, int total) {
    vqNewEvaluationHelper::ShowProgress(row, {"hong", "lan", "lv"}, part, total);
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", vqNewEvaluationHelper::Percent(total, part));
    SetText(row, "bl", text);
}

// The code is year and month in one number: 202309 is formatted with 2023 and 9.
std::string MonthTitle(int monthCode) {
    int year = 0;
    int month = 0;
    vqNewEvaluationHelper::SplitVersion(monthCode, &year, &month);
    std::string text;
    FormatRscString(&text, "@foreign_teacher_class_month_with_year", year, month);
    return text;
}

}  // namespace vqNewEvaluationRows
