/*
 * Collects the comment of a parent or teacher and passes it on through the manager. SetUp clones
 * one set of templates into a different row order for each mode. In mode 2 the first entry
 * requests the pupil's comment, and later entries show what the manager holds by then. The finish,
 * correction and comment buttons share OnButton, which tells them apart by the id in their user
 * data. Finishing sends nothing itself: it stores the text and the mode in the manager and pushes
 * the summary, which submits them.
 */
#include "features/evaluation/second/remark/vqNewParentEvaluationScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/comments/vqNewEvaParentStudentCommentsScene.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/remark/vqNewCommentRule.h"
#include "features/evaluation/second/remark/vqNewFinishEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewSelfEvaluationScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Indices into templates, in the order of the names listed in SetUp.
enum Panel { kPupilHeader, kPupilText, kEvaluator, kEditor, kTeacherButtons, kGap };

// Widens the int to pointer size before the cast; OnButton undoes the two casts in reverse order
// to get the button id back.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqNewParentEvaluationScene::vqNewParentEvaluationScene(vqNewEvalutionMgrData* data, int screenMode)
    : manager(data), mode(screenMode) {
    CC_SAFE_RETAIN(manager);
    // Starts as a copy of the manager's param, which SetParam can replace without touching the
    // manager.
    if (manager)
        param = manager->param;
}

vqNewParentEvaluationScene::~vqNewParentEvaluationScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(manager);
}

CCScene* vqNewParentEvaluationScene::scene(vqNewEvalutionMgrData* manager, int mode) {
    // SetUp has row orders for modes 2 and 3 only, so any other mode is refused before anything is
    // allocated.
    if (!manager || (mode != 2 && mode != 3))
        return nullptr;
    auto* screen = new vqNewParentEvaluationScene(manager, mode);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

// Changes whose comment is requested and which pupil's comments the teacher opens. The correction
// and the summary keep using the manager's own param.
void vqNewParentEvaluationScene::SetParam(const stNewEvaluationParam& given) {
    param = given;
}

CLCBase* vqNewParentEvaluationScene::AddPanel(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

bool vqNewParentEvaluationScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_55");
    auto* finish = FindChildAs<CLCButton>(root, "Button_65");
    if (!list || !finish)
        return false;
    const char* names[] = {"Panel_13", "Panel_13_0", "Panel_13_1", "Panel_13_0_0", "Panel_13_2", "Panel_79"};
    for (int i = 0; i < 6; ++i) {
        CLCBase* found = list->FindRow(names[i]);
        templates[i] = found ? CLCBase::TakeOut(found) : nullptr;
        if (!templates[i])
            return false;
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    const auto handler = event_selector(vqNewParentEvaluationScene::OnButton);
    finish->SetText(GetRscString("@groupcreat_button_no", ""));
    finish->event.SetHandler(this, handler, AsData(kFinish));
    CLCBase* editorRow = nullptr;
    // A parent gets the pupil's header and comment first, then the evaluator row and the editor. A
    // teacher gets the two comment buttons, a gap, the evaluator row and the editor.
    if (mode == 2) {
        CLCBase* header = AddPanel(templates[kPupilHeader]);
        if (CLCBase* correct = header ? header->FindByName("Button_54") : nullptr)
            correct->event.SetHandler(this, handler, AsData(kCorrect));
        // Kept because its text arrives later, with the reply to the request made in onEnter.
        childCommentRow = AddPanel(templates[kPupilText]);
        AddPanel(templates[kEvaluator]);
        editorRow = AddPanel(templates[kEditor]);
        AddPanel(templates[kGap]);
    } else {
        CLCBase* buttons = AddPanel(templates[kTeacherButtons]);
        if (CLCBase* own = buttons ? buttons->FindByName("Button_54") : nullptr)
            own->event.SetHandler(this, handler, AsData(kPupilComment));
        if (CLCBase* parents = buttons ? buttons->FindByName("Button_54_0") : nullptr)
            parents->event.SetHandler(this, handler, AsData(kParentComments));
        AddPanel(templates[kGap]);
        CLCBase* evaluator = AddPanel(templates[kEvaluator]);
        // Only the teacher's mode replaces this label; mode 2 keeps the template's text.
        if (auto* label = evaluator ? FindChildAs<CLCText>(evaluator, "Label_15_0") : nullptr)
            label->SetText(GetRscString("@eva_teachers_eva", ""));
        editorRow = AddPanel(templates[kEditor]);
    }
    editor = editorRow ? FindChildAs<CLCEdit>(editorRow, "TextField_68") : nullptr;
    // OnButton reads the editor without a check, so a layout without one must fail here.
    if (!editor)
        return false;
    editor->SetMaxTextCount(kMaxCharacters);
    // Shows a comment the manager already holds, so it can be edited further.
    editor->SetText(manager->commentText.c_str());
    list->listView->Reload();
    return true;
}

void vqNewParentEvaluationScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // The teacher's list has no row for the pupil's comment, so there is nothing to load or
    // refresh.
    if (mode != 2)
        return;
    // Coming back from a correction needs no new request: a successful save has already put the
    // new text into the manager's userComment.
    if (first)
        manager->RequestUserComment(param, this, evaluation_selector(vqNewParentEvaluationScene::OnChildCommentLoaded));
    else
        ShowChildComment();
}

void vqNewParentEvaluationScene::OnChildCommentLoaded(int status, int) {
    const bool read = status == vqNewEvalutionMgrData::kStatusOk;
    // Once true it stays true, so a later failed read does not block corrections again.
    childCommentRead = childCommentRead || read;
    ShowChildComment();
    // A correction opens only over a comment the server gave, so that it updates the one that exists.
    if (correctionAsked && read) {
        correctionAsked = false;
        OpenCorrection();
    }
    // Cleared after a failed read too, so that the next tap on the correction button can ask
    // again.
    correctionAsked = false;
}

void vqNewParentEvaluationScene::ShowChildComment() {
    GrowRowForText(childCommentRow, "Label_15_0", manager->userComment);
    list->listView->Reload();
}

void vqNewParentEvaluationScene::OpenCorrection() {
    // Mode 2 makes the next screen start from the manager's userComment and save under the pupil's
    // id.
    if (CCScene* next = vqNewSelfEvaluationScene::scene(manager, 2, manager->param))
        CCDirector::sharedDirector()->pushScene(next);
}

bool vqNewParentEvaluationScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kFinish: {
            const std::string text = vqNewCommentRule::Trimmed(editor->GetText());
            // A rejected text still counts as a handled click. The user has been told why, and
            // neither the manager nor the scene stack has changed.
            if (!vqNewCommentRule::Check(text, nullptr))
                return true;
            // Both values must be set before the summary is made: its SetUp chooses rows by
            // flowMode, and its onEnter shows commentText.
            manager->commentText = text;
            manager->flowMode = mode;
            if (CCScene* next = vqNewFinishEvaluationScene::scene(manager))
                CCDirector::sharedDirector()->pushScene(next);
            return true;
        }
        case kCorrect:
            // With the comment read, the correction opens at once. Otherwise the first tap
            // requests the comment and the reply opens the correction, while further taps during
            // the wait do nothing.
            if (childCommentRead) {
                OpenCorrection();
            } else if (!correctionAsked) {
                correctionAsked = true;
                manager->RequestUserComment(param, this,
                                            evaluation_selector(vqNewParentEvaluationScene::OnChildCommentLoaded));
            }
            return true;
        case kPupilComment:
        case kParentComments: {
            // The pupil's button gives kind 1 and the parents' button kind 2; the rest of the two
            // cases is the same.
            const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kPupilComment ? 1 : 2;
            if (CCScene* next = vqNewEvaParentStudentCommentsScene::scene(kind, param.studentId, manager->param))
                CCDirector::sharedDirector()->pushScene(next);
            return true;
        }
        default:
            return true;
    }
}
