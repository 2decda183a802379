/*
 * Common ground for the screens that list a pupil's past evaluations. SetUp loads the layout and
 * takes the row templates out of its list, so it has to succeed before AddRow can clone them. A
 * derived scene appends its rows and then calls Finish to lay the list out and scroll it to the
 * start. The static helpers pick evaluators and scores out of a reply and pass over entries that
 * are not objects.
 */
#include "features/evaluation/first/history/vqEvaluationHistoryBase.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>

// A label of that name wins and a button is tried when there is no such label. A null parent is
// accepted, so the result of a failed AddRow can be passed straight in.
void SetEvaluationText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
    else if (auto* button = parent ? FindChildAs<CLCButton>(parent, name) : nullptr)
        button->SetText(text.c_str());
}

// The templates were taken out of the layout and are held by this object. Entries that SetUp did
// not reach are still null and are skipped.
vqEvaluationHistoryBase::~vqEvaluationHistoryBase() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
}

bool vqEvaluationHistoryBase::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_186");
    if (!list)
        return false;
    list->listView->spacing = 0;
    // The order must match the Template enum, because AddRow uses the enum value as the index:
    // kCount is 2 and so means Panel_56.
    const char* names[kTemplateCount] = {"Panel_m1", "Panel_m2", "Panel_56", "Panel_evaluate", "Panel_remark",
                                         "Panel_fengge"};
    for (int i = 0; i < kTemplateCount; ++i) {
        CLCBase* found = list->FindRow(names[i]);
        templates[i] = found ? CLCBase::TakeOut(found) : nullptr;
        if (!templates[i])
            return false;
    }
    // These panels are not cloned by this class and would otherwise stay in the list among the
    // added rows.
    for (const char* unused : {"Panel_mark", "Panel_share", "Panel_time", "Panel_content"}) {
        if (CLCBase* panel = list->FindRow(unused))
            panel->removeFromParent();
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    return true;
}

CLCBase* vqEvaluationHistoryBase::AddRow(Template kind) {
    CLCBase* row = CLCBase::Clone(templates[kind]);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

void vqEvaluationHistoryBase::AddPupilHeader(int studentId) {
    CLCBase* header = AddRow(kPupil);
    if (auto* logo = header ? FindChildAs<CLCImage>(header, "Image_user") : nullptr)
        logo->SetUserLogo(studentId, false);
    if (auto* name = header ? FindChildAs<CLCText>(header, "Label_username") : nullptr)
        name->SetNickName(studentId, false, "%s");
    SetEvaluationText(header, "Label_username_address", "");
}

void vqEvaluationHistoryBase::SetTitle(const char* const (&titles)[3], int role) {
    // Roles count from 1 and titles from 0, so role 2 takes titles[1]. For another role the
    // layout's own title stays.
    if (role >= 1 && role <= 3)
        SetEvaluationText(Root()->FindByName("Image_1"), "Label_6", GetRscString(titles[role - 1], ""));
}

void vqEvaluationHistoryBase::Finish() {
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

// Role 2 and pupil 15, for example, ask for /evaluation/student/evaluate-parents?userid=15.
bool vqEvaluationHistoryBase::RequestEvaluations(int role, int studentId, SEL_HttpResponse handler) {
    const char* const paths[] = {"evaluate-self", "evaluate-parents", "evaluate-teachers"};
    if (role < 1 || role > 3)
        return false;
    return EvaluationGet(this,
                         std::string("/evaluation/student/") + paths[role - 1] + "?userid=" + std::to_string(studentId),
                         handler);
}

std::vector<vqJsonNode*>* vqEvaluationHistoryBase::ScoresOf(vqJson* owner) {
    return owner ? owner->getArray("scores") : nullptr;
}

// The limit counts the objects kept, not the elements looked at. A null reply or a missing "data"
// array gives an empty list.
std::vector<vqJson*> vqEvaluationHistoryBase::EvaluatorsOf(vqJson* reply) {
    std::vector<vqJson*> evaluators;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; data && i < data->size() && evaluators.size() < kMaxEntries; ++i) {
        vqJsonNode* node = (*data)[i];
        if (node && node->kind == vqJsonNode::kObject)
            evaluators.push_back(node->getObject());
    }
    return evaluators;
}

// Adding in 64 bits keeps large scores from wrapping: two scores of 2000000000 add up to
// 4000000000, which is returned as 2147483647.
int64_t vqEvaluationHistoryBase::SumOf(const std::vector<vqJsonNode*>& scores) {
    int64_t sum = 0;
    for (vqJsonNode* node : scores) {
        vqJson* score = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (score)
            sum += score->getInt("score", 0);
    }
    // Shown as an int: a sum of outside values is held to its range.
    return std::clamp<int64_t>(sum, INT_MIN, INT_MAX);
}
