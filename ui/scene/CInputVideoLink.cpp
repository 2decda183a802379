/*
 * Checks a typed address by its scheme alone before passing it on. The text is kept in m_link, so
 * the pointer fired with kEntered lasts beyond OnOk, until the next OK or the end of the box.
 */
#include "ui/scene/CInputVideoLink.h"

#include "runtime/vqDialogServices.h"
#include "ui/widgets/content/CLCEdit.h"

#include <strings.h>

namespace {

const char* const kSchemes[] = {"http://", "https://", "vqshell://", "vqteacher://", "vqstudent://"};

}  // namespace

CInputVideoLink* CInputVideoLink::create() {
    auto* box = new CInputVideoLink();
    box->autorelease();
    return box;
}

// Compares only the beginning and ignores case, so an upper-case scheme passes and an address
// typed without one is refused.
bool CInputVideoLink::IsAcceptedLink(const char* text) {
    if (!text)
        return false;
    for (const char* scheme : kSchemes)
        if (::strncasecmp(text, scheme, std::char_traits<char>::length(scheme)) == 0)
            return true;
    return false;
}

bool CInputVideoLink::Show() {
    return ShowEdit("@hints_url_link", nullptr, kOkFlag | kCancelFlag);
}

bool CInputVideoLink::AfterShow() {
    if (GetEdit())
        GetEdit()->SetMaxLength(kMaxLink);
    return CBottomPopEdit::AfterShow();
}

bool CInputVideoLink::OnOk() {
    // A missing edit or text becomes an empty link, which the check below refuses.
    m_link = GetEdit() && GetEdit()->GetText() ? GetEdit()->GetText() : "";
    if (!IsAcceptedLink(m_link.c_str())) {
        GetDialogServices().ShowMsgBox("@invalid_edit_url", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return false;
    }
    Fire(kEntered, this, const_cast<char*>(m_link.c_str()));
    return true;
}

bool CInputVideoLink::OnCancel() {
    Fire(kCancelled, this, nullptr);
    return true;
}
