#pragma once

#include "ui/widgets/popups/CBottomPopEdit.h"

#include <string>

// The bottom box a video's web address is typed into. OK takes only links the client can open (http,
// https and the client's own schemes) and fires kEntered with the link; any other text is explained and
// the box stays open. Cancel fires kCancelled.
class CInputVideoLink : public CBottomPopEdit {
public:
    enum : int { kEntered = 0, kCancelled = 1 };
    static constexpr int kMaxLink = 512;

    static CInputVideoLink* create();
    static bool IsAcceptedLink(const char* text);
    using CBottomPopBase::Show;
    bool Show();
    bool AfterShow() override;
    bool OnOk() override;
    bool OnCancel() override;

private:
    std::string m_link;
};
