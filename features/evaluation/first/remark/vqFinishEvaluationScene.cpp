/*
 * Shows the collected evaluation for a last look and sends it once the user confirms. scene()
 * builds the screen, and SetUp() writes scores, total and evaluator caption into list rows found
 * by their layout names. The remark is filled in on the first onEnter(). A click on the submit
 * button passes through OnSubmit, OnSubmitConfirmed and OnSubmitted in turn, the last of which
 * closes the screens or reports the failure and stays.
 */
#include "features/evaluation/first/remark/vqFinishEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace cocos2d;

namespace {

// Item n takes the row at index n - 1, so the order here must follow the item numbers 1 to 6 used
// in SetUp().
constexpr const char* kItemRows[] = {"Panel_13_0",         "Panel_13_0_1",         "Panel_13_0_1_2",
                                     "Panel_13_0_1_2_3",   "Panel_13_0_1_2_3_4",   "Panel_13_0_1_2_3_4_5"};
constexpr const char* kTotalRow = "Panel_13";
constexpr const char* kEvaluatorRow = "Panel_13_0_1_2_3_4_5_6";
constexpr const char* kRemarkRow = "Panel_13_0_1_2_3_4_5_6_7";

// A missing row or label is passed over, so SetUp() still fills the other rows.
void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr)
        label->SetText(text.c_str());
}

}  // namespace

vqFinishEvaluationScene::vqFinishEvaluationScene(vqEvalutionMgrData* data) : manager(data) {
    CC_SAFE_RETAIN(manager);
}

vqFinishEvaluationScene::~vqFinishEvaluationScene() {
    CC_SAFE_RELEASE(manager);
}

CCScene* vqFinishEvaluationScene::scene(vqEvalutionMgrData* manager) {
    auto* screen = new vqFinishEvaluationScene(manager);
    // The manager is tested first because SetUp() reads scores through it. On failure release()
    // destroys the half-built screen, and the caller gets an empty scene it can still push.
    if (!manager || !screen->init() || !screen->SetUp()) {
        screen->release();
        return CCScene::create();
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqFinishEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_12");
    auto* submit = FindChildAs<CLCButton>(root, "Button_65");
    if (!list || !submit)
        return false;
    BindPopSceneOnClick(root->FindByName("Button_3"));
    submit->event.SetHandler(this, event_selector(vqFinishEvaluationScene::OnSubmit), nullptr);
    int64_t total = 0;
    for (int item = 1; item <= 6; ++item) {
        const int score = manager->ItemScore(item, 1);
        // Summed in 64 bits so that six int scores cannot overflow; the clamp below brings the
        // total back to the int range, so 2147483647 + 1 is shown as 2147483647.
        total += score;
        SetLabel(list->FindByName(kItemRows[item - 1]), "Label_15_0_1", std::to_string(score));
    }
    SetLabel(list->FindByName(kTotalRow), "Label_15_0_1",
             std::to_string(std::clamp<int64_t>(total, INT_MIN, INT_MAX)));
    // Any other role, such as the 1 set for a pupil, keeps the caption that the layout carries.
    if (manager->valuatorRole == 2 || manager->valuatorRole == 3)
        SetLabel(list->FindByName(kEvaluatorRow), "Label_15_0",
                 GetRscString(manager->valuatorRole == 2 ? "@eva_parent_eva" : "@eva_teachers_eva", ""));
    return true;
}

void vqFinishEvaluationScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    // The row changes its height to fit the remark, so the list must be laid out again afterwards.
    GrowRowForText(list->FindByName(kRemarkRow), "Label_15_0", manager->remark);
    list->listView->Reload();
}

bool vqFinishEvaluationScene::OnSubmit(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    GetDialogServices().ShowMessageBoxFor(GetMsgString(GetRscString("@eva_confirm_submit", "")),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                          msgbox_selector(vqFinishEvaluationScene::OnSubmitConfirmed));
    return true;
}

void vqFinishEvaluationScene::OnSubmitConfirmed(int, int buttonId, void*, void*) {
    // Another answer than OK sends nothing and leaves the summary open.
    if (buttonId == vqAnswers::kOk)
        manager->Submit(this, evaluation_selector(vqFinishEvaluationScene::OnSubmitted));
}

void vqFinishEvaluationScene::OnSubmitted(int status, int) {
    if (status == vqEvalutionMgrData::kStatusOk) {
        CCDirector* director = CCDirector::sharedDirector();
        // The three scenes must lie on top of the stack in this order: the summary, the remark
        // screen that pushed it, and the details screen below that.
        for (int i = 0; i < kScreensClosed; ++i)
            director->popScene();
        return;
    }
    // Nothing was recorded: the user is told so and may submit again.
    const std::string message = manager->failureMessage.empty() ? GetMsgString(GetRscString("@eva_submit_failed", ""))
                                                                : manager->failureMessage;
    GetDialogServices().ShowMessageBox(message.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}
