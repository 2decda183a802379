/*
 * Shows the separate scores one evaluator gave a pupil, one row per period. The first onEnter
 * builds the header and sends the request; the reply handler finds the evaluator's entry, adds a
 * count row and then the score rows. Each score row carries its period, school and grade in the
 * layout order fields of its controls, and the tap handler reads them back to open the matching
 * past evaluation.
 */
#include "features/evaluation/first/history/vqEvaluationHistoryListScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/data/stEvaluationParam.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace cocos2d;

namespace {

// For this role the reply holds one object in "data"; for the others it holds an array of
// evaluators.
constexpr int kSelf = 1;
// The details screen's read-only modes of the pupil's, a parent's and a teacher's evaluation.
constexpr int kFirstPastMode = 4;

// Fills one picture and name pair of a row. The persons row has two such pairs, the evaluator's
// and the pupil's. A null row is accepted.
void ShowPerson(CLCBase* row, const char* image, const char* label, int userId) {
    if (auto* logo = row ? FindChildAs<CLCImage>(row, image) : nullptr)
        logo->SetUserLogo(userId, false);
    if (auto* name = row ? FindChildAs<CLCText>(row, label) : nullptr)
        name->SetNickName(userId, false, "%s");
}

}  // namespace

// The ids are set before init and SetUp run. A new object starts with one reference: it is
// released when set-up fails and handed to the autorelease pool when it succeeds, so the caller
// must retain the screen or put it in a scene.
vqEvaluationHistoryListScene* vqEvaluationHistoryListScene::create(int role, int studentId, int valuatorId) {
    auto* screen = new vqEvaluationHistoryListScene();
    screen->role = role;
    screen->studentId = studentId;
    screen->valuatorId = valuatorId;
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationHistoryListScene::scene(int role, int studentId, int valuatorId) {
    if (studentId == 0)
        return nullptr;
    vqEvaluationHistoryListScene* screen = create(role, studentId, valuatorId);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

void vqEvaluationHistoryListScene::onEnter() {
    // onEnter runs again when the details screen on top is popped. Without this check the header
    // and the score rows would be added a second time.
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    BuildHeader();
    RequestScores();
}

void vqEvaluationHistoryListScene::RequestScores() {
    RequestEvaluations(role, studentId, httpresponse_selector(vqEvaluationHistoryListScene::OnScoresReply));
}

void vqEvaluationHistoryListScene::BuildHeader() {
    const char* const titles[] = {"@evaluation_self_mark_list", "@evaluation_parent_mark_list",
                                  "@evaluation_teacher_mark_list"};
    SetTitle(titles, role);
    if (role == kSelf)
        AddPupilHeader(studentId);
    // Lays out the header at once, so that it shows while the reply is still on its way.
    Finish();
}

// An evaluator is looked up by valuatorId and the first match is taken. When none matches, owner
// stays null and neither the persons row nor any score row is added.
void vqEvaluationHistoryListScene::OnScoresReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    vqJson* owner = nullptr;
    if (role == kSelf) {
        owner = reply->getObject("data", false);
    } else {
        for (vqJson* evaluator : EvaluatorsOf(reply)) {
            if (evaluator->getInt("id", 0) == valuatorId) {
                owner = evaluator;
                break;
            }
        }
        if (owner) {
            CLCBase* persons = AddRow(kPersons);
            ShowPerson(persons, "Image_user_1", "Label_username_1", valuatorId);
            ShowPerson(persons, "Image_user_2", "Label_username_2", studentId);
        }
    }
    if (std::vector<vqJsonNode*>* scores = ScoresOf(owner))
        AddScores(*scores);
    Finish();
}

// The count and the sum cover the whole array, while the rows stop at kMaxEntries: with 1200 valid
// scores the label says 1200 and 1000 rows follow.
void vqEvaluationHistoryListScene::AddScores(const std::vector<vqJsonNode*>& scores) {
    CLCBase* count = AddRow(kCount);
    SetEvaluationText(count, "Label_58", std::to_string(std::min<size_t>(scores.size(), INT_MAX)));
    SetEvaluationText(count, "Label_62", std::to_string(SumOf(scores)));
    for (size_t i = 0; i < scores.size() && rows.size() < kMaxEntries; ++i) {
        vqJson* score = scores[i] && scores[i]->kind == vqJsonNode::kObject ? scores[i]->getObject() : nullptr;
        if (!score)
            continue;
        AddRow(kSeparator);
        CLCBase* row = AddRow(kScore);
        if (!row)
            continue;
        const int year = score->getInt("year", 0);
        const int month = score->getInt("month", 0);
        std::string period;
        FormatRscString(&period, "@mysetup_year_month", year, month);
        SetEvaluationText(row, "Label_103", period);
        // The label's order fields serve as storage for the period, because the row's own two
        // fields hold the school and the grade. OnScoreRowTapped depends on this split.
        if (CLCBase* label = row->FindByName("Label_103")) {
            label->layoutOrder = year;
            label->layoutSubOrder = month;
        }
        SetEvaluationText(row, "Label_105", std::to_string(score->getInt("score", 0)));
        row->layoutOrder = score->getInt("schoolid", 0);
        row->layoutSubOrder = score->getInt("grade", 0);
        // The row itself is the user data, which gives the handler access to the four stored
        // numbers.
        if (auto* button = FindChildAs<CLCButton>(row, "Button_158"))
            button->event.SetHandler(this, event_selector(vqEvaluationHistoryListScene::OnScoreRowTapped), row);
        rows.push_back(row);
    }
}

// Events other than a click are left unhandled with false. A click on a row without a usable
// period returns true and opens nothing.
bool vqEvaluationHistoryListScene::OnScoreRowTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    CLCBase* period = row->FindByName("Label_103");
    const int year = period ? period->layoutOrder : 0;
    const int month = period ? period->layoutSubOrder : 0;
    // A year of 0 would open the current period: a past row opens only the period it shows.
    if (year <= 0 || month < 1 || month > 12 || role < 1 || role > 3)
        return true;
    const stEvaluationParam param{row->layoutOrder, row->layoutSubOrder, studentId, valuatorId, year, month, 1, 1, 0};
    // The past modes follow the roles in order: role 1 gives mode 4, role 2 gives 5 and role 3
    // gives 6.
    if (vqTeacherEvaluationDetailsScene* details =
            vqTeacherEvaluationDetailsScene::create(kFirstPastMode + role - 1, &param))
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
    return true;
}
