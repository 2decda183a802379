/*
 * Trims a comment and hands it to the first design's remark rule, so both designs share one check.
 */
#include "features/evaluation/second/remark/vqNewCommentRule.h"

#include "base/vqText.h"
#include "features/evaluation/first/remark/vqEvaluationRemarkRule.h"

namespace vqNewCommentRule {

std::string Trimmed(const char* text) {
    // A null text counts as empty.
    std::string trimmed = text ? text : "";
    vq_trim(&trimmed, true, true);
    return trimmed;
}

bool Check(const std::string& trimmed, const char* emptyKey) {
    return vqEvaluationRemarkRule::Check(trimmed, emptyKey);
}

}  // namespace vqNewCommentRule
