/*
 * Answers a page's request for capture devices, at once or after a message box. OnRequest checks
 * the page with MayHave, looks for an earlier agreement, then opens the box and keeps the request
 * in m_waiting; OnAnswer takes it out, checks the page again and sends the result to the platform.
 * The web view is remembered by its id, since it may be closed while the box is open.
 */
#include "browser/vqWebPermissionPrompt.h"

#include "browser/vqWebOrigin.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

namespace {

// "camera,microphone" as the box names it.
std::string kindsText(const std::string& kinds) {
    std::string text;
    for (char c : kinds)
        text += c == ',' ? std::string(", ") : std::string(1, c);
    return text;
}

}  // namespace

bool vqWebPermissionPrompt::MayHave(vqWebViewContext* context, const std::string& origin) const {
    return context && context->IsActive() && context->IsShown() && context->PageIsTrusted() && !origin.empty() &&
           origin == context->GetPageOrigin();
}

int32_t vqWebPermissionPrompt::OnRequest(vqWebViewContext& context, const std::string& pageUrl,
                                         const std::string& kinds, int requestId) {
    const std::string origin = vqPageOriginOf(pageUrl);
    if (!MayHave(&context, origin) || kinds.empty())
        return kRefuse;
    if (m_agreed.count(origin))
        return kAllow;
    // While a box is open, further requests are refused and not queued, even from the same origin.
    if (m_waiting)
        return kRefuse;
    std::string text;
    FormatMsgString(&text, "@msg_web_media_permission", origin.c_str(), kindsText(kinds).c_str());
    // Without a box no answer would ever come, so the request is refused here and not left
    // waiting.
    if (!GetDialogServices().ShowMessageBoxFor(
            text.c_str(), {{"@btntxt_allowMedia", kButtonAllow}, {"@btntxt_refuseMedia", kButtonRefuse}}, this,
            msgbox_selector(vqWebPermissionPrompt::OnAnswer)))
        return kRefuse;
    m_waiting = Waiting{context.GetBrowserId(), requestId, origin};
    return kLater;
}

// The page must still be the one that asked, in front, when the user agrees.
void vqWebPermissionPrompt::OnAnswer(int, int buttonId, void*, void*) {
    if (!m_waiting)
        return;
    const Waiting waiting = *m_waiting;
    m_waiting.reset();
    // FindContext gives null for a web view closed meanwhile, which MayHave turns into a refusal.
    const bool allow = buttonId == kButtonAllow && MayHave(m_manager.FindContext(waiting.browserId), waiting.origin);
    if (allow)
        m_agreed.insert(waiting.origin);
    GetPlatformInterface().AnswerWebPermission(waiting.browserId, waiting.requestId, allow);
}
