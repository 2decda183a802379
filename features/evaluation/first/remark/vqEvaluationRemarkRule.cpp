/*
 * Accepts a remark silently when it is long enough, otherwise shows a message box with the reason
 * and returns false.
 */
#include "features/evaluation/first/remark/vqEvaluationRemarkRule.h"

#include "base/vqText.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

namespace vqEvaluationRemarkRule {

bool Check(const std::string& text, const char* emptyKey) {
    std::string message;
    // With a null emptyKey, empty text gets no message of its own and falls to the length test.
    if (text.empty() && emptyKey)
        message = GetMsgString(GetRscString(emptyKey, ""));
    else if (vq_utf8_char_count(text.c_str()) < kMinCharacters)
        FormatRscString(&message, "@evaluation_min_comment_length", kMinCharacters);
    else
        return true;
    GetDialogServices().ShowMessageBox(message.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
    return false;
}

}  // namespace vqEvaluationRemarkRule
