/*
 * Shows eight visibility switches and saves each tap through a remote call. The flags belong to
 * the caller and are changed in place: setupSwitches copies them into the check buttons, a tap
 * sends all eight with one inverted, and only a confirming reply lets applySwitch change the flag
 * and the button. The tapped item's number, counted from 1, links the steps and is kept in
 * m_nTapped between request and reply. The scene function must hand over the flags before the
 * screen is first entered.
 */
#include "features/classmoments/settings/vqClassMomentsSetScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// One entry ties a JSON key to its panel. Its position in kRows is also the index into m_switches
// and FlagOf, so entries cannot be reordered in one place alone.
struct SwitchRow {
    const char* key;
    const char* panel;
    const char* caption;  // null: the layout's
};

// In the order the flags are kept and sent; item ids count from 1.
constexpr SwitchRow kRows[vqClassMomentsSetScene::kSwitches] = {
    {"IsShowSign", "Panel_qiandao", nullptr},
    {"IsShowPhoto", "Panel_xiaoce", nullptr},
    {"IsShowVideo", "Panel_shiping", "@classspace_set_daka"},
    {"IsShowHonor", "Panel_rongyu", "@classspace_set_class"},
    {"IsShowArt", "Panel_caiyixiu", nullptr},
    {"IsShowCampaign", "Panel_huodong", nullptr},
    {"IsShowGrowUp", "Panel_chengzhang", nullptr},
    {"IsShowBlog", "Panel_blog", nullptr},
};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

}  // namespace

// Keeps both pointers without owning them. Flags are required because setupSwitches dereferences
// them, while refreshMark may be null, which applySwitch checks.
CCScene* vqClassMomentsSetScene::scene(int schoolId, int classId, vqClassMomentsVisibility* flags,
                                       char* refreshMark) {
    vqClassMomentsSetScene* screen = create();
    if (screen == nullptr || flags == nullptr)
        return nullptr;
    screen->m_nSchoolId = schoolId;
    screen->m_nClassId = classId;
    screen->m_pFlags = flags;
    screen->m_pRefreshMark = refreshMark;
    return SceneHolding(screen);
}

// The flags are not known yet while create runs this, so only the layout and the back button are
// prepared here.
bool vqClassMomentsSetScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->SetText("");
        back->event.SetHandler(this, event_selector(vqClassMomentsSetScene::onBack), nullptr);
    }
    return true;
}

// By now scene has set the flags. The first-enter check keeps the switches from being set up again
// when the screen returns to the top.
void vqClassMomentsSetScene::onEnter() {
    if (IsFirstEnter())
        setupSwitches();
    CEasyScene::onEnter();
}

void vqClassMomentsSetScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqClassMomentsSetScene::onBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

// The index counts from 0 and must follow the order of kRows. It returns a writable pointer, which
// is how applySwitch changes the caller's flags.
bool* vqClassMomentsSetScene::FlagOf(vqClassMomentsVisibility& flags, int index) {
    bool* order[kSwitches] = {&flags.IsShowSign,   &flags.IsShowPhoto, &flags.IsShowVideo,
                              &flags.IsShowHonor,  &flags.IsShowArt,   &flags.IsShowCampaign,
                              &flags.IsShowGrowUp, &flags.IsShowBlog};
    return index >= 0 && index < kSwitches ? order[index] : nullptr;
}

// Items 1 to 8 map to slots 0 to 7. Item 0, the initial m_nTapped, gives null, and so does a
// switch whose panel or check box the layout lacks.
CLCCheckButton* vqClassMomentsSetScene::switchOf(int item) const {
    return item >= 1 && item <= kSwitches ? m_switches[item - 1] : nullptr;
}

void vqClassMomentsSetScene::setupSwitches() {
    for (int i = 0; i < kSwitches; ++i) {
        CLCBase* panel = CLCBase::AsControl(FindControl(kRows[i].panel));
        if (panel == nullptr)
            continue;
        if (auto* caption = dynamic_cast<CLCText*>(panel->FindByName("Label_22"));
            caption && kRows[i].caption)
            caption->SetText(GetRscString(kRows[i].caption, ""));
        auto* button = dynamic_cast<CLCCheckButton*>(panel->FindByName("CheckBox_24"));
        if (button == nullptr)
            continue;
        // The tap itself must not decide the mark: it is set here and in applySwitch from the
        // flag, so it shows what was saved.
        button->manualCheck = true;
        // The item number travels inside the pointer value, and onSwitchTapped casts it back.
        button->event.SetHandler(this, event_selector(vqClassMomentsSetScene::onSwitchTapped),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        button->SetChecked(*FlagOf(*m_pFlags, i));
        button->UpdateState();
        m_switches[i] = button;
    }
}

std::string vqClassMomentsSetScene::FlagsText(const vqClassMomentsVisibility& flags, int item) {
    // Works on a copy because FlagOf needs a writable struct; the caller's flags stay as they are
    // until the reply.
    vqClassMomentsVisibility copy = flags;
    vqJson json;
    // All eight flags are sent each time. Item 3 inverts index 2, IsShowVideo, and an item outside
    // 1 to 8 inverts none.
    for (int i = 0; i < kSwitches; ++i) {
        const bool value = *FlagOf(copy, i);
        json.setBool(kRows[i].key, i + 1 == item ? !value : value);
    }
    std::string text;
    json.toString(&text);
    return text;
}

bool vqClassMomentsSetScene::onSwitchTapped(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (switchOf(item) == nullptr || client == nullptr)
        return true;
    // The reply handler gets no user data, so the tapped item has to be remembered before the
    // call.
    m_nTapped = item;
    vqJson params;
    params.setInt("v1", m_nSchoolId);
    params.setInt("v2", m_nClassId);
    params.setStdString("v3", FlagsText(*m_pFlags, item));
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    // If the call does not start, the waiting box shown just before is taken down here.
    if (!client->CallRpc(kSpacePath, "save_private_flag", &params, this,
                         httpresponse_selector(vqClassMomentsSetScene::onSaveReply), nullptr))
        GetDialogServices().HideWaitingBox();
    return true;
}

// A 200 reply with an empty body counts as no confirmation: the box is closed and the switch keeps
// its state. Otherwise the change is applied only if v.v1 is true in the reply.
void vqClassMomentsSetScene::onSaveReply(int status, vqHttpResponse* response, void*) {
    int length = 0;
    if (status == 200 && response && (response->getBody(&length) == nullptr || length == 0)) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (v && v->getBool("v1", false))
        applySwitch();
}

void vqClassMomentsSetScene::applySwitch() {
    CLCCheckButton* button = switchOf(m_nTapped);
    if (button == nullptr)
        return;
    // The mark belongs to the caller and tells it that something changed; it is written only after
    // a confirmed save.
    if (m_pRefreshMark)
        *m_pRefreshMark = 1;
    // Inverts the same flag that FlagsText inverted in the request. Items count from 1 and FlagOf
    // from 0, hence the minus one.
    bool* flag = FlagOf(*m_pFlags, m_nTapped - 1);
    *flag = !*flag;
    button->SetChecked(*flag);
    button->UpdateState();
}
