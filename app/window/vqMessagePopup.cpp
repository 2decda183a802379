/*
 * Turns a message document into the title, text and tip of a tray balloon and limits how often
 * balloons come. Admit is the gate a caller passes first; Compose, which keeps no state, treats a
 * non-zero app_id as an app notice and the rest as chat, then adds the tip to either.
 */
#include "app/window/vqMessagePopup.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

namespace {

std::string formatted(const char* format, const std::string& value) {
    std::string text;
    FormatMsgString(&text, format, value.c_str());
    return text;
}

// A notice of an app: only one another user sent, of an app the shell can name.
bool composeAppNotice(int appId, int from, int loggedInUser, const vqMessagePopup::Names& names,
                      vqTrayNotice* out) {
    const char* app = names.app ? names.app(appId) : nullptr;
    if (!app || from == loggedInUser)
        return false;
    out->title = GetMsgString("@msg_shell_shellpopWnd_Notice", "NOTICE");
    out->text = formatted("@msg_shell_shellpopWnd_noticemsg", app);
    return true;
}

void composeChatMessage(int from, int zoneId, const vqMessagePopup::Names& names, vqTrayNotice* out) {
    out->title = GetMsgString("@msg_shell_shellpopWnd_IM", "IM");
    // The text is appended to below, so it must come in empty: when from is 0, nothing sets it
    // first.
    if (from != 0)
        out->text = names.user(from) + "  : ";
    out->text += zoneId != 0 ? formatted("@msg_shell_shellpopWnd_IMmsgInGroup", names.group(zoneId))
                             : std::string(GetMsgString("@msg_shell_shellpopWnd_IMmsg", "message"));
}

}  // namespace

bool vqMessagePopup::Admit(int64_t now) {
    // The flag lets the first balloon through whatever the clock reads. After one at 100, 101 is
    // refused and 102 passes; a refusal does not move the stored time.
    if (m_bShown && now - m_nLastShown < kMinSecondsApart)
        return false;
    m_bShown = true;
    m_nLastShown = now;
    return true;
}

bool vqMessagePopup::Compose(vqJson* message, int loggedInUser, const Names& names, vqTrayNotice* out) {
    if (!message)
        return false;
    const int appId = message->getInt("app_id", 0);
    const int from = message->getInt("from", 0);
    const int zoneId = message->getInt("zone_id", 0);
    if (appId != 0) {
        if (!composeAppNotice(appId, from, loggedInUser, names, out))
            return false;
    } else {
        composeChatMessage(from, zoneId, names, out);
    }
    out->tip = loggedInUser != 0 ? formatted("@msg_shell_shellTips_content", names.user(loggedInUser))
                                 : std::string(GetMsgString("@msg_shell_shellTips_contentNoLogin", ""));
    return true;
}
