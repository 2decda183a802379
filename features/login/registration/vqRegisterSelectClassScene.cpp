/*
 * Shows the classes an owner screen holds as a list of rows and hands the confirmed one back by
 * index. The rows are filled on the first enter from the owner's class list; a tap remembers the
 * row's position and opens a question, and the answer OK passes that position to the owner and
 * pops the list. Row position and class index are used as the same number, so rows and classes
 * have to stay in the same order while the list is open.
 */
#include "features/login/registration/vqRegisterSelectClassScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/login/registration/vqRegisterJoinClassByPhoneScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

CLCText* TextOf(CLCBase* owner, const char* name) {
    return dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr);
}

}  // namespace

vqRegisterSelectClassScene::vqRegisterSelectClassScene(CEasyScene* screen, vqClassChoiceOwner* owner)
    : m_pScreen(screen), m_pOwner(owner) {
    // The owner pointer is a second view of this same screen, so this one reference keeps both
    // pointers valid until the destructor releases it.
    m_pScreen->retain();
}

CCScene* vqRegisterSelectClassScene::scene(vqRegisterJoinClassByPhoneScene* phoneScreen) {
    return phoneScreen ? Wrap(new vqRegisterSelectClassScene(phoneScreen, phoneScreen)) : nullptr;
}

// Takes over the reference from new: a failed set-up gives it back and returns null, otherwise
// autorelease hands it to the pool and the side scene has to hold the list from there.
CCScene* vqRegisterSelectClassScene::Wrap(vqRegisterSelectClassScene* list) {
    if (!list->initScreen()) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return vqSideScene::Wrap(list);
}

vqRegisterSelectClassScene::~vqRegisterSelectClassScene() {
    // A set-up that failed half way may have taken out one template and not the other, so the two
    // are tested separately.
    for (CLCBase* kept : {m_pRowTemplate, m_pFooterTemplate}) {
        if (kept)
            kept->release();
    }
    m_pScreen->release();
}

bool vqRegisterSelectClassScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_14"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    // Taken out before the check, so the list starts without its sample rows and AddRow clones
    // from the template.
    m_pRowTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_1") : nullptr);
    m_pFooterTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_13") : nullptr);
    if (!m_pList || !back || !m_pRowTemplate || !m_pFooterTemplate) {
        CCLog("joining a class: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqRegisterSelectClassScene::OnBackButton), nullptr);
    return true;
}

void vqRegisterSelectClassScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The scene enters again when a screen above it is popped; filling again would double the
    // rows.
    if (!first)
        return;
    for (const vqRegisterClassItem& item : m_pOwner->GetClassList())
        AddRow(item);
    AddFooter(m_pList);
    m_pList->Relayout(0);
    if (m_pList->listView)
        m_pList->listView->ScrollToBeginning(false);
}

void vqRegisterSelectClassScene::AddRow(const vqRegisterClassItem& item) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return;
    row->setVisible(true);
    if (CLCText* school = TextOf(row, "Label_12"))
        school->SetNickName(item.schoolZoneId, true, "%s");
    if (CLCText* name = TextOf(row, "Label_13"))
        name->SetText(item.name.c_str());
    m_rows.push_back(row);
    m_pList->AddTouchNode(row, this, touchnode_selector(vqRegisterSelectClassScene::OnRowTouched), false);
    m_pList->AddItem(row, -1);
}

CLCBase* vqRegisterSelectClassScene::CloneFooter() const {
    CLCBase* footer = CLCBase::Clone(m_pFooterTemplate);
    if (footer)
        footer->setVisible(true);
    return footer;
}

void vqRegisterSelectClassScene::OnRowTouched(CCNode* node, int phase) {
    const auto found = std::find(m_rows.begin(), m_rows.end(), node);
    const std::vector<vqRegisterClassItem>& classes = m_pOwner->GetClassList();
    if (phase != kTouchNodeTapped || found == m_rows.end())
        return;
    // The index is kept in a member because the answer comes later, in OnClassAnswered, where no
    // row is passed.
    m_nAsking = static_cast<size_t>(found - m_rows.begin());
    if (m_nAsking >= classes.size())
        return;
    std::string text;
    FormatMsgString(&text, "@msg_reg_is_join_class", classes[m_nAsking].name.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), "@msg_confirm_message_Title", kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(vqRegisterSelectClassScene::OnClassAnswered));
}

void vqRegisterSelectClassScene::OnClassAnswered(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    // The choice goes in before the pop, because the owner acts on it when it shows again.
    m_pOwner->SetChosenClass(m_nAsking);
    vqSideScene::Pop(this);
}

bool vqRegisterSelectClassScene::OnBackButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

void vqRegisterSelectClassScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
