/*
 * Lets the user pick a class in a pop-up and pushes the in-class runner for a pack. Show creates
 * the choice and Open fills the pop-up with the classes, preselecting the one stored in the user's
 * settings. OnButton stores the confirmed class and hands it to StartRunner, which passes pack and
 * class to the new screen as global parameters. The pop-up's retained handler is what keeps the
 * object alive after Show returns.
 */
#include "features/teaching_resources/older/vqBeiKeClassChoice.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CPopListView.h"

#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kPopupWidthPercent = 80;
const ccColor3B kCaptionColour = {128, 128, 128};

// Gives 0 when no class has been stored or there are no settings.
int DefaultClass() {
    vqJson* settings = vqApp::GetUserSettings();
    return settings ? settings->getChildInt("shangke", "defcls", 0) : 0;
}

void RememberClass(int classId) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return;
    vqJson* section = settings->getObject("shangke", true);
    if (section)
        section->setInt("defcls", classId);
    vqApp::SaveUserSettings();
}

}  // namespace

bool vqBeiKeClassChoice::Show(CBeiKeInfo* pack) {
    auto* choice = new vqBeiKeClassChoice(pack);
    // If Open fails before the pop-up retains the choice, the autorelease pool frees it.
    choice->autorelease();
    return choice->Open();
}

vqBeiKeClassChoice::vqBeiKeClassChoice(CBeiKeInfo* pack) : m_pack(pack) {
    // The pack is needed again when a button is pressed, long after the caller of Show has
    // returned.
    m_pack->retain();
}

vqBeiKeClassChoice::~vqBeiKeClassChoice() {
    m_pack->release();
}

bool vqBeiKeClassChoice::Open() {
    const std::vector<CGroupInfo*> classes = GetSessionDataServices().FindZonesOfForm(kClassForm);
    if (classes.empty()) {
        // The tap would otherwise do nothing at all.
        GetDialogServices().ShowMsgBox(GetMsgString("@rsc_beike_noclass", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return false;
    }
    m_popup = CPopListView::create();
    m_popup->InitList(0, kPopupWidthPercent);
    m_popup->AddButton("@btntxt_ok", vqAnswers::kOk);
    m_popup->AddButton("@btntxt_cancel", vqAnswers::kCancel);
    // Scaling 1000 and dividing again gives a factor with three decimals. At a factor of 1.5 the
    // list starts 75 in and is 150 narrower, which leaves equal space on both sides.
    const float scale = static_cast<float>(StdFontSize(1000)) / 1000.0f;
    const float fontSize = static_cast<float>(StdFontSize(35));
    m_classes = CLCSwitchs::create();
    m_classes->InitSwitchs(true, m_popup->listWidth - 100 * scale);
    m_classes->SetCaption("@rsc_beike_selectclass", false, fontSize, kCaptionColour);
    m_classes->setPosition(CCPoint(50 * scale, 0));
    const int preferred = DefaultClass();
    bool anySelected = false;
    for (CGroupInfo* zone : classes) {
        const bool selected = zone->m_nZoneId == preferred;
        // The leading space keeps the name from starting with the key sign: "@A1" is added as "
        // @A1".
        anySelected = anySelected || selected;
        // A class name is the school's text, never a text key.
        const std::string name = !zone->m_strZoneName.empty() && zone->m_strZoneName[0] == '@'
                                     ? " " + zone->m_strZoneName
                                     : zone->m_strZoneName;
        m_classes->AddItem(name.c_str(), selected, zone->m_nZoneId);
    }
    // A stored class the user no longer has matches nothing. With a stored 7 and classes 5 and 9,
    // the first, 5, is selected; the list is not empty here.
    if (!anySelected)
        m_classes->SetItemSelected(0, true);
    m_classes->Build();
    m_popup->AddItem(m_classes);
    m_popup->event.SetHandlerRetained(this, event_selector(vqBeiKeClassChoice::OnButton), nullptr);
    return m_popup->Show();
}

bool vqBeiKeClassChoice::OnButton(int id, void* buttonId, void*, void*) {
    // After the first button m_popup is null, so a further event is ignored.
    if (id != CPopNode::kButtonEvent || !m_popup)
        return false;
    int classId = 0;
    const bool ok = reinterpret_cast<intptr_t>(buttonId) == vqAnswers::kOk;
    if (ok) {
        // The class is read before Close, because the switches belong to the pop-up. Without a
        // selection the first class counts.
        const int index = m_classes->HasSelection() ? m_classes->GetSelectedIndex() : 0;
        classId = m_classes->GetItemValue(index);
        // Cancel leaves the remembered class unchanged.
        RememberClass(classId);
    }
    // The pop-up holds this choice: it may go with the pop-up.
    retain();
    m_popup->Close();
    m_popup = nullptr;
    // Started only after the pop-up is closed, so the runner's scene is not pushed over an open
    // one.
    if (ok && classId != 0)
        StartRunner(classId);
    // Balances the retain above; no member may be touched after it.
    release();
    return true;
}

bool vqBeiKeClassChoice::StartRunner(int classId) {
    // The parameters exist only while the factory runs, so the runner has to read both during its
    // creation. They are removed whether or not a screen was pushed.
    SetGlobalParam("CurBeiKe", m_pack);
    SetGlobalParam("CurClass", GlobalParamInt(classId));
    const bool pushed = PushOlderRscScreen(vqOlderRscScreens::Get().packRunner);
    RemoveGlobalParam("CurBeiKe");
    RemoveGlobalParam("CurClass");
    if (!pushed)
        TellNotReady();
    return pushed;
}
