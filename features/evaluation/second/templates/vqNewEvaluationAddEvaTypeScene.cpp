#include "features/evaluation/second/templates/vqNewEvaluationAddEvaTypeScene.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateBoxes.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

const ccColor3B kSelectedType = {255, 230, 120};
const ccColor3B kOtherType = {255, 255, 255};

}  // namespace

vqNewEvaluationAddEvaTypeScene::vqNewEvaluationAddEvaTypeScene(int screenMode, const stEvaEditTitle& edited,
                                                               vqNewEvalutionMgrData* lent,
                                                               const stNewEvaluationParam& given)
    : mode(screenMode), title(edited), manager(lent), param(given) {}

vqNewEvaluationAddEvaTypeScene* vqNewEvaluationAddEvaTypeScene::create(int mode, const stEvaEditTitle& title,
                                                                       vqNewEvalutionMgrData* manager,
                                                                       const stNewEvaluationParam& param) {
    if (!manager || (mode != kAddMode && mode != kChangeMode))
        return nullptr;
    auto* screen = new vqNewEvaluationAddEvaTypeScene(mode, title, manager, param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationAddEvaTypeScene::scene(int mode, const stEvaEditTitle& title,
                                               vqNewEvalutionMgrData* manager,
                                               const stNewEvaluationParam& param) {
    vqNewEvaluationAddEvaTypeScene* screen = create(mode, title, manager, param);
    return screen ? CEasyScene::SceneHolding(screen) : CCScene::create();
}

bool vqNewEvaluationAddEvaTypeScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* top = root->FindByName("ding");
    CLCBase* panel = root->FindByName("piaoqian");
    if (!top || !panel)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    vqNewEvaluationRows::Hide(top, "Button_48_0");
    for (const char* name : {"timu", "bianq"})
        if (CLCBase* other = root->FindByName(name))
            other->removeFromParent();
    auto* save = FindChildAs<CLCButton>(panel, "jia");
    nameField = FindChildAs<CLCEdit>(panel, "tf01");
    if (!save || !nameField)
        return false;
    save->event.SetHandler(this, event_selector(vqNewEvaluationAddEvaTypeScene::OnSave), nullptr);
    for (int i = 0; i < kTypeButtons; ++i) {
        const std::string name = "a0" + std::to_string(i + 1);
        if (!(typeButtons[i] = FindChildAs<CLCButton>(panel, name.c_str())))
            return false;
        typeButtons[i]->event.SetHandler(this, event_selector(vqNewEvaluationAddEvaTypeScene::OnTypeButton),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    if (mode == kAddMode) {
        vqNewEvaluationRows::SetText(top, "txt", GetRscString("@eva_add_evatype_label", ""));
        Select(0);
    } else {
        vqNewEvaluationRows::SetText(top, "txt", GetRscString("@eva_edit_evatype_label", ""));
        save->SetText("@eva_confirm_modify");
        nameField->SetPlainText(title.title);
        Select(title.typeId >= 1 && title.typeId <= kTypeButtons ? title.typeId - 1 : 0);
    }
    return true;
}

void vqNewEvaluationAddEvaTypeScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (first)
        manager->RequestTitleGroups(param, this,
                                    evaluation_selector(vqNewEvaluationAddEvaTypeScene::OnTitleGroupsLoaded));
}

void vqNewEvaluationAddEvaTypeScene::OnTitleGroupsLoaded(int, int) {
    const size_t groups = manager->titleGroups.size();
    for (size_t i = 0; i < kTypeButtons && i < groups; ++i) {
        typeIds[i] = manager->titleGroups[i].typeId;
        typeButtons[i]->SetText(manager->titleGroups[i].name.c_str());
    }
    // Without a group a button would save a type the school does not have.
    for (size_t i = groups; groups > 0 && i < kTypeButtons; ++i)
        typeButtons[i]->setVisible(false);
    if (groups > 0 && static_cast<size_t>(selected) >= groups)
        Select(0);
}

void vqNewEvaluationAddEvaTypeScene::Select(int button) {
    selected = button;
    for (int i = 0; i < kTypeButtons; ++i)
        typeButtons[i]->SetTextColor(i == selected ? kSelectedType : kOtherType);
}

bool vqNewEvaluationAddEvaTypeScene::OnTypeButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (button != selected)
        Select(button);
    return true;
}

bool vqNewEvaluationAddEvaTypeScene::OnSave(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (saving)
        return true;
    std::string name = nameField->GetText() ? nameField->GetText() : "";
    vq_trim(&name, true, true);
    if (name.empty()) {
        vqNewEvaluationTemplateBoxes::ShowOk("@eva_eva_label_isempty");
        nameField->Focus();
        return true;
    }
    savedName = name;
    saving = manager->SaveTitle(param, typeIds[selected], name, this,
                                evaluation_selector(vqNewEvaluationAddEvaTypeScene::OnTitleSaved),
                                mode == kAddMode);
    return true;
}

void vqNewEvaluationAddEvaTypeScene::OnTitleSaved(int status, int) {
    saving = false;
    if (status != vqNewEvalutionMgrData::kStatusOk)
        return;
    manager->listDirty = true;
    if (mode == kChangeMode)
        manager->editedTitleName = savedName;
    CCDirector::sharedDirector()->popScene();
}
