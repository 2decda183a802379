/*
 * Keeps the list of chosen users and draws it as avatars in the search bar beside the text field.
 * Choices come from the owner through AddChosen and RemoveChosen or from a tap on an avatar, and
 * each is passed back to the owner so that its rows agree. BuildDecorations recomputes the whole
 * strip from the measurements Build took of the untouched layout. Edit events of the field go
 * straight to the owner as focus, blur or new search text.
 */
#include "features/contacts/picker/vqSelectUserSearchPanel.h"

#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/picker/vqPickMode.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCEdit.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kAvatarUserParam = "_userImage_Widget_UserID";
constexpr int kFieldPriority = -20;

}  // namespace

vqSelectUserSearchPanel* vqSelectUserSearchPanel::create(vqFriendSelectUserScene* owner, ui::Widget* bar,
                                                         int mode) {
    auto* panel = new vqSelectUserSearchPanel();
    panel->m_pOwner = owner;
    // The panel joins the autorelease pool only after success, so a failed one is deleted
    // directly.
    if (!panel->init() || !panel->Build(bar, mode)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool vqSelectUserSearchPanel::Build(ui::Widget* bar, int mode) {
    m_pAvatarTemplate = vqFindWidget(bar, "_userImage");
    ui::Widget* second = vqFindWidget(bar, "_userImage_1");
    m_pBar = bar ? CLCBase::CreateFromWidget(CCPointZero, bar) : nullptr;
    if (!m_pBar || !m_pAvatarTemplate || !second)
        return false;
    addChild(m_pBar);
    m_pBar->setVisible(true);
    m_pBar->Build();
    m_pMagnifier = m_pBar->FindByName("searchimage ");
    m_pField = m_pBar->FindByName("search");
    if (!m_pMagnifier || !m_pField) {
        CCLog("user picker: the search bar lacks its magnifier or field");
        return false;
    }
    if (auto* edit = dynamic_cast<CLCEdit*>(m_pField)) {
        edit->SetHint(vqPickMode::SearchHint(mode));
        // The bar lies over the top of the list, which would take the field's taps.
        edit->SetTouchPriority(kFieldPriority);
    }
    m_pField->event.SetHandler(this, event_selector(vqSelectUserSearchPanel::OnSearchEditEvent), nullptr);
    m_fFieldX = m_pField->getPositionX();
    m_fFieldRight = m_fFieldX + m_pField->getContentSize().width;
    m_fAvatarWidth = m_pAvatarTemplate->getSize().width;
    // The gap is read from the layout's two sample avatars: at x 10 and 46 with a width of 30 it
    // is 6. Overlapping samples give 0.
    m_fGap = std::max(0.0f, second->getPositionX() - m_pAvatarTemplate->getPositionX() - m_fAvatarWidth);
    // The samples serve only for measuring and as the template; the strip shows avatars of its
    // own.
    for (const char* name : {"_userImage", "_userImage_1"}) {
        if (CLCBase* image = m_pBar->FindByName(name))
            image->setVisible(false);
    }
    return true;
}

bool vqSelectUserSearchPanel::IsChosen(int userId) const {
    return std::find(m_chosen.begin(), m_chosen.end(), userId) != m_chosen.end();
}

CLCBase* vqSelectUserSearchPanel::AvatarOf(int userId) const {
    const auto it = std::find(m_chosen.begin(), m_chosen.end(), userId);
    // m_chosen and m_avatars run in parallel, so an index found in one is valid in the other.
    return it == m_chosen.end() ? nullptr : m_avatars[static_cast<size_t>(it - m_chosen.begin())];
}

// With relayout false the new avatar stays hidden until BuildDecorations is called, which lets a
// caller add several users and lay out once. If the avatar cannot be made, the user is neither
// chosen nor marked.
void vqSelectUserSearchPanel::AddChosen(int userId, bool relayout) {
    if (userId == 0)
        return;
    if (!IsChosen(userId)) {
        CLCBase* avatar = MakeAvatar(userId);
        if (!avatar)
            return;
        m_chosen.push_back(userId);
        m_avatars.push_back(avatar);
        m_bChanged = true;
        if (relayout)
            BuildDecorations();
    }
    m_pOwner->MarkRows(userId, true);
}

void vqSelectUserSearchPanel::RemoveChosen(int userId, bool relayout) {
    const auto it = std::find(m_chosen.begin(), m_chosen.end(), userId);
    if (it != m_chosen.end()) {
        // The index is taken before either vector changes, since erasing from m_chosen invalidates
        // the iterator.
        const size_t index = static_cast<size_t>(it - m_chosen.begin());
        m_avatars[index]->removeFromParentAndCleanup(true);
        m_avatars.erase(m_avatars.begin() + static_cast<std::ptrdiff_t>(index));
        m_chosen.erase(it);
        m_bChanged = true;
        if (relayout)
            BuildDecorations();
    }
    m_pOwner->MarkRows(userId, false);
}

// The avatar is the template's control showing the user's picture; its tap takes the user out.
CLCBase* vqSelectUserSearchPanel::MakeAvatar(int userId) {
    SetGlobalParam(kAvatarUserParam, GlobalParamInt(userId));
    CLCBase* avatar = CLCBase::CreateFromWidget(CCPointZero, m_pAvatarTemplate);
    RemoveGlobalParam(kAvatarUserParam);
    if (!avatar)
        return nullptr;
    avatar->contentTouchable = true;
    avatar->setVisible(false);
    m_pBar->addChild(avatar);
    avatar->Build();
    // The user id itself travels in the user data pointer and is cast back in OnAvatarTapped, so
    // nothing is allocated or freed for it.
    avatar->event.SetHandler(this, event_selector(vqSelectUserSearchPanel::OnAvatarTapped),
                             reinterpret_cast<void*>(static_cast<intptr_t>(userId)));
    return avatar;
}

bool vqSelectUserSearchPanel::OnAvatarTapped(int id, void*, void*, void* userData) {
    if (id == CLCBase::kEventItemTouch)
        RemoveChosen(static_cast<int>(reinterpret_cast<intptr_t>(userData)), true);
    return true;
}

bool vqSelectUserSearchPanel::OnSearchEditEvent(int id, void*, void*, void*) {
    auto* edit = dynamic_cast<CLCEdit*>(m_pField);
    if (!edit)
        return false;
    if (id == CLCEdit::kEventFocus) {
        m_pOwner->OnSearchFocus();
        return true;
    }
    if (id == CLCEdit::kEventBlur) {
        m_pOwner->OnSearchBlur();
        return true;
    }
    if (id != CLCEdit::kEventChanged)
        return false;
    // A null text counts as an empty search.
    m_pOwner->ShowSearch(edit->GetText() ? edit->GetText() : "");
    return true;
}

// Take a magnifier at x 10, avatars 30 wide, a gap of 6 and three users: the strip is 102 long and
// the field would start at 10 + 102 + 10 = 122. If its first place was 200, it moves to 122. If
// that was 100, the strip is cut to end at 90: the avatars fall at -12, 24 and 60, and the first,
// being left of 10, is hidden. So the latest choices stay in view.
void vqSelectUserSearchPanel::BuildDecorations() {
    const float start = m_pMagnifier->getPositionX();
    const float third = m_fAvatarWidth / 3;
    const size_t count = m_chosen.size();
    m_pMagnifier->setVisible(count == 0);
    float fieldX = start + m_pMagnifier->getContentSize().width + m_pMagnifier->getContentSize().width / 3;
    if (count > 0) {
        const float natural =
            static_cast<float>(count) * m_fAvatarWidth + static_cast<float>(count - 1) * m_fGap;
        // A strip that would push the field past its first place is cut short before the field instead.
        const bool cut = m_fFieldX <= start + natural + third;
        const float stripEnd = cut ? m_fFieldX - third : start + natural;
        fieldX = cut ? m_fFieldX : start + natural + third;
        for (size_t i = 0; i < count; ++i) {
            const float x = stripEnd - static_cast<float>(count - i) * m_fAvatarWidth -
                            static_cast<float>(count - 1 - i) * m_fGap;
            m_avatars[i]->setPositionX(cut ? x : start + static_cast<float>(i) * (m_fAvatarWidth + m_fGap));
            m_avatars[i]->setVisible(!cut || x >= start);
        }
    }
    m_pField->setPositionX(fieldX);
    // The right edge stays where the layout had it; only the left edge moves, and the width never
    // goes below 0.
    m_pField->setContentSize(
        CCSize(std::max(0.0f, m_fFieldRight - fieldX), m_pField->getContentSize().height));
    m_pOwner->UpdateConfirmTitle();
}
