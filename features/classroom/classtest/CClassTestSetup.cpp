/*
 * Shows the classes whose keypads the connected receiver holds and lets the user open one, drop a
 * class that is not theirs or add one they teach. The screen keeps a controller reference from
 * init to its destructor, which puts the receiver back to normal use. The list is rebuilt from the
 * controller's mappings on every entry and after every save. Class rows and the picker both end in
 * OpenClassSetup, which either pushes the set-up of that class or offers to remove it.
 */
#include "features/classroom/classtest/CClassTestSetup.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/classtest/CClassKeypadSave.h"
#include "features/classroom/classtest/CClassTestSetupClass.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kMid{80, 80, 80};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBand{236, 236, 236};
constexpr ccColor3B kGap{245, 245, 245};
// Lower numbers get touches first in cocos2d. The OK button uses one less, -204, so it is served
// before the list it sits in.
constexpr int kPickerPriority = -203;

void ShowExclamation(const char* text, CCObject* target = nullptr, SEL_MsgBoxHandler handler = nullptr) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, target, handler);
}

}  // namespace

// Returns null when init fails. The half-built screen is then deleted directly, so the destructor
// has to cope with a missing controller.
CClassTestSetup* CClassTestSetup::create(CClassTestPlaces places) {
    auto* screen = new CClassTestSetup(std::move(places));
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Undoes what init and the screen did to shared state. The picker goes first because it holds a
// handler into this object, and the controller is released only after its last command.
CClassTestSetup::~CClassTestSetup() {
    ClosePicker();
    if (m_pController) {
        vqJson whiteList;
        whiteList.setString("cmd", "set-white-list");
        whiteList.setChildBool("params", "enable", true);
        m_pController->Execute(whiteList);
        m_pController->RequestMode(CCTControllerThread::kStopCollect);
        // The receiver goes back to the teaching tools' class.
        if (m_places.toolClassId)
            m_pController->SetCurrentClass(m_places.toolClassId());
        m_pController->release();
    }
    // Gives up the slot taken in RebuildList, so device messages no longer come to a destroyed
    // screen.
    CEventBridge::Get().ReleaseSlot(this);
    RemoveGlobalParam("class_tools_setting");
}

bool CClassTestSetup::init() {
    // Only the presence of the parameter counts, not its value. When it is there, leaving does not
    // clear "class_tools_setting" and the destructor does so instead.
    m_bBackDisabled = GetGlobalParam("disable_back_event") != nullptr;
    m_pController = CCTControllerThread::GetKeypadController(false);
    // Without a running receiver the base class is not even initialised and create returns null.
    // The rest of the screen can therefore use m_pController unchecked.
    if (!m_pController || !CCommonScene::init())
        return false;
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFontSize = static_cast<float>(StdFontSize(30));
    SetTitle(GetRscString("@btntxt_common_setup", ""));
    AddButtonBar();
    SetGlobalParam("class_tools_setting", GlobalParamInt(1));
    return m_pList != nullptr;
}

// The bar must exist before the list, which is laid out over it. The values kAdd and kBack given
// here are what OnBarTap reads back.
void CClassTestSetup::AddButtonBar() {
    m_pBar = MakeToolBar(mainSize.width, m_fScale, this, event_selector(CClassTestSetup::OnBarTap));
    m_pBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@ctr_s_add", m_fScale), kAdd);
    m_pBar->AddBackArrow(kBack, kGrey, m_fScale);
    m_pBar->Build();
    m_pList = AddBarOverList(*this, m_pBar, kBand, "class_test_setup");
}

// Also runs when a scene pushed on top is popped, so changes made in a class set-up show up on
// return.
void CClassTestSetup::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    CCommonScene::onEnter();
    RebuildList();
}

void CClassTestSetup::keyBackClicked() {
    OnLeave();
}

void CClassTestSetup::OnBackButton(CCObject*, int event) {
    OnBack(event);
}

void CClassTestSetup::OnLeave() {
    if (!m_bBackDisabled)
        RemoveGlobalParam("class_tools_setting");
    CCDirector::sharedDirector()->popScene();
}

// Only code 2 leaves the screen; other codes clear the parameter at most.
void CClassTestSetup::OnBack(int code) {
    if (!m_bBackDisabled)
        RemoveGlobalParam("class_tools_setting");
    if (code == 2)
        CCDirector::sharedDirector()->popScene();
}

bool CClassTestSetup::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // The tapped position arrives as a number inside the pointer p2 and is turned into the value
    // given to AddNode.
    switch (m_pBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)))) {
        case kAdd:
            PickClass();
            return true;
        case kBack:
            OnBack(2);
            return true;
        default:
            return false;
    }
}

// Discards all cells and builds them again: device name, a line saying whether any class is
// stored, then one row per class.
void CClassTestSetup::RebuildList() {
    if (!m_pList)
        return;
    m_pList->listView->RemoveAllCells();
    // The rows are plain pointers to cells that were just removed, so the two are always emptied
    // together.
    m_rows.clear();
    const float width = mainSize.width;
    auto* name = CLCText::create();
    std::string device;
    FormatRscString(&device, "@ctr_s_devname", m_pController->GetDeviceName().c_str());
    name->InitText(device.c_str(), m_fFontSize, 0, kDark, width);
    m_pList->AddItem(name, -1);
    m_pList->AddItem(MakeSpacer(width, 20 * m_fScale, kGap), -1);
    // A copy, so the loop does not depend on the controller's own list staying unchanged.
    const std::vector<CCTClassMapping> mappings = m_pController->CopyMappings();
    auto* state = CLCText::create();
    state->InitText(mappings.empty() ? "@ctr_s_empty" : "@ctr_s_notempty", m_fFontSize, 0, kMid, width);
    m_pList->AddItem(state, -1);
    const float gap = std::floor(4 * m_fScale);
    m_pList->AddItem(MakeSpacer(width, gap, kWhite), -1);
    for (const CCTClassMapping& mapping : mappings) {
        AddClassRow(mapping.GetClassId());
        m_pList->AddItem(MakeSpacer(width, gap, kWhite), -1);
    }
    m_pList->Relayout(0);
    // Taken at every rebuild, so device messages come here again if another screen held the slot
    // meanwhile.
    CEventBridge::Get().TakeSlot(this, event_selector(CClassTestSetup::OnDeviceMessage));
}

void CClassTestSetup::AddClassRow(int classId) {
    const CCTKeypadPlaces& places = m_pController->Places();
    CGroupInfo* zone = places.findZone ? places.findZone(classId) : nullptr;
    // A class that cannot be found is still listed by number, for example "#(G123)", so that the
    // user can open or remove it.
    std::string text = zone ? zone->GetDisplayName() : "#(G" + std::to_string(classId) + ")";
    if (!IsOwnClass(classId))
        text += GetRscString("@ctp_scan4", "");
    auto* row = CLCMultiNodeButton::create();
    row->layoutWidth = mainSize.width;
    row->designScale = m_fScale;
    CCLayer* face = CCLayer::create();
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, m_fFontSize);
    label->setColor(kDark);
    const float arrowScale = 0.7f * m_fScale;
    // No arrow is made at a scale of 0.1 or less, and loading the picture may fail too, hence the
    // test for null below.
    CCSprite* arrow = arrowScale > 0.1f ? CCSprite::create("images/ico/arrow.png") : nullptr;
    const float height = label->getContentSize().height * 1.5f;
    face->setContentSize(CCSize(mainSize.width * 0.9f, height));
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(0, height / 2));
    face->addChild(label);
    if (arrow) {
        arrow->setScale(arrowScale);
        arrow->setColor(kMid);
        // The position is the arrow's centre, so half its scaled width is taken off to end flush
        // with the face. With a face of 900, a picture 40 wide and scale 0.7, the centre lies at
        // 900 - 14 = 886.
        arrow->setPosition(
            ccp(face->getContentSize().width - arrow->getContentSize().width * arrowScale / 2, height / 2));
        face->addChild(arrow);
    }
    row->AddNode(face, classId);
    row->event.SetHandler(this, event_selector(CClassTestSetup::OnClassRowTap), nullptr);
    row->Build();
    m_pList->AddItem(row, -1);
    m_rows.push_back(row);
}

// Compares with the classes taught right now. Without taughtZones every class counts as someone
// else's.
bool CClassTestSetup::IsOwnClass(int classId) const {
    if (!m_places.taughtZones)
        return false;
    const std::vector<CGroupInfo*> zones = m_places.taughtZones();
    return std::any_of(zones.begin(), zones.end(),
                       [classId](CGroupInfo* z) { return z->m_nZoneId == classId; });
}

bool CClassTestSetup::OnClassRowTap(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !p1)
        return false;
    auto* row = static_cast<CLCMultiNodeButton*>(p1);
    OpenClassSetup(row->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))));
    return true;
}

void CClassTestSetup::OpenClassSetup(int classId) {
    // The set-up screen is created without a class id, so the controller must hold the class
    // beforehand. A foreign class becomes current as well, until another is opened or the
    // destructor restores the tools' class.
    m_pController->SetCurrentClass(classId);
    if (IsOwnClass(classId)) {
        if (CCScene* scene = HoldInScene(CClassTestSetupClass::create(m_places)))
            CCDirector::sharedDirector()->pushScene(scene);
        return;
    }
    // Remembered because the box answers later and its handler is not told which class was meant.
    m_nForeignClass = classId;
    GetDialogServices().ShowMsgBox("@ctr_notselfclass", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CClassTestSetup::OnForeignAnswer));
}

void CClassTestSetup::OnForeignAnswer(int, int buttonId, void*, void*) {
    // Any other button keeps the class, and if the controller had no mapping to remove there is
    // nothing to save.
    if (buttonId != 1000 || !m_pController->RemoveClassMapping(m_nForeignClass))
        return;
    SaveClassDevice();
}

void CClassTestSetup::SaveClassDevice() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kDark);
    // The answer may come after the screen was popped: it is held until then.
    retain();
    CClassKeypadSave::ClassDevice(*m_pController, [this](bool stored) {
        // The waiting box goes before a failure is shown, so the two do not overlap.
        GetDialogServices().HideWaitingBox();
        if (!stored)
            ShowExclamation("@ctr_s_savefail");
        // A screen that was popped or covered is not rebuilt; if it comes back, onEnter does that.
        if (isRunning())
            RebuildList();
        // Pairs with the retain above and may delete the screen, so it has to stay last.
        release();
    });
}

void CClassTestSetup::PickClass() {
    std::vector<CGroupInfo*> zones =
        m_places.taughtZones ? m_places.taughtZones() : std::vector<CGroupInfo*>();
    // Classes the receiver already holds are not offered. If the user teaches 5 and 7 and 5 is
    // stored, only 7 remains; with nothing left the user is told so and no picker opens.
    zones.erase(
        std::remove_if(zones.begin(), zones.end(),
                       [this](CGroupInfo* z) { return m_pController->FindClassMapping(z->m_nZoneId); }),
        zones.end());
    if (zones.empty())
        return ShowExclamation("@ctr_noclass");
    // An earlier picker has to go before its pointers are overwritten, or its reference would
    // never be released.
    ClosePicker();
    m_pRadio = CLCSwitchs::create();
    m_pRadio->InitSwitchs(true, mainSize.width);
    m_pRadio->caption = GetRscString("@ctr_s_selectclass", "");
    m_pRadio->textColor = kDark;
    m_pRadio->fontSize = m_fFontSize;
    for (CGroupInfo* zone : zones)
        m_pRadio->AddItem(zone->GetDisplayName().c_str(), false, zone->m_nZoneId);
    m_pRadio->Build();
    m_pPickOk = CLCMultiNodeButton::create();
    m_pPickOk->layoutWidth = mainSize.width;
    m_pPickOk->designScale = m_fScale;
    m_pPickOk->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_ok", m_fScale), kPickOk);
    m_pPickOk->event.SetHandler(this, event_selector(CClassTestSetup::OnPickTap), nullptr);
    m_pPickOk->setTouchMode(kCCTouchesOneByOne);
    m_pPickOk->setTouchPriority(kPickerPriority - 1);
    m_pPickOk->Build();
    m_pPicker = CBottomListView::create();
    m_pPicker->width = mainSize.width;
    m_pPicker->setTouchPriority(kPickerPriority);
    m_pPicker->AddItem(m_pRadio, false);
    m_pPicker->AddItem(MakeSpacer(mainSize.width, std::max(2.0f, 4 * m_fScale), kGap), false);
    m_pPicker->bottomItems->addObject(m_pPickOk);
    m_pPicker->SetHandler(this, event_selector(CClassTestSetup::OnPickerClosed), nullptr);
    // The screen's own reference, given back by ClosePicker. That also covers a failed Show, which
    // is why the failure path calls it.
    m_pPicker->retain();
    if (!m_pPicker->Show())
        ClosePicker();
}

bool CClassTestSetup::OnPickerClosed(int id, void*, void*, void*) {
    if (id == CPopLayer::kClosed)
        ClosePicker();
    return true;
}

bool CClassTestSetup::OnPickTap(int id, void*, void*, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !m_pRadio)
        return false;
    if (!m_pRadio->HasSelection()) {
        ShowExclamation("@ctr_selectclass");
        return true;
    }
    // Read before ClosePicker, which clears m_pRadio.
    const int classId = m_pRadio->GetItemValue(m_pRadio->GetSelectedIndex());
    ClosePicker();
    OpenClassSetup(classId);
    return true;
}

// Does nothing without a picker, so it can be called from any path. The handler is detached first,
// so that removing the picker cannot lead back into OnPickerClosed.
void CClassTestSetup::ClosePicker() {
    if (!m_pPicker)
        return;
    // It may be closing from its own button: freed at the end of the frame.
    m_pPicker->SetHandler(nullptr, nullptr, nullptr);
    m_pPicker->removeFromParent();
    m_pPicker->autorelease();
    m_pPicker = nullptr;
    m_pRadio = nullptr;
    m_pPickOk = nullptr;
}

bool CClassTestSetup::OnDeviceMessage(int kind, void* message, void*, void*) {
    auto* msg = static_cast<CCTControllerMsg*>(message);
    // The kind is tested before the message is read, since the cast is only valid for controller
    // messages. Everything except code 2007 is reported as not handled.
    if (kind != CEventBridge::kControllerMsg || !msg || msg->m_nMsgCode != 2007)
        return false;
    ShowExclamation("@cs_device_pullout", this, msgbox_selector(CClassTestSetup::OnPulledOutAnswer));
    return true;
}

// Whatever the answer, the screen is left, because it cannot work without the receiver.
void CClassTestSetup::OnPulledOutAnswer(int, int, void*, void*) {
    OnLeave();
}
