/*
 * Lets the user enter a new delivery address or change an existing one. scene() stores the mode,
 * the opener and a copy of the address, and the first onEnter() puts that copy into the controls.
 * The region is kept as a pointer that the area picker writes through, so it is shown again on
 * each enter. save() checks the input and posts it; when the server has accepted it, OnSaveReply()
 * closes the screen and calls the opener.
 */
#include "features/bookmall/address/vqBookMallAddAddressScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallArea.h"
#include "features/bookmall/records/vqBookMallAddressForm.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

using namespace cocos2d;

namespace {

constexpr const char* kNameRow = "Panel_85";
constexpr const char* kMobileRow = "Panel_85_0";
constexpr const char* kStreetRow = "Panel_85_0_1_3";
constexpr int kRegionTag = 1;
constexpr int kSaveTag = 2;
constexpr ccColor3B kHintColour{128, 128, 128};
constexpr ccColor3B kAreaColour{33, 33, 33};

}  // namespace

CCScene* vqBookMallAddAddressScene::scene(int mode, CCObject* target, SEL_BookMallAddressDone callback,
                                          const vqBookMallAddressInfo* address) {
    if (mode == kEdit && address == nullptr)
        return nullptr;
    vqBookMallAddAddressScene* editor = create();
    if (editor == nullptr)
        return nullptr;
    // create() has already run init(), so nothing in init() or bindLayout() may depend on the mode
    // or the address; both are first used from onEnter() on.
    editor->m_nMode = mode;
    // The opener waits under the editor; it is held until the editor is done with it.
    editor->m_pTarget = target;
    CC_SAFE_RETAIN(target);
    editor->m_pCallback = callback;
    // A copy is needed: the address book passes a pointer into its own vector, which it clears
    // when it reloads.
    if (mode == kEdit)
        editor->m_edited = *address;
    return SceneHolding(editor);
}

vqBookMallAddAddressScene::~vqBookMallAddAddressScene() {
    // Balances the retain in scene(); the macro skips a null target.
    CC_SAFE_RELEASE(m_pTarget);
}

bool vqBookMallAddAddressScene::init() {
    // The order matters: bindLayout() searches the control tree that loading the layout has put
    // into rootControl. A false from one step skips the rest and makes create() return null.
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

CLCEdit* vqBookMallAddAddressScene::input(const char* row) const {
    // The text fields of all three rows have the same name, so the search has to start from the
    // row and not from the root.
    return FindChildAs<CLCEdit>(static_cast<CLCBase*>(rootControl)->FindByName(row), "TextField_62");
}

bool vqBookMallAddAddressScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    CLCBase* region = root->FindByName("Label_35");
    CLCBase* saveArea = root->FindByName("Panel_57");
    // The inputs and the check box are tested here once, which is why save() can use them without
    // a null test. A layout lacking one of them makes the screen fail to open.
    if (!back || !region || !saveArea || !input(kNameRow) || !input(kMobileRow) || !input(kStreetRow) ||
        !FindChildAs<CLCCheckButton>(root, "CheckBox_115"))
        return false;
    back->event.SetHandler(this, event_selector(vqBookMallAddAddressScene::OnBack), nullptr);
    // A mobile number may be typed with its country prefix ("0086" and 11 digits).
    const std::pair<const char*, int> limits[] = {{kNameRow, 10}, {kMobileRow, 15}, {kStreetRow, 50}};
    for (const auto& [row, limit] : limits)
        input(row)->SetMaxLength(limit);
    // OnTouch() serves both areas and tells them apart by these tags.
    region->setTag(kRegionTag);
    saveArea->setTag(kSaveTag);
    for (CLCBase* node : {region, saveArea})
        root->AddTouchNode(node, this, touchnode_selector(vqBookMallAddAddressScene::OnTouch), false);
    return true;
}

void vqBookMallAddAddressScene::onEnter() {
    // onEnter() also runs on the way back from the area picker. Filling again would replace what
    // the user has typed by the stored address, so that is done once, while the region is
    // refreshed each time.
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    if (first)
        fill();
    showArea();
}

void vqBookMallAddAddressScene::fill() {
    auto* root = static_cast<CLCBase*>(rootControl);
    // A new address has nothing stored, so the fields stay as the layout made them.
    if (!m_edited)
        return;
    SetChildText(root, "Label_6", GetRscString("@bookmall_mdf_address"));
    input(kNameRow)->SetText(m_edited->username.c_str());
    input(kMobileRow)->SetText(m_edited->mobile.c_str());
    input(kStreetRow)->SetText(m_edited->detail.c_str());
    if (auto* flag = FindChildAs<CLCCheckButton>(root, "CheckBox_115")) {
        flag->SetChecked(m_edited->isdefault);
        flag->UpdateState();
    }
    m_pArea = vqBookMallAreaOf(*m_edited);
}

void vqBookMallAddAddressScene::showArea() {
    auto* region = FindChildAs<CLCText>(static_cast<CLCBase*>(rootControl), "Label_35");
    if (region == nullptr)
        return;
    // An area whose province id is 0 counts as not chosen, so the grey hint is shown for it just
    // as for a null area.
    const bool chosen = m_pArea && m_pArea->GetProvinceId() != 0;
    region->SetText(chosen ? m_pArea->GetFullName().c_str() : GetRscString("@bookmall_province_city_county"));
    region->SetTextColor(chosen ? kAreaColour : kHintColour);
}

void vqBookMallAddAddressScene::OnTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    if (node->getTag() == kSaveTag) {
        save();
        return;
    }
    // Without a region yet, the picker starts from area 0. If the list cannot be loaded m_pArea
    // stays null.
    if (m_pArea == nullptr && GetSessionDataServices().LoadAreaList(true))
        m_pArea = GetSessionDataServices().GetArea(0);
    // The picker gets the address of the member, not its value, so this screen has to stay alive
    // while the picker is open. The new region shows up in the next onEnter().
    vqAppEntryFactories::PushOrTell(GetMySetupServices().CreateSelectAreaScene(&m_pArea),
                                    GetRscString("@bookmall_title"));
}

void vqBookMallAddAddressScene::save() {
    auto* root = static_cast<CLCBase*>(rootControl);
    vqBookMallAddressForm form;
    form.name = input(kNameRow)->GetText();
    form.mobile = input(kMobileRow)->GetText();
    form.street = input(kStreetRow)->GetText();
    form.isdefault = FindChildAs<CLCCheckButton>(root, "CheckBox_115")->checked;
    form.area = m_pArea;
    const vqBookMallAddressForm::Check check = form.Validate();
    if (check.message) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString((std::string("@") + check.message).c_str()),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        // check.focus is the index into this table, so its order has to match the values of that
        // enum: 0 focuses nothing, 1 the name, 2 the mobile number, 3 the street.
        const char* rows[] = {nullptr, kNameRow, kMobileRow, kStreetRow};
        if (const char* row = rows[static_cast<int>(check.focus)])
            input(row)->Focus();
        return;
    }
    // In edit mode the form also gets the stored address to build on; for a new one it gets null.
    const vqBookMallAddressInfo address = form.ToAddress(m_edited ? &*m_edited : nullptr);
    vqJson body;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    address.write(&body, user ? user->m_nUserID : 0);
    vqBookMallRequests::PostJson(vqBookMallRequests::MallPath(m_nMode == kEdit ? "UpdateUserAddress" : "AddUserAddress"),
                                 &body, this, httpresponse_selector(vqBookMallAddAddressScene::OnSaveReply));
}

void vqBookMallAddAddressScene::OnSaveReply(int status, vqHttpResponse* response, void*) {
    // After a failed request the screen stays open with the input intact, so the user can save
    // again.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    // popScene() does not switch scenes at once: the callback below runs before the opener's
    // onEnter(). The cart relies on this, as its callback sets a flag that its onEnter() reads.
    CCDirector::sharedDirector()->popScene();
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)(0, 0, 0, 0);
}

void vqBookMallAddAddressScene::keyBackClicked() {
    // Leaving this way does not call the opener; it hears from this screen after a successful
    // save.
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallAddAddressScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}
