/*
 * Shows the three evaluation frequencies as rows, marks the school's current one and sends a new
 * choice after an SMS code. The rows are built before the current setting is requested, because
 * the reply handler marks them. The field frequency links the steps: the reply or a tap sets it,
 * the check boxes mirror it and the final request sends it. Confirming opens the code screen,
 * which fills code and then calls SendMode().
 */
#include "features/evaluation/first/admin/vqEvaluationSetFrequencyScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/admin/vqEvaluationCodeScene.h"
#include "features/evaluation/first/admin/vqEvaluationRules.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kJuly = 7;
constexpr int kAugust = 8;

// The change is offered in July and August of the local clock, between two school years.
bool InEditWindow() {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local {};
    // If the local time cannot be worked out, the window counts as closed.
    if (!localtime_r(&now, &local))
        return false;
    // tm_mon counts from 0, so July arrives as 6 and becomes 7.
    const int month = local.tm_mon + 1;
    return month == kJuly || month == kAugust;
}

std::string LoginName() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_strLoginName : "";
}

void ShowBox(const char* text, int icon) {
    GetDialogServices().ShowMsgBox(text, "", kMsgBoxOk | icon, nullptr, nullptr);
}

}  // namespace

vqEvaluationSetFrequencyScene* vqEvaluationSetFrequencyScene::create() {
    auto* screen = new vqEvaluationSetFrequencyScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationSetFrequencyScene::scene(int schoolId) {
    if (schoolId <= 0)
        return nullptr;
    vqEvaluationSetFrequencyScene* screen = create();
    if (!screen)
        return nullptr;
    screen->schoolId = schoolId;
    return CEasyScene::SceneHolding(screen);
}

vqEvaluationSetFrequencyScene::~vqEvaluationSetFrequencyScene() {
    CC_SAFE_RELEASE(rowTemplate);
}

bool vqEvaluationSetFrequencyScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_57");
    CLCBase* row = list ? list->FindRow("Panel_63") : nullptr;
    rowTemplate = row ? CLCBase::TakeOut(row) : nullptr;
    // This one check also covers a missing list, since the row is then null as well; list can be
    // used below without a test of its own.
    if (!rowTemplate)
        return false;
    list->listView->spacing = 0;
    for (const char* unused : {"Panel_39", "Panel_17"}) {
        if (CLCBase* panel = list->FindRow(unused))
            panel->removeFromParent();
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    BindEvaluationRules(root->FindByName("Button_55"));
    if (auto* confirm = FindChildAs<CLCButton>(root, "Button_59"))
        confirm->event.SetHandler(this, event_selector(vqEvaluationSetFrequencyScene::OnConfirm), nullptr);
    return true;
}

void vqEvaluationSetFrequencyScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    BuildOptions();
    EvaluationGet(this, "/evaluation/school/getmode?schoolid=" + std::to_string(schoolId),
                  httpresponse_selector(vqEvaluationSetFrequencyScene::OnModeReply));
}

void vqEvaluationSetFrequencyScene::BuildOptions() {
    CLCBase* root = Root();
    if (auto* title = FindChildAs<CLCText>(root, "Label_6"))
        title->SetText(GetRscString("@evaluation_set_mode", ""));
    const char* const names[] = {"@evaluation_frequency_each_month", "@evaluation_frequency_each_2month",
                                 "@evaluation_frequency_each_semester"};
    // The value is both the row's identity and the number sent to the server: 1 is each month, 2
    // every two months, 3 each semester. It starts at 1, hence names[value - 1]; another option
    // needs a name in the array as well as a higher limit.
    for (int value = 1; value <= kEachSemester; ++value) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        row->layoutOrder = value;
        if (auto* label = FindChildAs<CLCText>(row, "Label_65"))
            label->SetText(GetRscString(names[value - 1], ""));
        if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_66")) {
            // The box only displays the choice. Taps arrive through Button_64, and UpdateChecks()
            // sets the mark.
            box->manualCheck = true;
            box->SetChecked(true);
            box->SetEnabled(false);
        }
        if (auto* button = FindChildAs<CLCButton>(row, "Button_64"))
            button->event.SetHandler(this, event_selector(vqEvaluationSetFrequencyScene::OnOptionTapped), row);
        list->AddItem(row, -1);
        rows.push_back(row);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
    // Decided once, while the rows are built; the tap and confirm handlers go by this stored
    // answer. Outside the window the rows still appear and still show the school's setting.
    canEdit = InEditWindow();
    if (!canEdit) {
        ShowPanel(root->FindByName("Panel_57"), false);
        if (auto* confirm = FindChildAs<CLCButton>(root, "Button_59"))
            confirm->SetDisabled(true);
    }
}

void vqEvaluationSetFrequencyScene::OnModeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        // A reply that has data but no frequency counts as each semester, 3.
        frequency = data->getInt("frequency", kEachSemester);
        section = data->getInt("section", 1);
    } else {
        // Without the school's setting no row may look like it: a confirm would replace the real one.
        frequency = 0;
    }
    UpdateChecks();
}

void vqEvaluationSetFrequencyScene::UpdateChecks() {
    for (CLCBase* row : rows) {
        if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_66"))
            box->SetChecked(row->layoutOrder == frequency);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

bool vqEvaluationSetFrequencyScene::OnOptionTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The tap counts as handled but changes nothing, so the marks keep showing the school's
    // setting.
    if (!canEdit)
        return true;
    frequency = static_cast<CLCBase*>(userData)->layoutOrder;
    section = 1;
    UpdateChecks();
    return true;
}

bool vqEvaluationSetFrequencyScene::OnConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (!canEdit)
        return true;
    // 0 is what OnModeReply() leaves when the setting could not be read; a row has to be tapped
    // before anything can be sent.
    if (frequency == 0) {
        ShowBox("@msg_evaluation_pick_frequency", kMsgBoxExclamationIcon);
        return true;
    }
    const std::string loginName = LoginName();
    // The code goes to the account's phone, so the login name must be a mobile number. This is
    // tested before the code screen opens because that screen requests the SMS as soon as it is
    // entered.
    if (!IsMobilePhoneNumber(loginName.c_str())) {
        ShowBox("@msg_evaluation_cant_get_code", kMsgBoxExclamationIcon);
        return true;
    }
    if (CCScene* codeScreen =
            vqEvaluationCodeScene::scene(this, evaluationcode_selector(vqEvaluationSetFrequencyScene::SendMode), &code))
        CCDirector::sharedDirector()->pushScene(codeScreen);
    return true;
}

void vqEvaluationSetFrequencyScene::SendMode(int, int, int, int) {
    // The request carries section 0 whatever the reply or a tap had stored. For school 12 and
    // frequency 2 the query starts schoolid=12&frequency=2&section=0, followed by the encoded
    // code.
    section = 0;
    // The code is a credential: kept out of every trace and encoded on its own.
    EvaluationGet(this,
                  "/evaluation/school/setmode?schoolid=" + std::to_string(schoolId) +
                      "&frequency=" + std::to_string(frequency) + "&section=" + std::to_string(section) +
                      "&code=" + vq_url_encode_component(code),
                  httpresponse_selector(vqEvaluationSetFrequencyScene::OnSetModeReply), nullptr,
                  vqEvaluationTrace::Hidden);
}

void vqEvaluationSetFrequencyScene::OnSetModeReply(int status, vqHttpResponse* response, void*) {
    // On failure the picked row stays marked, and confirming again asks for a new code.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().ShowMsgBox("@msg_evaluation_set_mode_success", "", kMsgBoxSuccessIcon, nullptr, nullptr);
}
