/*
 * Keeps the picker's search bar in step with its selection: an added user gets an avatar in the
 * bar, and the search field gives way as the avatars take up room. The selection itself lives in
 * the picker. AddUser and RemoveUser change it there first, then the avatar row, the bar and the
 * OK title, and last the user's selected state. Typing and avatar taps arrive as widget events and
 * end in the picker or in RemoveUser. The other methods rely on the widgets that initPanel finds,
 * so it must succeed first.
 */
#include "features/rewards/pickers/vqSelectUserScene.h"

#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCHorImageList.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// Adding and removing must build the same string, since an avatar is removed by this reference;
// user 42 gives "userlogo:42".
std::string LogoOf(int userId) {
    char reference[40];
    std::snprintf(reference, sizeof reference, "userlogo:%d", userId);
    return reference;
}

}  // namespace

vqSelectUserScene::vqSelectUserSearchPanel* vqSelectUserScene::vqSelectUserSearchPanel::create(
    vqSelectUserScene* picker, CLCBase* barTemplate) {
    auto* panel = new vqSelectUserSearchPanel();
    if (!panel->initPanel(picker, barTemplate)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool vqSelectUserScene::vqSelectUserSearchPanel::initPanel(vqSelectUserScene* picker, CLCBase* barTemplate) {
    // The bar is used once: the template itself moves into the panel (a picture row does not copy).
    CLCBase* bar = barTemplate;
    // The bar must already be detached from its layout, because a node can have only one parent.
    if (picker == nullptr || bar == nullptr || bar->getParent() != nullptr)
        return false;
    m_pPicker = picker;
    setOpacity(0);
    setAnchorPoint(CCPointZero);
    setPosition(bar->getPosition());
    setContentSize(bar->getContentSize());
    bar->setVisible(true);
    bar->setPosition(CCPointZero);
    bar->setAnchorPoint(CCPointZero);
    addChild(bar);
    m_pIcon = bar->FindByName("searchimage");
    m_pAvatars = FindChildAs<CLCHorImageList>(bar, "_imageList");
    m_pSearch = FindChildAs<CLCEdit>(bar, "search");
    CLCBase* first = bar->FindByName("_userImage");
    CLCBase* second = bar->FindByName("_userImage_1");
    if (!m_pIcon || !m_pAvatars || !m_pSearch || !first || !second)
        return false;
    first->setVisible(false);
    second->setVisible(false);
    m_fAvatarWidth = first->getContentSize().width;
    // The free space between the two sample avatars: at x 20 and 90 with a width of 60 it is 90 -
    // 20 - 60 = 10.
    m_fGap = second->getPositionX() - first->getPositionX() - m_fAvatarWidth;
    // The field's layout position is the furthest right its left edge moves for avatars, and its
    // right edge stays fixed.
    m_fSearchX = m_pSearch->getPositionX();
    m_fSearchRight = m_fSearchX + m_pSearch->getContentSize().width;
    m_pAvatars->setVisible(false);
    if (m_fGap >= 0)
        m_pAvatars->gap = m_fGap;
    // A layout's picture row gets its cells only once built.
    m_pAvatars->lazyBuild = true;
    if (!m_pAvatars->Build() || m_pAvatars->GetListView() == nullptr)
        return false;
    m_pAvatars->event.SetHandler(this, event_selector(vqSelectUserSearchPanel::OnAvatarTouched), nullptr);
    m_pSearch->event.SetHandler(this, event_selector(vqSelectUserSearchPanel::OnSearchEdit), nullptr);
    // LayoutBar reads the picker's selection and the measures taken above, so it comes last.
    LayoutBar();
    return true;
}

bool vqSelectUserScene::vqSelectUserSearchPanel::OnSearchEdit(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventChanged) {
        const char* text = m_pSearch->GetText();
        m_pPicker->SetSearchText(text ? text : "");
    }
    return false;
}

bool vqSelectUserScene::vqSelectUserSearchPanel::OnAvatarTouched(int id, void*, void* p2, void*) {
    if (id != CLCBase::kEventImageTouch)
        return false;
    auto* node = static_cast<CCNode*>(p2);
    // The avatar carries its user id in the pointer value itself; a missing node counts as 0 and
    // removes nobody.
    const int userId = node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : 0;
    if (userId > 0)
        RemoveUser(userId, true);
    return true;
}

// A user already selected gets no second avatar, but the selected state is still set. With layout
// false the bar and the OK title stay as they are, so a caller adding many users refreshes both
// once at the end.
void vqSelectUserScene::vqSelectUserSearchPanel::AddUser(int userId, bool layout) {
    std::vector<int>& selection = m_pPicker->m_selection;
    if (std::find(selection.begin(), selection.end(), userId) == selection.end()) {
        m_pPicker->addToSelection(userId);
        const int size = std::max(1, static_cast<int>(m_fAvatarWidth));
        m_pAvatars->AddImage(LogoOf(userId).c_str(), size, size, reinterpret_cast<void*>(static_cast<intptr_t>(userId)),
                             true, layout);
        if (layout) {
            LayoutBar();
            m_pPicker->UpdateOkTitle();
        }
    }
    m_pPicker->SetItemSelected(userId, true);
}

void vqSelectUserScene::vqSelectUserSearchPanel::RemoveUser(int userId, bool layout) {
    if (m_pPicker->removeFromSelection(userId))
        m_pAvatars->RemoveImage(LogoOf(userId).c_str(), layout);
    if (layout) {
        LayoutBar();
        m_pPicker->UpdateOkTitle();
    }
    m_pPicker->SetItemSelected(userId, false);
}

void vqSelectUserScene::vqSelectUserSearchPanel::ClearSearch() {
    m_pSearch->SetText("");
    // Set directly as well, so the picker's search does not depend on the field reporting the
    // change.
    m_pPicker->SetSearchText("");
}

void vqSelectUserScene::vqSelectUserSearchPanel::LayoutBar() {
    const float height = m_pSearch->getContentSize().height;
    const size_t count = m_pPicker->m_selection.size();
    if (count == 0) {
        m_pIcon->setVisible(true);
        m_pAvatars->setVisible(false);
        // A third of the icon's width is left free after it: an icon at x 20, 30 wide, puts the
        // field at 60.
        const float left = m_pIcon->getPositionX() + m_pIcon->getContentSize().width * 4 / 3;
        m_pSearch->setPositionX(left);
        m_pSearch->setContentSize(CCSize(std::max(0.0f, m_fSearchRight - left), height));
        return;
    }
    m_pIcon->setVisible(false);
    m_pAvatars->setVisible(true);
    const float n = static_cast<float>(count);
    // Three avatars of 60 with gaps of 10 take 2 * 10 + 3 * 60 = 200; in a row starting at 20 the
    // field could then begin at 20 + 200 + 20 = 240.
    float width = (n - 1) * m_fGap + n * m_fAvatarWidth;
    const float after = m_pAvatars->getPositionX() + width + m_fAvatarWidth / 3;
    // Once the avatars would reach the field's layout position, the field stops there and the row
    // is narrowed to end a third of an avatar before it.
    if (after >= m_fSearchX) {
        m_pSearch->setPositionX(m_fSearchX);
        m_pSearch->setContentSize(CCSize(m_fSearchRight - m_fSearchX, height));
        width = std::max(0.0f, m_fSearchX - m_fAvatarWidth / 3 - m_pAvatars->getPositionX());
    } else {
        m_pSearch->setPositionX(after);
        m_pSearch->setContentSize(CCSize(std::max(0.0f, m_fSearchRight - after), height));
    }
    m_pAvatars->setContentSize(CCSize(width, m_pAvatars->getContentSize().height));
    if (CListView* view = m_pAvatars->GetListView())
        view->setViewSize(CCSize(width, view->getViewSize().height));
}
