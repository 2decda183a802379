#include "app/loop/vqOnlineTimeTip.h"

#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

struct Reminder {
    int64_t afterSeconds;
    const char* textKey;
};

constexpr Reminder kReminders[] = {
    {900, "@msg_tips_onlinetime15"},
    {1500, "@msg_tips_onlinetime25"},
    {2400, "@msg_tips_onlinetime40"},
};
constexpr int kWarningIcon = 2;
constexpr int kOkButtonId = 20001;

std::string BoxDescription(const char* textKey) {
    vqJson box;
    box.setString("title", "");
    box.setString("msg", GetMsgString(textKey));
    box.setInt("icon", kWarningIcon);
    box.setBool("bEdit", false);
    auto* button = new vqJson();
    button->setInt("id", kOkButtonId);
    button->setString("text", GetRscString("@btntxt_ok"));
    box.appendObjectToArray("btns", button, true);
    std::string description;
    box.toString(&description);
    return description;
}

}  // namespace

bool vqOnlineTimeTip::ShowDue(int64_t elapsed) {
    constexpr int kStages = static_cast<int>(sizeof(kReminders) / sizeof(kReminders[0]));
    if (m_nStage >= kStages || elapsed <= kReminders[m_nStage].afterSeconds)
        return false;
    const char* textKey = kReminders[m_nStage].textKey;
    ++m_nStage;
    GetPlatformInterface().ShowMessageBox(BoxDescription(textKey));
    return true;
}
