/*
 * Turns ids and match bits of the organisation data into text for the screens, and checks texts
 * for digits. Titles are looked up in the session's list at each call; an id or bit without an
 * entry gives an empty text and not an error.
 */
#include "features/organization/vqOrganizationTexts.h"

#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

struct ReasonLabel {
    int bit;
    const char* key;
};

// The order decides which label wins, as the search stops at the first hit. Bits 0x6 give the
// label of 0x2, not of 0x4.
constexpr ReasonLabel kReasonLabels[] = {
    {0x1, "@organization_find_phone"},         {0x2, "@organization_find_loginname"},
    {0x4, "@organization_find_username"},      {0x8, "@organization_find_title"},
    {0x10, "@organization_find_dep"},          {0x20, "@organization_find_parentdep"},
    {0x40, "@organization_find_worknum"},      {0x80, "@organization_find_email"},
    {0x100, "@organization_find_officephone"},
};

}  // namespace

bool vqIsAllDigits(const std::string& text) {
    for (unsigned char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string vqTitleName(int titleId) {
    for (const vqSessionDepartmentRole& title : GetSessionInfoServices().GetDepartmentRoles()) {
        if (title.id == titleId)
            return title.name;
    }
    return std::string();
}

bool vqShowTitleName(CLCText* control, int titleId) {
    if (!control)
        return false;
    const std::string name = vqTitleName(titleId);
    // An empty name stands for both an unknown id and a title stored without a name.
    control->SetText(name.empty() ? GetMsgString("@organization_title_cap_empty", "") : name.c_str());
    return true;
}

bool vqGetFindReasonLabel(int reasonBits, std::string* text) {
    // Cleared first, so a reused string does not keep an earlier label when no bit matches.
    text->clear();
    for (const ReasonLabel& label : kReasonLabels) {
        if (reasonBits & label.bit) {
            *text = GetMsgString(label.key, "");
            break;
        }
    }
    return true;
}
