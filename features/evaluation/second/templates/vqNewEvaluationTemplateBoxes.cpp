#include "features/evaluation/second/templates/vqNewEvaluationTemplateBoxes.h"

#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

namespace vqNewEvaluationTemplateBoxes {

std::string Text(const char* key) {
    return GetMsgString(GetRscString(key, ""));
}

void ShowOk(const char* key) {
    GetDialogServices().ShowMessageBox(Text(key).c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}

void ShowRefusal(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void AskOkCancel(const char* key, cocos2d::CCObject* target, SEL_MsgBoxHandler handler) {
    GetDialogServices().ShowMessageBoxFor(
        Text(key).c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, target,
        handler);
}

}  // namespace vqNewEvaluationTemplateBoxes
