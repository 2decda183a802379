#include "features/login/teacher/CSelectionClassScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/ScrollView.h"
#include "engine/core/ui/TextField.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/vqTextEntry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kGradesPath = "/rest/zone/getGradeBySchId.ashx";
constexpr const char* kClassesPath = "/rest/zone/getClsZoneInfByGrade.ashx";
constexpr const char* kCreatePath = "/rest/zone/createClsZone.ashx";
constexpr const char* kJoinPath = "/rest/clsinvitation/uinfo2codejoin.ashx";
constexpr const char* kScroll = "ScrollView_15";
constexpr int kNoClassesResult = 101;
constexpr int kJoinedResult = 1;
constexpr int kPopupZ = 100;
constexpr float kRowGap = 35;
constexpr float kColumnGap = 20;
constexpr float kLeft = 22;
constexpr float kTopGap = 120;
constexpr float kHeadingSpace = 100;
// A touch that moves no further than this stays a tap on what it started on.
constexpr float kTapSlop = 12;
const ccColor3B kTitle = {0, 167, 144};
const ccColor3B kChosenTitle = {255, 255, 255};

ui::Widget* Child(ui::Widget* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

template <typename T>
T* ChildAs(ui::Widget* parent, const char* name) {
    return dynamic_cast<T*>(Child(parent, name));
}

// The objects of the reply's "data" array; other elements are skipped.
std::vector<vqJson*> Elements(vqJson* reply) {
    std::vector<vqJson*> found;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; data && i < data->size(); ++i) {
        vqJsonNode* node = (*data)[i];
        if (node && node->kind == vqJsonNode::kObject && node->getObject())
            found.push_back(node->getObject());
    }
    return found;
}

void ShowFailure(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

}  // namespace

CCScene* CSelectionClassScene::scene() {
    CSelectionClassScene* screen = create();
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

void CSelectionClassScene::Open(const CTeacherInviteInfo* invite) {
    OpenStep<CSelectionClassScene>(invite);
}

CSelectionClassScene::~CSelectionClassScene() {
    for (CCObject* kept : {static_cast<CCObject*>(m_pGradeTemplate), static_cast<CCObject*>(m_pClassTemplate),
                           static_cast<CCObject*>(m_pPopupName)}) {
        if (kept)
            kept->release();
    }
}

bool CSelectionClassScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    m_pScroll = GetWidget(nullptr, kScroll);
    m_pTitlePanel = Child(m_pScroll, "Panel_Title_Message");
    m_pGradePanel = Child(m_pScroll, "Panel_98_0");
    m_pClassPanel = Child(m_pScroll, "Panel_98");
    m_pGradeTemplate = ChildAs<ui::Button>(m_pGradePanel, "Button_Grade");
    m_pClassTemplate = ChildAs<ui::Button>(m_pClassPanel, "Button_Class");
    m_pAddClass = ChildAs<ui::Button>(m_pClassPanel, "Button_Class_Add");
    if (!m_pTitlePanel || !m_pGradeTemplate || !m_pClassTemplate || !m_pAddClass ||
        !Child(m_pGradePanel, "Panel_50") || !Child(m_pClassPanel, "Panel_49") ||
        !GetWidget(nullptr, "Button_complete") || !GetWidget("top", "return2")) {
        CCLog("teacher registration: %s lacks its widgets", kLayout);
        return false;
    }
    for (ui::Button* templ : {m_pGradeTemplate, m_pClassTemplate}) {
        templ->retain();
        templ->removeFromParent();
    }
    m_pAddClass->addTouchEventListener(this, toucheventselector(CSelectionClassScene::OnAddClassClicked));
    m_pScroll->setTouchEnabled(true);
    m_pScroll->addTouchEventListener(this, toucheventselector(CSelectionClassScene::OnScrollTouch));
    SetTouchHandler(nullptr, "Button_complete", toucheventselector(CSelectionClassScene::OnCompleteClicked));
    SetTouchHandler("top", "return2", toucheventselector(CSelectionClassScene::OnReturnClicked));
    BuildGradeButtons();
    BuildClassButtons();
    return true;
}

bool CSelectionClassScene::Post(const char* path, vqHttpParams* form, SEL_HttpResponse callback) {
    CVQHttpClient* client = GetRunningApiClient();
    if (!client || !client->PostForm(path, this, callback, nullptr, true, form))
        return false;
    vqTeacherRoad::ShowWaiting();
    return true;
}

void CSelectionClassScene::RequestGrades() {
    vqHttpParams form;
    form.addInt("szid", m_invite.school);
    Post(kGradesPath, &form, httpresponse_selector(CSelectionClassScene::OnGradesReply));
}

void CSelectionClassScene::OnGradesReply(int status, vqHttpResponse* response, void*) {
    m_grades.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    for (vqJson* item : Elements(reply))
        m_grades.push_back(
            {item->getInt("grade_id", 0), item->getInt("stages", 0), item->getString("grade_name", "")});
    BuildGradeButtons();
}

ui::Button* CSelectionClassScene::MakeButton(ui::Button* templ, ui::Widget* panel, const std::string& title,
                                             int index, ui::SEL_TouchEvent handler) {
    ui::Button* button = ui::Button::create();
    button->loadTextures(templ->getNormalFileName(), templ->getClickedFileName(),
                         templ->getDisabledFileName());
    button->setSize(templ->getSize());
    button->setAnchorPoint(templ->getAnchorPoint());
    button->setTitleFontName(templ->getTitleFontName());
    button->setTitleFontSize(templ->getTitleFontSize());
    button->setTitleColor(kTitle);
    button->setTitleText(title);
    button->setTag(index);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, handler);
    panel->addChild(button);
    return button;
}

float CSelectionClassScene::PlaceButtons(ui::Widget* panel, ui::Widget* heading,
                                         const std::vector<ui::Button*>& buttons, int slots) {
    const CCSize size = m_pGradeTemplate->getSize();
    const int rows = (slots + kPerRow - 1) / kPerRow;
    const float height = rows * (size.height + kRowGap) + kHeadingSpace;
    panel->setSize(CCSize(panel->getSize().width, height));
    heading->setPositionY(height - heading->getSize().height);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int column = static_cast<int>(i) % kPerRow;
        const int row = static_cast<int>(i) / kPerRow;
        buttons[i]->setPosition(
            CCPoint(static_cast<int>(column * (size.width + kColumnGap) + kLeft),
                    static_cast<int>(height - ((size.height + kRowGap) * row + kTopGap))));
    }
    return height;
}

void CSelectionClassScene::BuildGradeButtons() {
    for (ui::Button* button : m_gradeButtons)
        button->removeFromParent();
    m_gradeButtons.clear();
    for (size_t i = 0; i < m_grades.size(); ++i)
        m_gradeButtons.push_back(MakeButton(m_pGradeTemplate, m_pGradePanel, m_grades[i].name,
                                            static_cast<int>(i),
                                            toucheventselector(CSelectionClassScene::OnGradeClick)));
    PlaceButtons(m_pGradePanel, Child(m_pGradePanel, "Panel_50"), m_gradeButtons,
                 static_cast<int>(m_gradeButtons.size()));
    if (m_grades.empty()) {
        LayoutPanels();
        return;
    }
    m_nGradeId = m_grades[0].gradeId;
    Highlight(m_gradeButtons, m_gradeButtons[0]);
    RequestClasses();
}

void CSelectionClassScene::RequestClasses() {
    vqHttpParams form;
    form.addInt("szid", m_invite.school);
    form.addInt("gid", m_nGradeId);
    Post(kClassesPath, &form, httpresponse_selector(CSelectionClassScene::OnClassesReply));
}

// "result" 101 means the grade has no class yet: no message, only the button to add one.
void CSelectionClassScene::OnClassesReply(int status, vqHttpResponse* response, void*) {
    m_classes.clear();
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    const int result = reply ? NormalizeReplyResult(reply) : 0;
    if (reply && result == 0) {
        for (vqJson* item : Elements(reply))
            m_classes.push_back({item->getInt("zone_id", 0), item->getString("zone_name", "")});
    } else if (reply && result != kNoClassesResult) {
        const std::string message = reply->getString("msg", "");
        ShowFailure(!message.empty() && message[0] == '@' ? GetMsgString(message.c_str(), "") : message);
    }
    BuildClassButtons();
}

// The add button always takes the slot after the last class.
void CSelectionClassScene::BuildClassButtons() {
    for (ui::Button* button : m_classButtons)
        button->removeFromParent();
    m_classButtons.clear();
    for (size_t i = 0; i < m_classes.size(); ++i)
        m_classButtons.push_back(MakeButton(m_pClassTemplate, m_pClassPanel, m_classes[i].name,
                                            static_cast<int>(i),
                                            toucheventselector(CSelectionClassScene::OnClassClick)));
    std::vector<ui::Button*> slots = m_classButtons;
    slots.push_back(m_pAddClass);
    PlaceButtons(m_pClassPanel, Child(m_pClassPanel, "Panel_49"), slots, static_cast<int>(slots.size()));
    const auto chosen = std::find_if(m_classes.begin(), m_classes.end(),
                                     [&](const Class& item) { return item.zoneId == m_nClassId; });
    if (chosen != m_classes.end())
        Highlight(m_classButtons, m_classButtons[chosen - m_classes.begin()]);
    LayoutPanels();
}

// The panels hang from the view's top, moved up by the scrolled distance, which stays within what the panels
// are taller than the view.
void CSelectionClassScene::LayoutPanels() {
    auto* scroll = static_cast<ui::ScrollView*>(m_pScroll);
    const float view = scroll->getSize().height;
    const float panels =
        m_pGradePanel->getSize().height + m_pTitlePanel->getSize().height + m_pClassPanel->getSize().height;
    const float total = std::max(panels, view);
    scroll->setInnerContainerSize(CCSize(m_pGradePanel->getSize().width, total));
    m_fScrolled = std::clamp(m_fScrolled, 0.0f, total - view);
    float top = view + m_fScrolled - m_pTitlePanel->getSize().height;
    m_pTitlePanel->setPosition(CCPoint(0, top));
    top -= m_pGradePanel->getSize().height;
    m_pGradePanel->setPosition(CCPoint(0, top));
    top -= m_pClassPanel->getSize().height;
    m_pClassPanel->setPosition(CCPoint(0, top));
}

void CSelectionClassScene::OnScrollTouch(CCObject* sender, int type) {
    DragPanels(static_cast<ui::Widget*>(sender), type);
}

// The panels follow the finger from where it started once it has moved beyond a tap, whichever widget
// the touch began on.
bool CSelectionClassScene::DragPanels(ui::Widget* source, int type) {
    if (type == ui::TOUCH_EVENT_BEGAN) {
        m_fDragY = source->getTouchStartPos().y;
        m_bDragging = false;
    } else if (type == ui::TOUCH_EVENT_MOVED) {
        const float y = source->getTouchMovePos().y;
        m_bDragging = m_bDragging || std::abs(y - source->getTouchStartPos().y) > kTapSlop;
        if (m_bDragging) {
            m_fScrolled += y - m_fDragY;
            m_fDragY = y;
            LayoutPanels();
        }
    }
    return m_bDragging;
}

void CSelectionClassScene::Highlight(const std::vector<ui::Button*>& buttons, ui::Button* chosen) {
    for (ui::Button* button : buttons) {
        button->setBright(button != chosen);
        button->setTitleColor(button == chosen ? kChosenTitle : kTitle);
    }
    if (chosen && std::find(buttons.begin(), buttons.end(), chosen) == buttons.end()) {
        chosen->setBright(false);
        chosen->setTitleColor(kChosenTitle);
    }
}

void CSelectionClassScene::OnGradeClick(CCObject* sender, int type) {
    const size_t index = static_cast<size_t>(static_cast<ui::Button*>(sender)->getTag());
    if (DragPanels(static_cast<ui::Widget*>(sender), type) || type != ui::TOUCH_EVENT_ENDED ||
        index >= m_grades.size())
        return;
    Highlight(m_gradeButtons, static_cast<ui::Button*>(sender));
    m_nGradeId = m_grades[index].gradeId;
    RequestClasses();
}

void CSelectionClassScene::OnClassClick(CCObject* sender, int type) {
    const size_t index = static_cast<size_t>(static_cast<ui::Button*>(sender)->getTag());
    if (DragPanels(static_cast<ui::Widget*>(sender), type) || type != ui::TOUCH_EVENT_ENDED ||
        index >= m_classes.size())
        return;
    Highlight(m_classButtons, static_cast<ui::Button*>(sender));
    m_nClassId = m_classes[index].zoneId;
}

void CSelectionClassScene::OnAddClassClicked(CCObject* sender, int type) {
    if (!DragPanels(static_cast<ui::Widget*>(sender), type) && type == ui::TOUCH_EVENT_ENDED)
        ShowAddClassPopup();
}

void CSelectionClassScene::ShowAddClassPopup() {
    ui::Widget* popup = LoadLayoutWidget(kPopupLayout);
    ui::Widget* box = Child(popup, "Panel_box");
    auto* numbered = ChildAs<ui::CheckBox>(box, "CheckBox-check1");
    auto* custom = ChildAs<ui::CheckBox>(box, "CheckBox-check2");
    auto* field = ChildAs<ui::TextField>(box, "TextField_shuru_0");
    if (!numbered || !custom || !field || !ChildAs<ui::Label>(box, "Label_16")) {
        CCLog("teacher registration: %s lacks its widgets", kPopupLayout);
        return;
    }
    ClosePopup();
    m_pPopup = popup;
    m_pPopup->setTouchEnabled(true);
    layoutRoot->addChild(m_pPopup, kPopupZ);
    m_pPopupName = vqTextEntry::create(field);
    CC_SAFE_RETAIN(m_pPopupName);
    for (ui::CheckBox* mode : {numbered, custom})
        mode->addEventListenerCheckBox(this,
                                       checkboxselectedeventselector(CSelectionClassScene::OnNameModeToggle));
    const struct {
        const char* name;
        ui::SEL_TouchEvent handler;
        int value;
    } buttons[] = {{"Button_OK", toucheventselector(CSelectionClassScene::OnAddClassPopupButton), 1},
                   {"Button_Cancel", toucheventselector(CSelectionClassScene::OnAddClassPopupButton), 0},
                   {"Button-subtract", toucheventselector(CSelectionClassScene::OnClassNumberStep), 0},
                   {"Button-add", toucheventselector(CSelectionClassScene::OnClassNumberStep), 1}};
    for (const auto& wanted : buttons) {
        if (ui::Widget* button = Child(box, wanted.name)) {
            button->setTag(wanted.value);
            button->setTouchEnabled(true);
            button->addTouchEventListener(this, wanted.handler);
        }
    }
    auto* number = ChildAs<ui::Label>(box, "Label_16");
    if (!m_bPopupShownBefore) {
        m_bPopupShownBefore = true;
        m_bNumberedName = true;
        number->setText("1");
    } else if (m_bNumberedName) {
        number->setText(m_strLastName);
    } else if (m_pPopupName) {
        m_pPopupName->SetText(m_strLastName);
    }
    ShowNameMode(m_bNumberedName);
}

void CSelectionClassScene::ClosePopup() {
    if (m_pPopupName) {
        m_pPopupName->Blur();
        CC_SAFE_RELEASE_NULL(m_pPopupName);
    }
    if (m_pPopup)
        m_pPopup->removeFromParent();
    m_pPopup = nullptr;
}

void CSelectionClassScene::OnNameModeToggle(CCObject* sender, ui::CheckBoxEventType) {
    ShowNameMode(sender == Child(Child(m_pPopup, "Panel_box"), "CheckBox-check1"));
}

// Numbered: the steps count the class number and the name field takes no typing; custom: the reverse.
void CSelectionClassScene::ShowNameMode(bool numbered) {
    ui::Widget* box = Child(m_pPopup, "Panel_box");
    ChildAs<ui::CheckBox>(box, "CheckBox-check1")->setSelectedState(numbered);
    ChildAs<ui::CheckBox>(box, "CheckBox-check2")->setSelectedState(!numbered);
    for (const char* name : {"Button-subtract", "Button-add"}) {
        if (ui::Widget* step = Child(box, name)) {
            step->setBright(numbered);
            step->setTouchEnabled(numbered);
        }
    }
    auto* field = ChildAs<ui::TextField>(box, "TextField_shuru_0");
    field->setTouchEnabled(!numbered);
    if (numbered && m_pPopupName)
        m_pPopupName->Blur();
}

// The class number never goes below 1.
void CSelectionClassScene::OnClassNumberStep(CCObject* sender, int type) {
    auto* number = ChildAs<ui::Label>(Child(m_pPopup, "Panel_box"), "Label_16");
    if (type != ui::TOUCH_EVENT_ENDED || !number)
        return;
    const std::string text = number->getStringValue();
    int value =
        text.empty() ? 1 : std::atoi(text.c_str()) + (static_cast<ui::Widget*>(sender)->getTag() ? 1 : -1);
    value = std::clamp(value, 1, 999);
    number->setText(std::to_string(value));
}

void CSelectionClassScene::OnAddClassPopupButton(CCObject* sender, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || !m_pPopup)
        return;
    if (static_cast<ui::Widget*>(sender)->getTag() == 0) {
        ClosePopup();
        return;
    }
    ui::Widget* box = Child(m_pPopup, "Panel_box");
    m_bNumberedName = ChildAs<ui::CheckBox>(box, "CheckBox-check1")->getSelectedState();
    const std::string name = m_bNumberedName
                                 ? std::string(ChildAs<ui::Label>(box, "Label_16")->getStringValue())
                                 : (m_pPopupName ? m_pPopupName->GetText() : std::string());
    if (!m_bNumberedName && name.empty()) {
        vqTeacherRoad::ShowBox("@msg_reg_teacher_addclass_input");
        return;
    }
    m_strLastName = name;
    ClosePopup();
    CreateClass(name);
}

void CSelectionClassScene::CreateClass(const std::string& name) {
    if (name.empty())
        return;
    vqHttpParams form;
    form.addInt("szid", m_invite.school);
    form.addInt("gid", m_nGradeId);
    form.add("szname", name.c_str());
    Post(kCreatePath, &form, httpresponse_selector(CSelectionClassScene::OnCreateReply));
}

void CSelectionClassScene::OnCreateReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data && data->getInt("zone_id", 0) > 0) {
        m_classes.push_back({data->getInt("zone_id", 0), data->getString("zone_name", "")});
        m_nClassId = m_nCreatedClassId = m_classes.back().zoneId;
    }
    BuildClassButtons();
}

void CSelectionClassScene::OnCompleteClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OnComplete();
}

// A class this screen made already holds its maker: nothing to join.
void CSelectionClassScene::OnComplete() {
    if (m_nClassId == 0) {
        vqTeacherRoad::ShowBox("@msg_reg_teacher_addclass_select");
        return;
    }
    if (m_nClassId == m_nCreatedClassId) {
        vqTeacherRoad::Finish(&m_invite);
        return;
    }
    vqHttpParams form;
    form.add("action", "teajoincls");
    form.addInt("sch", m_invite.school);
    form.addInt("cls", m_nClassId);
    form.addInt("par", 0);
    Post(kJoinPath, &form, httpresponse_selector(CSelectionClassScene::OnJoinReply));
}

void CSelectionClassScene::OnJoinReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, kJoinedResult))
        vqTeacherRoad::Finish(&m_invite);
}

void CSelectionClassScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void CSelectionClassScene::OnBackClicked(CCObject*, int) {
    if (m_pPopup)
        ClosePopup();
    else
        vqSideScene::Pop(this);
}
