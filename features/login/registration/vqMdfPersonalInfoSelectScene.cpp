#include "features/login/registration/vqMdfPersonalInfoSelectScene.h"

#include "base/vqClock.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr const char* kNoneText = "@btntxt_common_none";
constexpr const char* kYearSuffix = "@reg_join_party_year";
constexpr const char* kSubjectBox = "CheckBox_13";
constexpr const char* kDictBox = "CheckBox_13_0";
constexpr int kYearPopupZOrder = 200;
constexpr int kYearControlPriority = -110;
constexpr int kYearPopupPriority = -100;
constexpr int kYearDigits = 4;

struct Stage {
    int stage;
    const char* title;
};
constexpr Stage kStages[] = {
    {2, "@btntxt_common_primary"}, {4, "@btntxt_common_junior"}, {16, "@btntxt_common_senior"}};

CLCText* TextOf(CLCBase* owner, const char* name) {
    return dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr);
}

CLCCheckButton* BoxOf(CLCBase* row, const char* name) {
    return dynamic_cast<CLCCheckButton*>(row ? row->FindByName(name) : nullptr);
}

int ThisYear() {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local {};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// The row's check boxes only show the choice: a tap anywhere on the row makes it.
class BoxesWithoutTouches {
public:
    BoxesWithoutTouches() {
        for (const char* box : {kSubjectBox, kDictBox})
            SetGlobalParam((std::string(box) + "_Widget_DisableTouch").c_str(), GlobalParamInt(1));
    }
    ~BoxesWithoutTouches() {
        for (const char* box : {kSubjectBox, kDictBox})
            RemoveGlobalParam((std::string(box) + "_Widget_DisableTouch").c_str());
    }
};

}  // namespace

vqMdfPersonalInfoSelectScene::vqMdfPersonalInfoSelectScene(std::string title, CLCText* target, int kind)
    : m_strTitle(std::move(title)), m_pTarget(target), m_nKind(kind) {
    m_pTarget->retain();
}

CCScene* vqMdfPersonalInfoSelectScene::scene(const std::string& title, CLCText* target, int kind,
                                             const std::vector<vqDictItem>* items, CLCText* partyText) {
    if (!target)
        return nullptr;
    auto* screen = new vqMdfPersonalInfoSelectScene(title, target, kind);
    screen->m_pItems = items;
    if (kind == kPoliticalState && partyText) {
        screen->m_pPartyText = partyText;
        partyText->retain();
    }
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

CCScene* vqMdfPersonalInfoSelectScene::scene(const std::string& title, CLCText* target,
                                             vqSubjectChoiceOwner* owner) {
    if (!target)
        return nullptr;
    auto* screen = new vqMdfPersonalInfoSelectScene(title, target, kSubjects);
    screen->m_pSubjects = owner;
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqMdfPersonalInfoSelectScene::~vqMdfPersonalInfoSelectScene() {
    CloseYearPopup();
    for (CCObject* kept : std::initializer_list<CCObject*>{m_pHeaderTemplate, m_pSubjectTemplate,
                                                           m_pDictTemplate, m_pPartyText}) {
        if (kept)
            kept->release();
    }
    m_pTarget->release();
}

bool vqMdfPersonalInfoSelectScene::initScreen() {
    bool loaded = false;
    if (CEasyScene::init()) {
        BoxesWithoutTouches boxes;
        loaded = LoadLayoutAsControls(kLayout);
    }
    if (!loaded)
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* confirm = CLCBase::AsControl(FindControl("Button_25"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_22"));
    m_pHeaderTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_53_0_1") : nullptr);
    m_pSubjectTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_53") : nullptr);
    m_pDictTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("Panel_53_0") : nullptr);
    if (!back || !confirm || !m_pList || !m_pHeaderTemplate || !m_pSubjectTemplate || !m_pDictTemplate ||
        !dynamic_cast<CLCText*>(FindControl("Label_6_0"))) {
        CCLog("personal information: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqMdfPersonalInfoSelectScene::OnLeave), nullptr);
    confirm->event.SetHandler(this, event_selector(vqMdfPersonalInfoSelectScene::OnConfirm), nullptr);
    return true;
}

void vqMdfPersonalInfoSelectScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    dynamic_cast<CLCText*>(FindControl("Label_6_0"))->SetText(m_strTitle.c_str());
    if (m_nKind == kSubjects && m_pSubjects)
        AddSubjectRows();
    else if (m_nKind != kSubjects && m_pItems)
        AddDictRows();
    m_pList->Relayout(0);
}

// Each stage's header heads its subjects, which follow by value.
void vqMdfPersonalInfoSelectScene::AddSubjectRows() {
    std::vector<std::pair<CLCBase*, const vqSubjectItem*>> built;
    for (const Stage& stage : kStages) {
        CLCBase* header = CLCBase::Clone(m_pHeaderTemplate);
        if (!header)
            continue;
        header->layoutOrder = stage.stage;
        header->layoutSubOrder = 0;
        if (CLCText* title = TextOf(header, "Label_35"))
            title->SetText(GetRscString(stage.title, ""));
        built.emplace_back(header, nullptr);
    }
    const std::vector<const vqSubjectItem*>& chosen = m_pSubjects->GetSelectedSubjects();
    for (const vqSubjectItem& item : m_pSubjects->GetSubjectList()) {
        CLCBase* row = CLCBase::Clone(m_pSubjectTemplate);
        if (!row)
            continue;
        row->layoutOrder = item.stage;
        row->layoutSubOrder = item.value;
        if (CLCText* name = TextOf(row, "Label_54"))
            name->SetText(item.name.c_str());
        if (CLCCheckButton* box = BoxOf(row, kSubjectBox))
            box->SetChecked(std::find(chosen.begin(), chosen.end(), &item) != chosen.end());
        if (CLCBase* separator = row->FindByName("Panel_36_0_0_0"))
            separator->setVisible(!item.lastInStage);
        built.emplace_back(row, &item);
    }
    std::stable_sort(built.begin(), built.end(), [](const auto& a, const auto& b) {
        return a.first->layoutOrder != b.first->layoutOrder
                   ? a.first->layoutOrder < b.first->layoutOrder
                   : a.first->layoutSubOrder < b.first->layoutSubOrder;
    });
    for (const auto& [row, item] : built) {
        row->setVisible(true);
        m_rows.push_back(row);
        m_rowSubjects.push_back(item);
        if (item)
            m_pList->AddTouchNode(row, this, touchnode_selector(vqMdfPersonalInfoSelectScene::OnRowTouched),
                                  false);
        m_pList->AddItem(row, -1);
    }
}

void vqMdfPersonalInfoSelectScene::AddDictRows() {
    for (const vqDictItem& item : *m_pItems) {
        CLCBase* row = CLCBase::Clone(m_pDictTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        row->layoutOrder = item.value;
        if (CLCText* name = TextOf(row, "Label_54"))
            name->SetText(item.name.c_str());
        if (CLCCheckButton* box = BoxOf(row, kDictBox))
            box->SetChecked(item.value == m_pTarget->layoutOrder);
        m_rows.push_back(row);
        m_rowSubjects.push_back(nullptr);
        m_pList->AddTouchNode(row, this, touchnode_selector(vqMdfPersonalInfoSelectScene::OnRowTouched),
                              false);
        m_pList->AddItem(row, -1);
    }
}

void vqMdfPersonalInfoSelectScene::OnRowTouched(CCNode* node, int phase) {
    const auto found = std::find(m_rows.begin(), m_rows.end(), node);
    if (phase != kTouchNodeTapped || found == m_rows.end())
        return;
    const size_t row = static_cast<size_t>(found - m_rows.begin());
    if (m_nKind == kSubjects) {
        if (CLCCheckButton* box = BoxOf(m_rows[row], kSubjectBox))
            box->SetChecked(!box->checked);
        return;
    }
    ChooseOnly(row);
    if (m_nKind != kPoliticalState || !m_pPartyText)
        return;
    // Someone outside every party has no joining year.
    CLCText* name = TextOf(m_rows[row], "Label_54");
    const std::string chosen = name ? name->text : "";
    if (chosen == GetRscString("@reg_non_party", "") || chosen == GetRscString("@reg_masses", ""))
        m_pPartyText->SetText("");
    else
        AskPartyYear();
}

void vqMdfPersonalInfoSelectScene::ChooseOnly(size_t chosen) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (CLCCheckButton* box = BoxOf(m_rows[i], kDictBox))
            box->SetChecked(i == chosen);
    }
}

void vqMdfPersonalInfoSelectScene::AskPartyYear() {
    CloseYearPopup();
    CLCBase* popup = CLCBase::AsControl(LoadLayoutControlTree(kYearLayout));
    auto* year = dynamic_cast<CLCEdit*>(popup ? popup->FindByName("TextField_14") : nullptr);
    CLCBase* confirm = popup ? popup->FindByName("Button_16") : nullptr;
    if (!year || !confirm) {
        CCLog("personal information: %s lacks its widgets", kYearLayout);
        return;
    }
    m_pYearPopup = popup;
    m_pYearPopup->retain();
    addChild(m_pYearPopup, kYearPopupZOrder);
    m_pYearPopup->EnsureTouchPriority(kYearPopupPriority);
    m_pYearPopup->AddTouchNode(m_pYearPopup, this,
                               touchnode_selector(vqMdfPersonalInfoSelectScene::OnYearPopupTouched), false);
    year->SetTouchPriority(kYearControlPriority);
    year->SetMaxLength(kYearDigits);
    const std::string shown = m_pPartyText->text;
    if (!shown.empty())
        year->SetText(shown.substr(0, shown.find(GetRscString(kYearSuffix, ""))).c_str());
    confirm->EnsureTouchPriority(kYearControlPriority);
    confirm->event.SetHandler(this, event_selector(vqMdfPersonalInfoSelectScene::OnYearConfirmed), nullptr);
}

bool vqMdfPersonalInfoSelectScene::IsPartyYear(const std::string& typed, int thisYear) {
    const int year = std::atoi(typed.c_str());
    return year > kEarliestPartyYear && year <= thisYear;
}

bool vqMdfPersonalInfoSelectScene::OnYearConfirmed(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked || !m_pYearPopup)
        return true;
    auto* year = dynamic_cast<CLCEdit*>(m_pYearPopup->FindByName("TextField_14"));
    const std::string typed = year && year->GetText() ? year->GetText() : "";
    if (!IsPartyYear(typed, ThisYear())) {
        GetDialogServices().ShowMsgBox("@msg_reg_input_erro", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    m_pPartyText->SetText((typed + GetRscString(kYearSuffix, "")).c_str());
    CloseYearPopup();
    return true;
}

void vqMdfPersonalInfoSelectScene::OnYearPopupTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        CloseYearPopup();
}

void vqMdfPersonalInfoSelectScene::CloseYearPopup() {
    if (!m_pYearPopup)
        return;
    m_pYearPopup->removeFromParent();
    m_pYearPopup->release();
    m_pYearPopup = nullptr;
}

bool vqMdfPersonalInfoSelectScene::OnConfirm(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    if (m_nKind == kSubjects) {
        std::vector<const vqSubjectItem*> chosen;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            CLCCheckButton* box = m_rowSubjects[i] ? BoxOf(m_rows[i], kSubjectBox) : nullptr;
            if (box && box->checked)
                chosen.push_back(m_rowSubjects[i]);
        }
        if (m_pSubjects)
            m_pSubjects->SetSelectedSubjects(std::move(chosen));
    } else {
        auto checked = std::find_if(m_rows.begin(), m_rows.end(), [](CLCBase* row) {
            CLCCheckButton* box = BoxOf(row, kDictBox);
            return box && box->checked;
        });
        CLCText* name = checked == m_rows.end() ? nullptr : TextOf(*checked, "Label_54");
        m_pTarget->SetText(name ? name->text.c_str() : GetRscString(kNoneText, ""));
        m_pTarget->layoutOrder = checked == m_rows.end() ? 0 : (*checked)->layoutOrder;
        m_pTarget->layoutSubOrder = 0;
    }
    vqSideScene::Pop(this);
    return true;
}

bool vqMdfPersonalInfoSelectScene::OnLeave(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

void vqMdfPersonalInfoSelectScene::OnBackClicked(CCObject*, int) {
    if (m_pYearPopup)
        CloseYearPopup();
    else
        vqSideScene::Pop(this);
}
