/*
 * Builds the evaluation home of a school's administrator on the shared home: the first panel gets
 * a row per grade, the third four management entries. scene() creates the screen and only then
 * gives it the school id, so building must not use the id and the requests wait for the first
 * enter. Entering asks for the teacher classes and then for the grade figures, whose reply fills
 * both the statistics object and the rows. Taps read their value back from the tag of the touched
 * area and open further screens.
 */
#include "features/evaluation/second/homes/vqNewEvaluationAdminHomeScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetModeScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;
using namespace vqNewEvaluationRows;

vqNewEvaluationAdminHomeScene::vqNewEvaluationAdminHomeScene() : statistics(new vqEvalutionStaticsMgrData()) {}

vqNewEvaluationAdminHomeScene::~vqNewEvaluationAdminHomeScene() {
    // Gives back the reference that the constructor's new created. GetStatistics() hands out a
    // plain pointer, so a caller that needs the figures for longer than this home lives must
    // retain them.
    CC_SAFE_RELEASE(statistics);
}

vqNewEvaluationAdminHomeScene* vqNewEvaluationAdminHomeScene::create() {
    auto* screen = new vqNewEvaluationAdminHomeScene();
    // A failed init, for instance over a missing layout row, gives back the reference from new and
    // yields null. A finished screen goes to the autorelease pool, so it must be retained by
    // something, such as its scene, to last.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationAdminHomeScene::scene(int school) {
    if (school <= 0)
        return nullptr;
    vqNewEvaluationAdminHomeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

// Runs inside init(), where false makes the whole screen fail, so all four entries are obtained
// before the first is bound. The two template entries share one handler and differ by their tag
// alone: 2 or 3 comes back in OnTemplateEntryTapped as the first argument of the item list.
bool vqNewEvaluationAdminHomeScene::BuildManagement(CLCListView* panel) {
    CLCBase* entries[4] = {};
    const char* names[] = {"g1", "g2", "g3", "g4"};
    for (int i = 0; i < 4; ++i)
        if (!(entries[i] = panel->AddRowFromTemplate(names[i], i)))
            return false;
    BindEntry(entries[0], touchnode_selector(vqNewEvaluationAdminHomeScene::OnModeEntryTapped), 0);
    BindEntry(entries[1], touchnode_selector(vqNewEvaluationAdminHomeScene::OnTemplateEntryTapped), 2);
    BindEntry(entries[2], touchnode_selector(vqNewEvaluationAdminHomeScene::OnTemplateEntryTapped), 3);
    // The layout order is read here because BindEntry writes it into this area's tag, where
    // OnReportEntryTapped finds it. Without the area BindEntry binds nothing, so the 0 is never
    // used.
    CLCBase* area = entries[3]->FindByName("dit");
    BindEntry(entries[3], touchnode_selector(vqNewEvaluationAdminHomeScene::OnReportEntryTapped),
              area ? area->layoutOrder : 0);
    return true;
}

void vqNewEvaluationAdminHomeScene::LoadFirstPanel() {
    // The grades are asked for whatever the outcome of the teacher classes; the request keeps this home.
    if (vqEvaHelperDataMgr::RequestTeacherClasses(SignedInUserId(), this, [this](int) { RequestGradeStatic(); }))
        ShowWaiting();
    else
        RequestGradeStatic();
}

void vqNewEvaluationAdminHomeScene::RequestGradeStatic() {
    Get("/evaluation2/History/GetGradeStatic?schoolid=" + std::to_string(schoolId),
        httpresponse_selector(vqNewEvaluationAdminHomeScene::OnGradeStaticReply));
}

void vqNewEvaluationAdminHomeScene::OnGradeStaticReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so that a failed or empty reply leaves no grades of an
    // earlier one.
    statistics->grades.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // The conditional yields a temporary copy of the node pointers that lives until the loop ends.
    // A missing array becomes an empty one and adds no rows.
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        if (!element || statistics->grades.size() == vqEvalutionStaticsMgrData::kMaxGrades)
            continue;
        stEvaJoinStatic line;
        line.id = element->getInt("Grade", 0);
        line.name = element->getString("GradeName", "");
        line.count = CountOf(element, "ClassCount");
        const int pupils = CountOf(element, "StuCount");
        // Percent takes the total first, AddParticipationRow the part first. With 4 classes, 160
        // pupils and 120 of them joined, the row shows 4, its bar gets 120 of 160 and it can be
        // tapped. With 0 classes the row is still shown but takes no tap.
        line.percent = vqNewEvaluationHelper::Percent(pupils, CountOf(element, "JoinP"));
        statistics->grades.push_back(line);
        CLCBase* row = AddParticipationRow(line.count, CountOf(element, "JoinP"), pupils, line.count != 0,
                                           touchnode_selector(vqNewEvaluationAdminHomeScene::OnGradeTapped), line.id);
        SetText(row, "nj", line.name);
        // The row counts classes, not the pupils of the shared row's caption.
        SetText(row, "t1", GetRscString("@eva_class_cap", ""));
    }
    Relayout(0);
}

void vqNewEvaluationAdminHomeScene::OnGradeTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !CheckSchool())
        return;
    // The tag is the grade id that AddParticipationRow stored. A tag holds just a number, so the
    // title is looked up in the statistics; among lines with the same id the last one wins, and
    // without a match the title keeps its default.
    vqNewEvaluationListValues values;
    values.grade = node->getTag();
    for (const stEvaJoinStatic& line : statistics->grades)
        if (line.id == values.grade)
            values.gradeTitle = line.name;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    Open(screens.itemList ? screens.itemList(2, 0, schoolId, values) : nullptr);
}

void vqNewEvaluationAdminHomeScene::OnModeEntryTapped(CCNode* node, int phase) {
    if (phase == 2 && node && CheckSchool())
        Open(vqNewEvaluationSetModeScene::scene(schoolId));
}

void vqNewEvaluationAdminHomeScene::OnTemplateEntryTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !CheckSchool())
        return;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    // A screen maker that is not set gives a null scene, which Open answers with a message instead
    // of a push.
    Open(screens.itemList ? screens.itemList(node->getTag(), 4, schoolId, {}) : nullptr);
}

void vqNewEvaluationAdminHomeScene::OnReportEntryTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !CheckSchool())
        return;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    Open(screens.itemList ? screens.itemList(node->getTag(), 7, schoolId, {}) : nullptr);
}

// The base calls this after its school check. The grade figures go along with the month code, and
// they may still be empty if the grade reply has not come or has failed.
void vqNewEvaluationAdminHomeScene::OpenMonth(int monthCode) {
    vqNewEvaluationListValues values;
    values.version = monthCode;
    values.gradeStatistics = statistics;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    Open(screens.itemList ? screens.itemList(2, 14, schoolId, values) : nullptr);
}
