/*
 * Lists a school's grades from rows cloned out of the layout, and opens further screens from them.
 * The school id is set on the screen only after create() has run, so init() works without it; the
 * first onEnter() puts it to use in the header and the grade request. The reply handler stores
 * each accepted grade and writes its id into the row's layoutOrder. The tap handler reads the id
 * back from there, the row itself being the handler's user data.
 */
#include "features/evaluation/first/admin/vqEvaluationAdminScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/admin/vqEvaluationRules.h"
#include "features/evaluation/first/admin/vqEvaluationSetFrequencyScene.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "features/evaluation/first/data/stEvaluationParam.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {
constexpr int kTemplateEditing = 0;
}

// When init() fails, release() drops the reference made by new, so the destructor also runs on
// half-built screens.
vqEvaluationAdminScene* vqEvaluationAdminScene::create() {
    auto* screen = new vqEvaluationAdminScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationAdminScene::scene(int schoolId) {
    if (schoolId <= 0)
        return nullptr;
    vqEvaluationAdminScene* screen = create();
    if (!screen)
        return nullptr;
    screen->schoolId = schoolId;
    return CEasyScene::SceneHolding(screen);
}

vqEvaluationAdminScene::~vqEvaluationAdminScene() {
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(separatorTemplate);
}

bool vqEvaluationAdminScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_57");
    if (!list)
        return false;
    list->listView->spacing = 0;
    CLCBase* row = list->FindRow("Panel_m1");
    CLCBase* separator = list->FindRow("Panel_17");
    // Both rows are taken out before either is checked. If just one is found, init() fails with
    // that one held, and the destructor releases it while skipping the null one.
    rowTemplate = row ? CLCBase::TakeOut(row) : nullptr;
    separatorTemplate = separator ? CLCBase::TakeOut(separator) : nullptr;
    if (!rowTemplate || !separatorTemplate)
        return false;
    if (CLCBase* unused = root->FindByName("Panel_57"))
        unused->removeFromParent();
    BindPopSceneOnClick(root->FindByName("Button_3"));
    BindEvaluationRules(root->FindByName("Button_55"));
    if (auto* mode = FindChildAs<CLCButton>(root, "Button_63"))
        mode->event.SetHandler(this, event_selector(vqEvaluationAdminScene::OnSetModeButton), nullptr);
    return true;
}

void vqEvaluationAdminScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    // The engine calls onEnter() again when a screen pushed above this one is popped. Without this
    // guard the grades would be requested again and their rows added a second time.
    if (!first)
        return;
    SetupHeader();
    EvaluationGet(this, "/evaluation/school/gradelist?schoolid=" + std::to_string(schoolId),
                  httpresponse_selector(vqEvaluationAdminScene::OnGradeListReply));
}

void vqEvaluationAdminScene::SetupHeader() {
    CLCBase* root = Root();
    if (auto* title = FindChildAs<CLCText>(root, "Label_6"))
        title->SetText(GetRscString("@evaluation_btn_admin", ""));
    if (auto* school = FindChildAs<CLCText>(root, "Label_59"))
        school->SetNickName(schoolId, true, "%s");
}

void vqEvaluationAdminScene::OnGradeListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // The cap counts accepted grades, not elements of the reply: an element that is skipped does
    // not use up one of the 100 places. A failed request leaves data null and the loop does not
    // run.
    for (size_t i = 0; data && i < data->size() && grades.size() < kMaxGrades; ++i) {
        vqJsonNode* node = (*data)[i];
        vqJson* grade = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // Both clones must exist before anything is stored or added, so grades and rows keep the
        // same length and no separator stands without its row.
        CLCBase* separator = grade ? CLCBase::Clone(separatorTemplate) : nullptr;
        CLCBase* row = separator ? CLCBase::Clone(rowTemplate) : nullptr;
        if (!row)
            continue;
        grades.push_back({grade->getInt("id", 0), grade->getString("name", "")});
        separator->setVisible(true);
        list->AddItem(separator, -1);
        row->setVisible(true);
        // The row carries the grade id for OnGradeTapped(). An entry without an id counts as 0.
        row->layoutOrder = grades.back().id;
        if (auto* name = FindChildAs<CLCText>(row, "Label_75"))
            name->SetText(grades.back().name.c_str());
        if (auto* button = FindChildAs<CLCButton>(row, "Button_158"))
            button->event.SetHandler(this, event_selector(vqEvaluationAdminScene::OnGradeTapped), row);
        list->AddItem(row, -1);
        rows.push_back(row);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

bool vqEvaluationAdminScene::OnGradeTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Filled by position: the school id first, then the id of the tapped grade.
    const stEvaluationParam param{schoolId, static_cast<CLCBase*>(userData)->layoutOrder, 0, 0, 0, 0, 1, 1, 0};
    if (vqTeacherEvaluationDetailsScene* details = vqTeacherEvaluationDetailsScene::create(kTemplateEditing, &param))
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
    return true;
}

bool vqEvaluationAdminScene::OnSetModeButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // A null scene pushes nothing, yet the click is still reported as handled.
    if (CCScene* frequency = vqEvaluationSetFrequencyScene::scene(schoolId))
        CCDirector::sharedDirector()->pushScene(frequency);
    return true;
}
