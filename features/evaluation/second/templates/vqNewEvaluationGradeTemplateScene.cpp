#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationAddEvaTypeScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateBoxes.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using namespace vqNewEvaluationTemplateBoxes;

namespace {

constexpr int kParentRole = 2;
enum Template { kTitleRow, kAddRow, kOfflineRow, kExplainRow };
const char* const kTemplateNames[] = {"g1", "jia", "xia", "suom"};

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

std::string vqNewEvaluationGradeTemplateScene::TemplateTitle(const stNewEvaluationParam& param) {
    const std::string gradeKey = "@class_mgr_grade" + std::to_string(param.grade);
    std::string title;
    FormatRscString(&title,
                    param.role == kParentRole ? "@eva_family_template_label" : "@eva_teacher_template_label",
                    GetRscString(gradeKey.c_str(), ""));
    return title;
}

vqNewEvaluationGradeTemplateScene::vqNewEvaluationGradeTemplateScene(const stNewEvaluationParam& given)
    : param(given), manager(new vqNewEvalutionMgrData()) {}

vqNewEvaluationGradeTemplateScene::~vqNewEvaluationGradeTemplateScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(manager);
}

vqNewEvaluationGradeTemplateScene* vqNewEvaluationGradeTemplateScene::create(
    const stNewEvaluationParam& param) {
    auto* screen = new vqNewEvaluationGradeTemplateScene(param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationGradeTemplateScene::scene(const stNewEvaluationParam& param) {
    vqNewEvaluationGradeTemplateScene* screen = create(param);
    return screen ? CEasyScene::SceneHolding(screen) : CCScene::create();
}

bool vqNewEvaluationGradeTemplateScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* top = root->FindByName("ding");
    list = FindChildAs<CLCListView>(root, "bianq");
    if (!top || !list)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    if (auto* reset = FindChildAs<CLCButton>(top, "Button_48_0"))
        reset->event.SetHandler(this, event_selector(vqNewEvaluationGradeTemplateScene::OnButton),
                                reinterpret_cast<void*>(static_cast<intptr_t>(kReset)));
    vqNewEvaluationRows::SetText(top, "txt", TemplateTitle(param));
    for (const char* name : {"piaoqian", "timu"})
        if (CLCBase* panel = root->FindByName(name))
            panel->removeFromParent();
    for (int i = 0; i < 4; ++i)
        if (!(templates[i] = CLCBase::TakeTemplate(list, kTemplateNames[i])))
            return false;
    return true;
}

void vqNewEvaluationGradeTemplateScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // The details screen takes listDirty for its own reload; a title renamed there still leaves its new name.
    if (!first && !manager->listDirty && manager->editedTitleName.empty())
        return;
    manager->listDirty = false;
    manager->editedTitleName.clear();
    Load();
}

void vqNewEvaluationGradeTemplateScene::Load() {
    if (!manager->RequestEditTitles(param, this,
                                    evaluation_selector(vqNewEvaluationGradeTemplateScene::OnTitlesLoaded)))
        OnTitlesLoaded(vqNewEvalutionMgrData::kStatusFailed, 0);
}

CLCBase* vqNewEvaluationGradeTemplateScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

void vqNewEvaluationGradeTemplateScene::BindButton(CLCBase* row, const char* name, int action, int index) {
    auto* button = row ? FindChildAs<CLCButton>(row, name) : nullptr;
    if (!button)
        return;
    button->setTag(index);
    button->event.SetHandler(this, event_selector(vqNewEvaluationGradeTemplateScene::OnButton),
                             reinterpret_cast<void*>(static_cast<intptr_t>(action)));
}

void vqNewEvaluationGradeTemplateScene::OnTitlesLoaded(int, int) {
    list->listView->RemoveAllCells();
    titleRows.clear();
    for (size_t i = 0; i < manager->editTitles.size(); ++i) {
        const int index = static_cast<int>(i);
        CLCBase* row = AddRow(templates[kTitleRow]);
        if (!row)
            continue;
        vqNewEvaluationRows::SetText(row, "t1", manager->editTitles[i].title);
        vqNewEvaluationRows::Hide(row, "t2");
        vqNewEvaluationRows::Hide(row, "t3");
        BindButton(row, "bianj", kEdit, index);
        BindButton(row, "shanc", kDelete, index);
        titleRows.push_back(row);
    }
    BindButton(AddRow(templates[kAddRow]), "tianj", kAdd, 0);
    BindButton(AddRow(templates[kOfflineRow]), "xiaz", kOffline, 0);
    AddRow(templates[kExplainRow]);
    list->listView->Reload();
}

bool vqNewEvaluationGradeTemplateScene::OnButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int index = p1 ? static_cast<CCNode*>(p1)->getTag() : -1;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    switch (FromData(userData)) {
        case kEdit:
            OpenTitle(index);
            break;
        case kDelete:
            AskDelete(index);
            break;
        case kAdd:
            if (manager->editTitles.size() >= kMaxTitles)
                ShowOk("@eva_reserve_maxevatype");
            else
                vqNewEvaluationScreens::PushOrTell(vqNewEvaluationAddEvaTypeScene::scene(
                    vqNewEvaluationAddEvaTypeScene::kAddMode, stEvaEditTitle{}, manager, param));
            break;
        case kReset:
            AskOkCancel("@eva_confirm_reset", this,
                        msgbox_selector(vqNewEvaluationGradeTemplateScene::OnResetConfirmed));
            break;
        case kOffline: {
            std::vector<int> titleIds;
            for (const stEvaEditTitle& title : manager->editTitles)
                titleIds.push_back(title.titleId);
            vqNewEvaluationScreens::PushOrTell(
                screens.offlineUpload ? screens.offlineUpload(titleIds, manager, param) : nullptr);
            break;
        }
        default:
            break;
    }
    return true;
}

void vqNewEvaluationGradeTemplateScene::OpenTitle(int index) {
    if (index < 0 || static_cast<size_t>(index) >= manager->editTitles.size())
        return;
    const stEvaEditTitle& title = manager->editTitles[index];
    stNewEvaluationParam edited = param;
    edited.titleId = title.titleId;
    vqNewTeacherEvaluationDetailsScene* details = vqNewTeacherEvaluationDetailsScene::create(0, &edited);
    if (!details)
        return;
    details->SetManager(manager);
    details->SetEditTitle(title);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
}

void vqNewEvaluationGradeTemplateScene::AskDelete(int index) {
    if (index < 0 || static_cast<size_t>(index) >= manager->editTitles.size())
        return;
    if (manager->editTitles.size() == 1) {
        ShowOk("@eva_reserve_leastoneevatype");
        return;
    }
    pendingDelete = index;
    AskOkCancel("@eva_confirm_del", this,
                msgbox_selector(vqNewEvaluationGradeTemplateScene::OnDeleteConfirmed));
}

void vqNewEvaluationGradeTemplateScene::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    const int index = pendingDelete;
    pendingDelete = -1;
    if (buttonId != vqAnswers::kOk || index < 0 || static_cast<size_t>(index) >= manager->editTitles.size())
        return;
    manager->templateModified = true;
    const stEvaEditTitle title = manager->editTitles[index];
    stNewEvaluationParam deleted = param;
    deleted.titleId = title.titleId;
    manager->DeleteTitle(deleted, title.typeId, this,
                         evaluation_selector(vqNewEvaluationGradeTemplateScene::OnTitleDeleted));
}

void vqNewEvaluationGradeTemplateScene::OnTitleDeleted(int status, int) {
    if (status == vqNewEvalutionMgrData::kStatusOk)
        Load();
    else
        ShowOk("@eva_del_fail");
}

void vqNewEvaluationGradeTemplateScene::OnResetConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    manager->param = param;
    manager->RecoverQuestions(this, evaluation_selector(vqNewEvaluationGradeTemplateScene::OnReset));
}

void vqNewEvaluationGradeTemplateScene::OnReset(int status, int) {
    if (status != vqNewEvalutionMgrData::kStatusOk) {
        ShowOk("@eva_reset_grade_fail");
        return;
    }
    vqNewEvalutionMgrData::ReleaseQuestionLists(manager->questions);
    Load();
}
