/*
 * Keeps a check button in step with a value on the server. The button changes at once and the
 * write follows; m_bConfirmed remembers the last state the server accepted, m_bSending the one
 * under way and m_wanted a toggle made in the meantime. Clicks go through write, and
 * onShieldWritten settles the result and starts the next write if one is due.
 */
#include "features/mysetup/account/vqMySetupAccountScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqKeyValueStore.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdlib>
#include <string>

using Page = vqMySetupHomeScene::vqMySetupAccountScene;
using namespace cocos2d;

namespace {

// The store signed with the deployment's sign setting.
vqKeyValueStore* makeStore() {
    vqJson* settings = vqApp::GetShareSettings();
    const std::string sign = settings ? settings->getChildString("setting", "KVSign", "") : "";
    // The socket is looked up by a function whenever the store asks for it, so the store does not
    // hold on to one from the time the page was made.
    return new vqKeyValueStore(
        [] {
            vqApiSvr* servers = vqApp::GetApiSvr();
            return servers ? servers->GetApiSocket() : nullptr;
        },
        sign, Page::kShieldAppId);
}

}  // namespace

Page* Page::create() {
    auto* page = new Page();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* Page::scene() {
    Page* page = create();
    return page ? SceneHolding(page) : nullptr;
}

Page::~vqMySetupAccountScene() {
    // The store is still null when init fails before its last step.
    if (m_pStore)
        m_pStore->release();
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("back"))
        return false;
    m_pSwitch = FindChildAs<CLCCheckButton>(CLCBase::AsControl(FindControl("xuan3")), "CheckBox_8");
    if (!m_pSwitch)
        return false;
    m_pSwitch->event.SetHandler(this, event_selector(Page::onShieldClicked), nullptr);
    // Until the server answers, the layout's own state counts as confirmed, so a failed first
    // write has a state to return to.
    m_bConfirmed = m_pSwitch->checked;
    m_pStore = makeStore();
    return true;
}

void Page::onEnter() {
    // Asked before the base call, so that entering cannot change the answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        m_pStore->GetServerValue(kShieldKey, this, kvcallback_selector(Page::onShieldRead), nullptr, kShieldAppId);
}

// "1" and "01" are on, any other number off; nothing stored keeps the layout's state.
void Page::onShieldRead(int result, void*, const char* value) {
    m_bRead = true;
    // An answer that arrives during a write is ignored, because it would overwrite the user's
    // newer choice on the switch.
    if (result != 0 || !value || !*value || m_bWriting)
        return;
    m_bConfirmed = std::atoi(value) == 1;
    show(m_bConfirmed);
}

bool Page::onShieldClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    if (m_bWriting)
        m_wanted = m_pSwitch->checked;
    else
        write(m_pSwitch->checked);
    return true;
}

void Page::write(bool on) {
    m_bWriting = true;
    m_bSending = on;
    m_pStore->PutServerValue(kShieldKey, on ? "1" : "0", this, kvcallback_selector(Page::onShieldWritten), nullptr,
                             true, kShieldAppId);
}

void Page::onShieldWritten(int result, void*, const char* text) {
    m_bWriting = false;
    const std::optional<bool> wanted = m_wanted;
    // Emptied before write is called again, so that the next answer does not find an old toggle.
    m_wanted.reset();
    if (result == 0) {
        m_bConfirmed = m_bSending;
        // If on was sent and the user switched off and on again meanwhile, wanted equals the
        // confirmed state and nothing more is sent.
        if (wanted && *wanted != m_bConfirmed)
            write(*wanted);
        return;
    }
    // A failure also drops the waiting toggle: the switch goes back to the confirmed state
    // whatever was clicked in between.
    show(m_bConfirmed);
    GetDialogServices().ShowMessageBox(text && *text ? text : "@msg_mysetup_shield_failed",
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

void Page::show(bool on) {
    m_pSwitch->SetChecked(on);
    m_pSwitch->UpdateState();
}
