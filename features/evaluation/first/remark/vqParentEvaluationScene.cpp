/*
 * Lets a parent (mode 2) or a teacher (mode 3) write a remark and move on to the summary. SetUp()
 * takes six panels out of the layout's list and puts back those the mode needs, in its own order.
 * In mode 2 the first onEnter() asks for the child's self remark, and ShowSelfRemark() draws what
 * the manager holds. The manager is the shared state: the remark and the role are stored there
 * before the summary is opened. SetParam() must run after scene() and before the screen is
 * entered, since the student id is read from param.
 */
#include "features/evaluation/first/remark/vqParentEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/comments/vqEvaluationCommentListScene.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/remark/vqEvaluationRemarkRule.h"
#include "features/evaluation/first/remark/vqFinishEvaluationScene.h"
#include "features/evaluation/first/remark/vqSelfEvaluationScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

enum ButtonId { kFinish = 0, kCorrect = 1, kPupilRemarks = 2, kParentRemarks = 3 };

// The id travels inside the pointer value itself and is not an address; OnButton() turns it back
// through intptr_t.
void* IdOf(ButtonId id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

}  // namespace

vqParentEvaluationScene::vqParentEvaluationScene(vqEvalutionMgrData* data, int screenMode)
    : manager(data), mode(screenMode) {
    CC_SAFE_RETAIN(manager);
}

vqParentEvaluationScene::~vqParentEvaluationScene() {
    // These are the references taken in SetUp(). They matter for panels the mode leaves out of the
    // list, which have no parent to hold them.
    for (CLCBase* panel : panels)
        panel->release();
    CC_SAFE_RELEASE(manager);
}

CCScene* vqParentEvaluationScene::scene(vqEvalutionMgrData* manager, int mode) {
    auto* screen = new vqParentEvaluationScene(manager, mode);
    // Other modes are refused because the mode picks the panels and is later stored as the
    // evaluator's role.
    if (!manager || (mode != 2 && mode != 3) || !screen->init() || !screen->SetUp()) {
        screen->release();
        return CCScene::create();
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

CLCBase* vqParentEvaluationScene::AddPanel(CLCBase* templ) {
    if (!templ)
        return nullptr;
    templ->setVisible(true);
    list->AddItem(templ, -1);
    return templ;
}

bool vqParentEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_55");
    auto* finish = FindChildAs<CLCButton>(root, "Button_65");
    if (!list || !finish)
        return false;
    // The order of the names fixes the indexes 0 to 5 read below. If a panel is missing SetUp()
    // fails, and the destructor releases the ones already collected.
    for (const char* name : {"Panel_13", "Panel_13_0", "Panel_13_1", "Panel_13_0_0", "Panel_79", "Panel_13_2"}) {
        CLCBase* found = list->FindByName(name);
        CLCBase* panel = found ? CLCBase::TakeOut(found) : nullptr;
        if (!panel)
            return false;
        panels.push_back(panel);
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    finish->event.SetHandler(this, event_selector(vqParentEvaluationScene::OnButton), IdOf(kFinish));
    CLCBase* first = panels[0];
    CLCBase* selfRow = panels[1];
    CLCBase* caption = panels[2];
    CLCBase* editorRow = panels[3];
    CLCBase* gap = panels[4];
    CLCBase* teacherButtons = panels[5];
    if (mode == 2) {
        AddPanel(first);
        if (auto* button = FindChildAs<CLCButton>(first, "Button_54"))
            button->event.SetHandler(this, event_selector(vqParentEvaluationScene::OnButton), IdOf(kCorrect));
        // Set in mode 2 alone; in mode 3 it stays null, which is why onEnter() leaves early there.
        selfRemarkRow = AddPanel(selfRow);
        AddPanel(caption);
        AddPanel(editorRow);
        AddPanel(gap);
    } else {
        AddPanel(teacherButtons);
        if (auto* button = FindChildAs<CLCButton>(teacherButtons, "Button_54"))
            button->event.SetHandler(this, event_selector(vqParentEvaluationScene::OnButton), IdOf(kPupilRemarks));
        if (auto* button = FindChildAs<CLCButton>(teacherButtons, "Button_54_0"))
            button->event.SetHandler(this, event_selector(vqParentEvaluationScene::OnButton), IdOf(kParentRemarks));
        AddPanel(gap);
        AddPanel(caption);
        // The caption panel serves both modes, so the teacher's wording replaces the layout's text
        // here.
        if (auto* label = FindChildAs<CLCText>(caption, "Label_15_0"))
            label->SetText(GetRscString("@eva_teachers_eva", ""));
        AddPanel(editorRow);
    }
    editor = FindChildAs<CLCEdit>(editorRow, "TextField_68");
    if (!editor)
        return false;
    editor->SetMaxTextCount(vqEvaluationRemarkRule::kMaxCharacters);
    // The remark lives in the manager, so text accepted earlier comes back when the screen is
    // built anew.
    editor->SetText(manager->remark.c_str());
    list->listView->Reload();
    return true;
}

void vqParentEvaluationScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (mode != 2)
        return;
    // On return from the correction screen the manager may hold a changed self remark, so it is
    // drawn again without another request.
    if (!first) {
        ShowSelfRemark();
        return;
    }
    // A copy is changed so that param keeps its own ids. The pupil stands as his own evaluator
    // with role 1, which asks for the self remark.
    stEvaluationParam asked = param;
    asked.validatorId = param.studentId;
    asked.role = 1;
    // When no request was started, the self remark already in the manager is shown instead.
    if (!manager->RequestRemark(asked, this, evaluation_selector(vqParentEvaluationScene::OnRemarkLoaded)))
        ShowSelfRemark();
}

void vqParentEvaluationScene::OnRemarkLoaded(int, int) {
    // The status is not looked at: after a failure the row shows whatever self remark the manager
    // has.
    ShowSelfRemark();
}

void vqParentEvaluationScene::ShowSelfRemark() {
    GrowRowForText(selfRemarkRow, "Label_15_0", manager->selfRemark);
    list->listView->Reload();
}

bool vqParentEvaluationScene::OnButton(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    switch (static_cast<ButtonId>(reinterpret_cast<intptr_t>(userData))) {
        case kFinish: {
            const std::string text = editor->GetText() ? editor->GetText() : "";
            // The length rule holds for an empty remark as well.
            if (!vqEvaluationRemarkRule::Check(text, nullptr))
                return true;
            // Remark and role must be stored before the summary is made, because its SetUp() reads
            // the role during creation.
            manager->remark = text;
            manager->valuatorRole = mode;
            CCDirector::sharedDirector()->pushScene(vqFinishEvaluationScene::scene(manager));
            break;
        }
        case kCorrect:
            // Mode 2 makes that screen edit the manager's selfRemark and not the remark typed
            // here.
            CCDirector::sharedDirector()->pushScene(vqSelfEvaluationScene::scene(manager, 2));
            break;
        case kPupilRemarks:
        case kParentRemarks:
            // The pupils' button gives 1 and the parents' button gives 2; without a scene nothing
            // is pushed.
            if (CCScene* next = vqEvaluationCommentListScene::scene(
                    false, reinterpret_cast<intptr_t>(userData) == kPupilRemarks ? 1 : 2, param.studentId, 0))
                CCDirector::sharedDirector()->pushScene(next);
            break;
    }
    return true;
}
