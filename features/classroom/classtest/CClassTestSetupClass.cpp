/*
 * Draws the students of the controller's current class and turns taps, box answers and receiver
 * messages into changes of that class's mapping. Rebuild fills the roster from the class members
 * and the mapping; ShowLists draws what the roster holds and takes the event bridge's slot, so
 * receiver messages reach this screen. A stored change takes one path: the mapping is changed in
 * the controller first, then SaveClassDevice hands the states before and after to
 * CClassKeypadSave, whose answer rebuilds the lists. Re-binding one student runs over several
 * callbacks, tied together by m_nEditedUser, and ends in ApplyStudentKeypad.
 */
#include "features/classroom/classtest/CClassTestSetupClass.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/classtest/CClassKeypadSave.h"
#include "features/classroom/classtest/CMyPopEdit.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/classroom/phone/vqUserCard.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqItemFaces.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kSoft{121, 121, 121};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBand{236, 236, 236};
constexpr ccColor3B kGap{245, 245, 245};
constexpr int kKeypadBoxChars = 70;
constexpr float kToastSeconds = 3.0f;
// Codes of the receiver messages that OnKeypadMessage handles; it leaves any other code to others
// by returning false.
enum : int { kStateMsg = 2007, kPress = 2011, kPairFailed = 2012, kPaired = 2013, kPairTimeout = 2014 };

// Also passed to the roster's ExportText, which is why it takes just a user id. The stale flag is
// required by the call and not looked at.
std::string NameOf(int userId) {
    bool stale = false;
    return GetNameServices().GetDisplayName(userId, false, true, &stale);
}

// A label's text: the RscStrings format of the key with the value.
std::string Formatted(const char* key, const char* value) {
    std::string text;
    FormatRscString(&text, key, value);
    return text;
}

// Texts beginning with "@" are MsgStrings keys.
void Toast(const std::string& text) {
    GetDialogServices().ShowAutoClearToast(text.c_str(), 0, kToastSeconds, kWhite, kDark);
}

}  // namespace

// A failed init deletes the screen directly, so the destructor has to cope with a controller that
// was never set.
CClassTestSetupClass* CClassTestSetupClass::create(CClassTestPlaces places) {
    auto* screen = new CClassTestSetupClass(std::move(places));
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CClassTestSetupClass::~CClassTestSetupClass() {
    // Does nothing when onExit has already closed the box, because m_pEdit is null by then.
    CloseKeypadBox();
    if (m_pController)
        m_pController->release();
    CEventBridge::Get().ReleaseSlot(this);
}

bool CClassTestSetupClass::init() {
    m_pController = CCTControllerThread::GetKeypadController(false);
    if (!m_pController || !CCommonScene::init())
        return false;
    // Set before RefreshBar runs below, which picks the bind or unbind button by this flag. The
    // scale and font size must be set before it for the same reason.
    m_bNewClass = !m_pController->FindClassMapping(0).has_value();
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFontSize = static_cast<float>(StdFontSize(30));
    SetTitle(GetRscString("@btntxt_common_setup", ""));
    m_pBar = MakeToolBar(mainSize.width, m_fScale, this, event_selector(CClassTestSetupClass::OnBarTap));
    RefreshBar();
    m_pList = AddBarOverList(*this, m_pBar, kBand, "class_test_setup_class");
    return m_pList != nullptr;
}

void CClassTestSetupClass::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    CCommonScene::onEnter();
    // Runs on each entry, so changes made while another scene was on top show up on return.
    Rebuild();
}

void CClassTestSetupClass::onExit() {
    CloseKeypadBox();
    // ShowLists takes the slot again, so after a return the screen hears the receiver only once
    // its lists have been drawn.
    CEventBridge::Get().ReleaseSlot(this);
    CCommonScene::onExit();
}

void CClassTestSetupClass::RefreshBar() {
    // Empties the bar first, since ShowLists calls this on every redraw and the buttons would
    // otherwise pile up.
    m_pBar->ResetBeforeInit();
    m_pBar->AddStdButton("", kSoft, static_cast<int>(60 * m_fScale), 1, 0);
    m_pBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png",
                                      m_bNewClass ? "@ctr_s_bind" : "@ctr_s_unbind", m_fScale),
                    m_bNewClass ? kBindAll : kUnbind);
    CCLabelTTF* download =
        CCLabelTTF::create(GetRscString("@ctr_s_download", ""), CLCBase::kControlFont, m_fFontSize);
    download->setColor(kSoft);
    m_pBar->AddNode(download, kExport);
    m_pBar->AddBackArrow(kBack, kGrey, m_fScale);
    m_pBar->Build();
}

bool CClassTestSetupClass::OnBarTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // The bar may be rebuilt: the tapped item must outlive its own touch.
    retain();
    // p2 carries the index of the tapped item, not a pointer; the item's value is one of the
    // Button codes. Popping the scene in kBack is also covered by the retain above.
    switch (m_pBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)))) {
        case kExport:
            ExportMap();
            break;
        case kBindAll:
            BindAll();
            break;
        case kUnbind:
            AskUnbind();
            break;
        case kBack:
            CCDirector::sharedDirector()->popScene();
            break;
        default:
            break;
    }
    release();
    return true;
}

// A receiver whose keypads can be given an id by hand works with the keypads' own ids; any other
// works with numbers. The roster and OnStudentTap must agree on this, so both ask here.
CClassSetupRoster::Keypads CClassTestSetupClass::KeypadKind() const {
    return m_pController->SupportsManualKeypadId() ? CClassSetupRoster::Keypads::kOwnIds
                                                   : CClassSetupRoster::Keypads::kNumbered;
}

// Ends in one of three ways: without a class it leaves the screen as it is, without cached members
// it starts a read and returns, and otherwise it builds the roster and draws it. Building replaces
// what the roster held, so use ShowLists to keep changes that exist only there.
void CClassTestSetupClass::Rebuild() {
    const int classId = m_pController->GetCurrentClass();
    const CCTKeypadPlaces& places = m_pController->Places();
    CGroupInfo* zone = places.findZone ? places.findZone(classId) : nullptr;
    if (!zone)
        return;
    if (!zone->LoadMembersFromCache()) {
        // Built again when the members arrive.
        if (!m_membersRead.waiting())
            m_membersRead.read(zone, [this](int) { OnMembersRead(); });
        return;
    }
    std::vector<CGroupUserInfo*> members;
    zone->CollectMembersByRoleMask(0, &members);
    std::vector<int> ids;
    for (CGroupUserInfo* member : members)
        ids.push_back(member->m_nUserId);
    // Kept in a local because Build gets a pointer into it; null tells the roster that the class
    // has no mapping.
    const std::optional<CCTClassMapping> mapping = m_pController->FindClassMapping(classId);
    m_roster.Build(ids, mapping ? &*mapping : nullptr, KeypadKind());
    ShowLists();
}

// Redraws from the roster without reading members or mapping again, and keeps the scroll position
// across the redraw.
void CClassTestSetupClass::ShowLists() {
    const bool hadItems = m_pList->GetCellCount() > 0;
    const float offset = hadItems ? m_pList->GetContentOffset().y : 0;
    m_pList->listView->RemoveAllCells();
    // The entries point at cells that were just removed from the list, so they must go as well.
    m_lists.clear();
    RefreshBar();
    auto* header = CLCText::create();
    header->InitText(m_bNewClass ? "@ctr_s_newclass" : "@ctr_s_oldclass", m_fFontSize, 0, kDark,
                     mainSize.width);
    m_pList->AddItem(header, -1);
    // A class with a mapping gets up to three captioned lists, with empty ones left out. A class
    // without one gets a single list with no caption, drawn even when it is empty. Students bound
    // through another class are shown but can't be tapped.
    if (m_pController->FindClassMapping(m_pController->GetCurrentClass())) {
        if (!m_roster.Bound().empty())
            AddStudentList("@ctr_s_binded", m_roster.Bound(), true, true);
        if (!m_roster.Foreign().empty())
            AddStudentList("@ctr_s_ext", m_roster.Foreign(), true, false);
        if (!m_roster.Unbound().empty())
            AddStudentList("@ctr_s_unbinded", m_roster.Unbound(), false, true);
    } else {
        AddStudentList("", m_roster.Unbound(), false, true);
    }
    m_pList->Relayout(0);
    if (hadItems) {
        // Offsets run from lowest, a negative number, up to 0. With a view of 800 and content of
        // 2000, lowest is -1200, so an old offset of -1500 becomes -1200. With content of 500,
        // lowest would be 300; the min makes it 0, which keeps the lower bound of clamp from
        // passing the upper one.
        const float lowest = m_pList->GetViewSize().height - m_pList->getContentSize().height;
        m_pList->SetContentOffset(CCPoint(0, std::clamp(offset, std::min(lowest, 0.0f), 0.0f)), false);
    }
    CEventBridge::Get().TakeSlot(this, event_selector(CClassTestSetupClass::OnKeypadMessage));
}

void CClassTestSetupClass::OnMembersRead() {
    // The members can arrive after the screen was left; nothing is lost then, as onEnter rebuilds.
    if (isRunning())
        Rebuild();
}

void CClassTestSetupClass::AddGap() {
    m_pList->AddItem(MakeSpacer(mainSize.width, std::floor(20 * m_fScale), kGap), -1);
}

void CClassTestSetupClass::AddStudentList(const char* caption, const std::vector<CCTStudentMapping>& students,
                                          bool marks, bool tappable) {
    AddGap();
    // An empty caption means no title line, but the gap above stays.
    if (*caption) {
        auto* title = CLCText::create();
        title->InitText(caption, m_fFontSize, 0, kGrey, mainSize.width);
        m_pList->AddItem(title, -1);
    }
    auto* cells = CLCMultiNodeButton::create();
    cells->layoutWidth = mainSize.width;
    cells->designScale = m_fScale;
    cells->wrapped = true;
    for (const CCTStudentMapping& student : students) {
        // The user id becomes the item's value, which is how OnCellTap finds the student. Students
        // without a card are skipped, so an item's index can differ from the index in students.
        if (CCNode* cell = MakeStudentCell(student, marks))
            cells->AddNode(cell, student.userId);
    }
    if (tappable)
        cells->event.SetHandler(this, event_selector(CClassTestSetupClass::OnCellTap), nullptr);
    cells->Build();
    m_pList->AddItem(cells, -1);
    m_lists.push_back({caption, cells, tappable});
}

CCNode* CClassTestSetupClass::MakeStudentCell(const CCTStudentMapping& student, bool marks) const {
    const float unit = 0.75f * m_fScale;
    const char* picture = marks ? "ui/teachtool/logo3.png" : "ui/teachtool/logo1.png";
    CCSprite* probe = CCSprite::create(picture);
    // The card is as wide as the picture at three quarters of the design scale. If the picture
    // can't be loaded, 160 stands in for its width, which gives 120 at scale 1.
    const float width = (probe ? probe->getContentSize().width : 160) * unit;
    CCLayer* card = MakeUserCard(kDark, student.userId, picture, width);
    if (!card)
        return nullptr;
    // With no keypad there is nothing to write below, so the bare card is the cell.
    if (student.keypadId.empty())
        return card;
    CCLabelTTF* label = CCLabelTTF::create(Formatted("@ctr_s_no", student.keypadId.c_str()).c_str(),
                                           CLCBase::kControlFont, m_fFontSize);
    label->setColor(kDark);
    const CCSize cardSize = card->getContentSize();
    // Positions count from the bottom, so the card is raised to make room for the label. At scale
    // 1 with a label 40 high, below is 41.5: the card sits at 41.5, the label's centre at 20, and
    // the cell is 41.5 higher than the card.
    const float below = 2 * unit + label->getContentSize().height;
    CCLayer* cell = CCLayer::create();
    cell->setContentSize(CCSize(cardSize.width, cardSize.height + below));
    card->setPosition(ccp(0, below));
    cell->addChild(card);
    label->setPosition(ccp(cardSize.width / 2, label->getContentSize().height / 2));
    cell->addChild(label);
    return cell;
}

bool CClassTestSetupClass::OnCellTap(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !p1)
        return false;
    // All the tappable lists share this handler; p1 tells which one was tapped and p2 is the index
    // within it.
    auto* cells = static_cast<CLCMultiNodeButton*>(p1);
    OnStudentTap(cells->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))));
    return true;
}

// A numbered receiver asks for confirmation and then pairs the student with the number already in
// the roster. Otherwise a box opens in which a keypad id is typed or filled in by a key press.
void CClassTestSetupClass::OnStudentTap(int userId) {
    const CCTStudentMapping* student = m_roster.Find(userId);
    if (!student)
        return;
    // The answers come in later callbacks that don't name the student, so the id is remembered
    // here.
    m_nEditedUser = userId;
    const std::string name = NameOf(userId);
    if (KeypadKind() == CClassSetupRoster::Keypads::kNumbered) {
        std::string text;
        FormatMsgString(&text, "@ctr_setuser", student->keypadId.c_str(), name.c_str());
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr,
                                       kMsgBoxCancel | kMsgBoxContinue | kMsgBoxExclamationIcon, this,
                                       msgbox_selector(CClassTestSetupClass::OnSetUserAnswer));
        return;
    }
    vqJson command;
    m_pController->StartKeypadIdInput(&command);
    // An earlier box must go before m_pEdit is overwritten, or its retain would never be released.
    CloseKeypadBox();
    m_pEdit = CMyPopEdit::create();
    m_pEdit->retain();
    m_pEdit->InitInputBox(Formatted("@ctr_setkeypad_of", name.c_str()).c_str(), "", nullptr, 60, 1);
    m_pEdit->event.SetHandler(this, event_selector(CClassTestSetupClass::OnKeypadBox), nullptr);
    if (m_pEdit->Show() && m_pEdit->edit) {
        // The present id is shown only as a placeholder, so the text stays empty. Pressing OK
        // without entering anything therefore changes nothing in OnKeypadBox.
        m_pEdit->edit->placeholder = student->keypadId;
        m_pEdit->edit->SetMaxTextCount(kKeypadBoxChars);
    }
}

bool CClassTestSetupClass::OnKeypadBox(int id, void* button, void*, void*) {
    if (id != CPopNode::kButtonEvent || !m_pEdit)
        return true;
    // Sent for OK and for any other button alike, as it ends the id input that OnStudentTap
    // started.
    m_pController->RequestMode(CCTControllerThread::kStopCollect);
    // Copied out before the box is released below, because the box may not outlive that.
    const std::string text = m_pEdit->edit ? m_pEdit->edit->GetText() : m_pEdit->text;
    const bool ok = reinterpret_cast<intptr_t>(button) == CPopNode::kButtonOk;
    m_pEdit->release();
    m_pEdit = nullptr;
    if (ok && !text.empty())
        ApplyStudentKeypad(text);
    return true;
}

void CClassTestSetupClass::CloseKeypadBox() {
    if (!m_pEdit)
        return;
    // Detached first, so that nothing Close reports can reach OnKeypadBox and send the stop
    // request.
    m_pEdit->event.SetHandler(nullptr, nullptr, nullptr);
    m_pEdit->Close();
    m_pEdit->release();
    m_pEdit = nullptr;
}

void CClassTestSetupClass::OnSetUserAnswer(int, int buttonId, void*, void*) {
    // Looked up again instead of keeping a pointer from the tap: the roster may have been rebuilt
    // while the question was open.
    const CCTStudentMapping* student = m_roster.Find(m_nEditedUser);
    if (buttonId != 1003 || !student)
        return;
    m_pController->SetKeypadOfUser(student->userId, student->keypadId);
    // The result comes as a receiver message; OnKeypadMessage then takes the waiting box down on
    // success, failure or timeout.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kDark);
}

// Reached from the keypad box and from the receiver's pairing message. Only in the second case has
// this screen put up a waiting box for the pairing.
void CClassTestSetupClass::ApplyStudentKeypad(const std::string& keypadId) {
    GetDialogServices().HideWaitingBox();
    const int classId = m_pController->GetCurrentClass();
    std::optional<CCTClassMapping> mapping = m_pController->FindClassMapping(classId);
    // Copied before ApplyKeypad gets a pointer to the mapping and can change it; SaveClassDevice
    // needs the old state to compare with. A class without a mapping counts as an empty one.
    const CCTClassMapping before = mapping.value_or(CCTClassMapping(classId));
    switch (m_roster.ApplyKeypad(m_nEditedUser, keypadId, mapping ? &*mapping : nullptr, KeypadKind())) {
        // Here only the roster has changed and nothing is stored. Rebuild would fill the roster
        // anew and lose the change, so the lists are just redrawn.
        case CClassSetupRoster::Applied::kRedrawUnbound:
            ShowLists();
            return;
        case CClassSetupRoster::Applied::kAlreadyBound:
            Rebuild();
            Toast("@ctr_setusersuccess");
            return;
        // This case dereferences the mapping, so ApplyKeypad may answer kSave only when it was
        // given one.
        case CClassSetupRoster::Applied::kSave:
            m_pController->PutClassMapping(*mapping);
            SaveClassDevice(before);
            return;
    }
}

void CClassTestSetupClass::BindAll() {
    const int classId = m_pController->GetCurrentClass();
    // Starts empty and is filled by the roster. When that fails, the controller's mapping has not
    // been touched.
    CCTClassMapping mapping(classId);
    if (!m_roster.BindAll(mapping, KeypadKind())) {
        // The text may name another text.
        std::string text = GetMsgString("@ctr_no_keypad_set", "");
        if (!text.empty() && text[0] == '@')
            text = GetMsgString(text.c_str(), "");
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    m_pController->PutClassMapping(mapping);
    m_bNewClass = false;
    // Zero means that no single student was edited, which makes SaveClassDevice report a general
    // save instead of a changed student.
    m_nEditedUser = 0;
    SaveClassDevice(CCTClassMapping(classId));
}

void CClassTestSetupClass::AskUnbind() {
    GetDialogServices().ShowMsgBox("@ctr_unbind", nullptr,
                                   kMsgBoxCancel | kMsgBoxContinue | kMsgBoxExclamationIcon, this,
                                   msgbox_selector(CClassTestSetupClass::OnUnbindAnswer));
}

void CClassTestSetupClass::OnUnbindAnswer(int, int buttonId, void*, void*) {
    if (buttonId != 1003)
        return;
    const int classId = m_pController->GetCurrentClass();
    // Must be read before the removal below, or the old bindings would be unknown to the save.
    const CCTClassMapping before =
        m_pController->FindClassMapping(classId).value_or(CCTClassMapping(classId));
    m_pController->RemoveClassMapping(classId);
    m_bNewClass = true;
    m_nEditedUser = 0;
    SaveClassDevice(before);
}

// Callers change the controller's mapping first, because the new state is read from there. After
// an unbind none is found, so the new state is an empty mapping.
void CClassTestSetupClass::SaveClassDevice(const CCTClassMapping& before) {
    const int classId = m_pController->GetCurrentClass();
    const CCTClassMapping after = m_pController->FindClassMapping(classId).value_or(CCTClassMapping(classId));
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kDark);
    // Taken now and captured by value, since another student may be tapped before the answer
    // comes.
    const bool edited = m_nEditedUser != 0;
    // The answer may come after the screen was popped: it is held until then.
    retain();
    // The callback must run exactly once to balance the retain above. Its release may destroy the
    // screen, so it has to stay the last statement.
    CClassKeypadSave::Bindings(*m_pController, before, after, [this, edited](bool stored) {
        GetDialogServices().HideWaitingBox();
        if (isRunning())
            Rebuild();
        if (stored)
            Toast(edited ? "@ctr_setusersuccess" : "@ctr_saved");
        else
            GetDialogServices().ShowMsgBox("@ctr_s_savefail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                           nullptr, nullptr);
        release();
    });
}

void CClassTestSetupClass::ExportMap() {
    const std::string text = m_roster.ExportText(NameOf);
    const CCTKeypadPlaces& places = m_pController->Places();
    CGroupInfo* zone = places.findZone ? places.findZone(m_pController->GetCurrentClass()) : nullptr;
    std::string name = zone ? zone->m_strZoneName : std::string();
    // The class name becomes a file name: no folders, no control characters.
    for (char& c : name) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative, hence below
        // 0x20, and letters outside ASCII would turn into underscores. A class named "3/A" is
        // saved as "3_A_map.txt", and a class that isn't found as "_map.txt".
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    }
    std::string error;
    std::string path;
    // A negative result is a failure; the platform's own error text is shown if there is one, else
    // a general message.
    if (GetPlatformInterface().SaveDocumentAs(name + "_map.txt", text.data(), static_cast<int>(text.size()),
                                              &error, &path) < 0)
        GetDialogServices().ShowMsgBox(error.empty() ? "@ctr_s_exportfail" : error.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool CClassTestSetupClass::OnKeypadMessage(int kind, void* message, void*, void*) {
    auto* msg = static_cast<CCTControllerMsg*>(message);
    if (kind != CEventBridge::kControllerMsg || !msg)
        return false;
    switch (msg->m_nMsgCode) {
        case kStateMsg:
            GetDialogServices().ShowMsgBox("@cs_device_pullout", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                           nullptr, nullptr);
            return true;
        case kPress:
            // A press only fills the open box, replacing what was there; the id is applied when OK
            // is pressed. Presses with other data, or without a box, are consumed with no effect.
            if (m_pEdit && m_pEdit->edit && msg->m_strData == "A")
                m_pEdit->edit->SetText(msg->m_strKeypadId.c_str());
            return true;
        case kPaired:
            // The message is not asked whom it concerns: the student last tapped is taken, with
            // the number the roster holds for them.
            if (const CCTStudentMapping* student = m_roster.Find(m_nEditedUser))
                ApplyStudentKeypad(student->keypadId);
            return true;
        case kPairFailed: {
            GetDialogServices().HideWaitingBox();
            std::string text;
            FormatMsgString(&text, "@ctr_setuserfail", "1");
            Toast(text);
            return true;
        }
        case kPairTimeout:
            GetDialogServices().HideWaitingBox();
            Toast("@ctr_setusertimeout");
            return true;
        default:
            return false;
    }
}
