#include "features/rewards/pickers/vqSelectGroupScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kHiddenForms[] = {210, 310};

}  // namespace

vqSelectGroupScene::vqSelectGroupScene() = default;

vqSelectGroupScene::~vqSelectGroupScene() {
    if (m_pRow)
        m_pRow->release();
    if (m_pPicker)
        m_pPicker->release();
}

CCScene* vqSelectGroupScene::sceneFor(vqSelectUserScene* picker) {
    vqSelectGroupScene* groups = picker ? create() : nullptr;
    if (groups == nullptr)
        return nullptr;
    picker->retain();
    groups->m_pPicker = picker;
    return SceneHolding(groups);
}

bool vqSelectGroupScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* space = root->FindByName("panel_space");
    auto* back = dynamic_cast<CLCButton*>(FindControl("return"));
    m_pRow = space ? CLCBase::TakeTemplate(space, "button_friend") : nullptr;
    if (!space || !back || !m_pRow)
        return false;
    back->event.SetHandler(this, event_selector(vqSelectGroupScene::OnReturn), nullptr);
    return true;
}

void vqSelectGroupScene::onEnter() {
    if (!m_bEntered) {
        m_bEntered = true;
        auto* root = static_cast<CLCBase*>(rootControl);
        CLCBase* space = root->FindByName("panel_space");
        auto* list = CLCListView::create();
        if (list && list->InitList(1, 0, "panel_space", space->getPosition(), space->getContentSize()) &&
            list->listView) {
            list->setAnchorPoint(space->getAnchorPoint());
            root->addChild(list, space->getZOrder());
            list->event.SetHandler(this, event_selector(vqSelectGroupScene::OnListEvent), nullptr);
            space->setVisible(false);
            m_pList = list;
        }
        FillList(true);
    }
    CEasyScene::onEnter();
}

CListView* vqSelectGroupScene::list() const {
    return m_pList ? m_pList->listView : nullptr;
}

bool vqSelectGroupScene::Offered(const CGroupInfo* zone) {
    if (zone == nullptr)
        return false;
    for (int form : kHiddenForms)
        if (zone->m_nModeForm == form)
            return false;
    return true;
}

void vqSelectGroupScene::FillList(bool reset) {
    if (m_pList == nullptr)
        return;
    CListView* view = m_pList->listView;
    if (reset) {
        view->RemoveAllCells();
        m_nNext = 0;
    }
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    int made = 0;
    for (; m_nNext < zones.size() && made < kRowsPerCall; ++m_nNext) {
        CGroupInfo* zone = zones[m_nNext];
        if (!Offered(zone))
            continue;
        CLCBase* row = CLCBase::Clone(m_pRow);
        if (row == nullptr)
            continue;
        row->setVisible(true);
        if (auto* picture = FindChildAs<CLCImage>(row, "_groupImage"))
            picture->SetUserLogo(zone->m_nZoneId, true);
        const std::string name = GetNameServices().GetDisplayName(zone->m_nZoneId, true, true, nullptr);
        std::string text = name;
        if (zone->LoadMembersFromCache()) {
            text.clear();
            FormatRscString(&text, "@selectgroup_name", name.c_str(), static_cast<int>(zone->Members().size()));
        }
        if (auto* label = FindChildAs<CLCText>(row, "_groupName"))
            label->SetText(text.c_str());
        row->setTag(zone->m_nZoneId);
        view->AddNode(row);
        ++made;
    }
    bool more = false;
    for (size_t i = m_nNext; i < zones.size() && !more; ++i)
        more = Offered(zones[i]);
    view->EnableShowNext(more);
    view->Relayout(0);
}

bool vqSelectGroupScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        FillList(false);
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row == nullptr || row->getTag() <= 0)
        return true;
    m_nPending = row->getTag();
    const std::string name = GetNameServices().GetDisplayName(m_nPending, true, true, nullptr);
    GetDialogServices().ShowMsgBox(name.c_str(), "@relay_title", kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqSelectGroupScene::OnConfirm));
    return true;
}

void vqSelectGroupScene::OnConfirm(int, int buttonId, void*, void*) {
    const int zone = m_nPending;
    m_nPending = 0;
    if (buttonId != vqAnswers::kOk || zone == 0)
        return;
    vqSelectUserParam* param = m_pPicker ? m_pPicker->param() : nullptr;
    if (param == nullptr || param->groupIds == nullptr) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    m_pPicker->ConfirmGroup(zone);
}

bool vqSelectGroupScene::OnReturn(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

void vqSelectGroupScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}
