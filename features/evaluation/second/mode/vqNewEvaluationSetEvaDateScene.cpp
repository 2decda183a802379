/*
 * Lets one role's evaluation months be picked from twelve check boxes and posts the result. SetUp
 * copies the role's months out of the lent configuration, clones the month row four times and
 * ticks the boxes found in the copy. A tap changes only that copy. OnConfirm posts it with the
 * other role's months and the unchanged flags, and OnDatesSaved stores it in the configuration and
 * leaves the screen once the post has succeeded.
 */
#include "features/evaluation/second/mode/vqNewEvaluationSetEvaDateScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvalutionConfigMgrData.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

constexpr int kParentRole = 2;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqNewEvaluationSetEvaDateScene::vqNewEvaluationSetEvaDateScene(vqEvalutionConfigMgrData* config, int schoolId,
                                                               int role)
    : config(config), schoolId(schoolId), role(role) {}

vqNewEvaluationSetEvaDateScene::~vqNewEvaluationSetEvaDateScene() {
    // SetUp took the row out of its list and left it to this screen; after a SetUp that stopped
    // earlier the pointer is still null.
    CC_SAFE_RELEASE(monthRow);
}

vqNewEvaluationSetEvaDateScene* vqNewEvaluationSetEvaDateScene::create(vqEvalutionConfigMgrData* config,
                                                                       int schoolId, int role) {
    auto* screen = new vqNewEvaluationSetEvaDateScene(config, schoolId, role);
    // The null test comes first because SetUp reads the months straight from the configuration.
    if (!config || !screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationSetEvaDateScene::scene(vqEvalutionConfigMgrData* config, int school, int role) {
    if (school <= 0)
        return nullptr;
    vqNewEvaluationSetEvaDateScene* screen = create(config, school, role);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqNewEvaluationSetEvaDateScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    auto* calendar = FindChildAs<CLCListView>(Root(), "rili");
    CLCBase* row = calendar ? calendar->FindRow("yue") : nullptr;
    if (!top || !row || !calendar->FindRow("di"))
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    SetText(top, "txt", GetRscString("@eva_set_date", ""));
    // The mode screen loads the same layout and removes "rili" instead.
    if (CLCBase* mode = Root()->FindByName("mos"))
        mode->removeFromParent();
    months = role == kParentRole ? config->parentMonths : config->teacherMonths;
    monthRow = CLCBase::TakeOut(row);
    for (int line = 0; line < 4; ++line) {
        CLCBase* copy = CLCBase::Clone(monthRow);
        if (!copy)
            return false;
        copy->setVisible(true);
        const char* names[] = {"r1", "r2", "r3"};
        for (int k = 0; k < 3; ++k) {
            // Rows and boxes count from 0, months from 1: row 2, box 1 is month 2 * 3 + 1 + 1 = 8.
            // Its box lands at index 7, which OnMonthToggled relies on.
            const int month = line * 3 + k + 1;
            auto* box = FindChildAs<CLCCheckButton>(copy, names[k]);
            if (!box)
                return false;
            boxes.push_back(box);
            box->manualCheck = true;
            box->SetChecked(std::find(months.begin(), months.end(), month) != months.end());
            box->event.SetHandler(this, event_selector(vqNewEvaluationSetEvaDateScene::OnMonthToggled),
                                  AsData(month));
            std::string text;
            FormatRscString(&text, "@foreign_teacher_month", month);
            SetText(box, "yuef", text);
        }
        calendar->AddItem(copy, -1);
    }
    CLCBase* shownBar = calendar->AddRowFromTemplate("di", 4);
    confirm = shownBar ? shownBar->FindByName("quer") : nullptr;
    if (!confirm)
        return false;
    confirm->event.SetHandler(this, event_selector(vqNewEvaluationSetEvaDateScene::OnConfirm), nullptr);
    calendar->listView->Reload();
    return true;
}

bool vqNewEvaluationSetEvaDateScene::OnMonthToggled(int id, void*, void*, void* userData) {
    const int month = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || month < 1 || month > static_cast<int>(boxes.size()))
        return false;
    // The list decides, not the state of the box: a listed month is taken out, an unlisted one
    // appended, and the box is then set to match.
    const auto found = std::find(months.begin(), months.end(), month);
    const bool checked = found == months.end();
    if (checked)
        months.push_back(month);
    else
        months.erase(found);
    boxes[static_cast<size_t>(month - 1)]->SetChecked(checked);
    return true;
}

bool vqNewEvaluationSetEvaDateScene::OnConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const bool parents = role == kParentRole;
    // Both lists go into one post, parents first, so the role not being edited sends its stored
    // months again. The configuration stays untouched until the reply, so a failed post leaves
    // nothing to undo.
    config->SetConfigs(parents ? months : config->parentMonths, parents ? config->teacherMonths : months,
                       config->canStuInvalid, config->canParInvalid, config->canTecInvalid, this,
                       [this](int status) { OnDatesSaved(status); });
    return true;
}

void vqNewEvaluationSetEvaDateScene::OnDatesSaved(int status) {
    if (status != 200)
        return;
    // Taps append, so {3, 9} and a tap on 5 give {3, 9, 5}, sorted here to {3, 5, 9}. The list is
    // stored before the pop because the mode screen redraws from the configuration when it is
    // entered again.
    std::sort(months.begin(), months.end());
    (role == kParentRole ? config->parentMonths : config->teacherMonths) = months;
    CCDirector::sharedDirector()->popScene();
}
