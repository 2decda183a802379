/*
 * Lets the user check up to three pupils in a sliding panel and hands the checked ones to a
 * callback. build makes one list row per pupil and wires the list and the two buttons; taps then
 * arrive as events and end in TapRow, TapSend or Hide. The choice lives in m_checked, which runs
 * parallel to m_pupils, and the check boxes only display it. The object is reused: Show clears the
 * previous choice, and Hide leaves the tree in place for the next time.
 */
#include "features/rewards/signin/vqSignInPupilChooser.h"

#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr float kSlideSeconds = 0.4f;
enum ButtonId { kCancel = 1, kSend };

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 2, 4, {255, 255, 255}, {0, 0, 0});
}

}  // namespace

// Returns an autoreleased object, so a caller that wants to show it later must retain it, as
// vqSignInScene does. m_checked gets the length of the pupils at once, because every later access
// uses a pupil's index.
vqSignInPupilChooser* vqSignInPupilChooser::create(CCNode* screen, const std::vector<int>& pupils, Send send) {
    auto* chooser = new vqSignInPupilChooser();
    chooser->m_pupils = pupils;
    chooser->m_checked.assign(pupils.size(), false);
    chooser->m_send = std::move(send);
    if (screen == nullptr || !chooser->build(screen)) {
        delete chooser;
        return nullptr;
    }
    chooser->autorelease();
    return chooser;
}

vqSignInPupilChooser::~vqSignInPupilChooser() {
    if (m_pTree) {
        m_pTree->removeFromParent();
        m_pTree->release();
    }
}

bool vqSignInPupilChooser::build(CCNode* screen) {
    m_pTree = CLCBase::AsControl(LoadLayoutControlTree(kLayout));
    m_pPanel = m_pTree ? m_pTree->FindByName("Panel_19") : nullptr;
    auto* list = m_pTree ? dynamic_cast<CLCListView*>(m_pTree->FindByName("ListView_22")) : nullptr;
    // The sample row is taken out of the list, so that it doesn't appear as a row itself, and is
    // cloned for each pupil below.
    CLCBase* rowTemplate = list ? CLCBase::TakeOut(list->FindByName("Panel_choose")) : nullptr;
    if (m_pPanel == nullptr || list == nullptr || list->listView == nullptr || rowTemplate == nullptr)
        return false;
    m_pTree->retain();
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqSignInPupilChooser::OnListEvent), nullptr);
    for (size_t i = 0; i < m_pupils.size(); ++i) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (row == nullptr)
            continue;
        row->setVisible(true);
        // The row carries the pupil's index, not the pupil's id; OnListEvent reads it back and
        // passes it to TapRow.
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
            name->SetNickName(m_pupils[i], false, "%s");
        if (auto* picture = FindChildAs<CLCImage>(row, "_userImage"))
            picture->SetUserLogo(m_pupils[i], false);
        if (auto* check = FindChildAs<CLCCheckButton>(row, "CheckBox_25")) {
            // The box takes no touches of its own. The whole row is the target, and the box
            // changes through setChecked, so the limit of three can't be passed by tapping the
            // box.
            check->manualCheck = true;
            check->setTouchEnabled(false);
        }
        m_rows.push_back(row);
        m_pList->AddNode(row);
    }
    rowTemplate->release();
    // One layout pass after all rows are in, not one per row.
    m_pList->Relayout(0);
    const std::pair<const char*, int> buttons[] = {{"Button_Cancel_0_0", kCancel}, {"Button_Send out_0_0", kSend}};
    // A button the layout lacks is passed over; build does not fail for it.
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(m_pTree->FindByName(name)))
            button->event.SetHandler(this, event_selector(vqSignInPupilChooser::OnButton),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    // Starts hidden; Show makes it visible.
    m_pTree->setVisible(false);
    screen->addChild(m_pTree, kZ);
    return true;
}

// Every change of the choice goes through here, so that the flag Chosen reads and the box the user
// sees stay alike. The index must be below the number of pupils.
void vqSignInPupilChooser::setChecked(size_t index, bool checked) {
    m_checked[index] = checked;
    if (index < m_rows.size())
        if (auto* check = FindChildAs<CLCCheckButton>(m_rows[index], "CheckBox_25"))
            check->SetChecked(checked);
}

void vqSignInPupilChooser::Show() {
    // Unchecking also resets the boxes, as the rows are kept from the last time.
    for (size_t i = 0; i < m_checked.size(); ++i)
        setChecked(i, false);
    const CCPoint home = m_pPanel->getPosition();
    m_pPanel->stopAllActions();
    m_pPanel->setPosition(CCPoint(home.x, home.y - m_pPanel->getContentSize().height));
    m_pPanel->runAction(CCMoveTo::create(kSlideSeconds, home));
    m_pTree->setVisible(true);
}

void vqSignInPupilChooser::Hide() {
    m_pTree->setVisible(false);
}

bool vqSignInPupilChooser::IsShown() const {
    return m_pTree->isVisible();
}

// The result follows the order of the pupils, not the order of the taps: checking the third and
// then the first gives the first, then the third.
std::vector<int> vqSignInPupilChooser::Chosen() const {
    std::vector<int> chosen;
    for (size_t i = 0; i < m_pupils.size(); ++i)
        if (m_checked[i])
            chosen.push_back(m_pupils[i]);
    return chosen;
}

// Taps while hidden or with an index outside the pupils do nothing.
void vqSignInPupilChooser::TapRow(int index) {
    if (!IsShown() || index < 0 || index >= static_cast<int>(m_pupils.size()))
        return;
    const auto at = static_cast<size_t>(index);
    // The limit applies only to checking one more. With three checked, a tap on a fourth row shows
    // the message, while a tap on one of the three unchecks it and leaves two.
    if (!m_checked[at] && Chosen().size() >= kMaxChosen) {
        Toast("@msg_sel_sign_more");
        return;
    }
    setChecked(at, !m_checked[at]);
}

// With nobody checked the panel stays open after the message, so the user can go on choosing.
void vqSignInPupilChooser::TapSend() {
    const std::vector<int> chosen = Chosen();
    if (chosen.empty()) {
        Toast("@msg_sel_sign_no");
        return;
    }
    // The panel is hidden before the callback runs; the pupils were copied out beforehand, so the
    // callback gets a list of its own.
    Hide();
    if (m_send)
        m_send(chosen);
}

bool vqSignInPupilChooser::OnListEvent(int id, void* p1, void*, void*) {
    // Other list events are reported as not handled.
    if (id != CListView::kRowTapped)
        return false;
    if (CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1)))
        TapRow(static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())));
    return true;
}

bool vqSignInPupilChooser::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The two buttons share this handler and differ by their user data; everything but kCancel
    // counts as send.
    if (reinterpret_cast<intptr_t>(userData) == kCancel)
        Hide();
    else
        TapSend();
    return true;
}
