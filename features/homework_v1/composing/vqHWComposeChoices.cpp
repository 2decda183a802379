/*
 * Reads and writes the remembered choices in two sections of the settings document, one for
 * classes and options, one for grades. Reads go through Stored, which answers the caller's default
 * for a missing section or key, and the option readers then narrow the number to a value the
 * screen accepts. Without settings, reads give defaults and the two Remember methods do nothing.
 */
#include "features/homework_v1/composing/vqHWComposeChoices.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <string>

namespace {

// Class ids written as decimal keys share this section with the option names.
constexpr const char* kSection = "hwnew";
// Grades need their own section: grade 7 and a class with id 7 would both use the key "7".
constexpr const char* kGradeSection = "hwnew_grade";

}  // namespace

int vqHWComposeChoices::Stored(const char* section, const char* key, int def) const {
    vqJson* stored = settings ? settings->getObject(section, false) : nullptr;
    const vqJsonNode* node = stored ? stored->findNode(key, false) : nullptr;
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return def;
    // Taken as 64 bits so that the range is checked before narrowing: a stored 5000000000 gives
    // def, not a cut-off int.
    const int64_t value = node->getNumberAsInt64();
    return value >= -1000000 && value <= 1000000 ? static_cast<int>(value) : def;
}

bool vqHWComposeChoices::IsClassSelected(int classId) const {
    return Stored(kSection, std::to_string(classId).c_str(), 1) != 0;
}

bool vqHWComposeChoices::IsGradeSelected(int gradeCode) const {
    return Stored(kGradeSection, std::to_string(gradeCode).c_str(), 1) != 0;
}

int vqHWComposeChoices::ConfirmMode() const {
    return Stored(kSection, "confirm_mode", 0) == 1 ? 1 : 0;
}

int vqHWComposeChoices::ReplyMode() const {
    const int mode = Stored(kSection, "reply_mode", kDefaultReply);
    // Any other stored number, such as 5, reads as 3.
    return mode == 0 || mode == 9 ? mode : kDefaultReply;
}

int vqHWComposeChoices::AutoSms() const {
    const int value = Stored(kSection, "auto_smstime", kReminder);
    return value < 1 ? kReminder : value;
}

void vqHWComposeChoices::RememberClasses(const Picks& classes, int confirmMode, int replyMode, int autoSms) {
    vqJson* stored = settings ? settings->getObject(kSection, true) : nullptr;
    if (!stored)
        return;
    stored->setInt("confirm_mode", confirmMode);
    stored->setInt("reply_mode", replyMode);
    // The urgent and the no-reminder choice are not kept: the next homework starts with the reminder.
    if (autoSms > 0)
        stored->setInt("auto_smstime", autoSms);
    for (const auto& [id, selected] : classes)
        stored->setInt(std::to_string(id).c_str(), selected ? 1 : 0);
}

void vqHWComposeChoices::RememberGrades(const Picks& grades) {
    vqJson* stored = settings ? settings->getObject(kGradeSection, true) : nullptr;
    if (!stored)
        return;
    for (const auto& [code, selected] : grades)
        stored->setInt(std::to_string(code).c_str(), selected ? 1 : 0);
}
