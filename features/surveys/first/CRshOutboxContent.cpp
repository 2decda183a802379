// What the sender's result screen shows: the header, the condition bar, the area table and the questions.
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshListScene.h"
#include "features/surveys/first/CRshOutboxShow.h"
#include "features/surveys/first/CRshStatistics.h"

#include "app/public/AreaName.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "os/CodePage.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCStat.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kHeaderGroup = 0;
constexpr int kBodyGroup = 1;
constexpr int kMaxCandidates = 10;
constexpr int kPublishedParts = 54;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kCount = {64, 64, 255};
constexpr ccColor3B kKindBackground = {215, 245, 215};
constexpr ccColor3B kWhite = {255, 255, 255};

std::string SumText(int value) {
    return std::to_string(value);
}

}  // namespace

void CRshOutboxShow::Append(CLCBase* control, int group, bool sized) {
    control->SetLayoutOrder(group, layoutPosition++, 0);
    if (!sized)
        control->SetLayoutWidth(list->getViewSize().width);
    list->AddNode(control);
}

void CRshOutboxShow::BuildContent() {
    firstLoad = false;
    list->RemoveAllCells();
    conditionBar = nullptr;
    areaTable = nullptr;
    layoutPosition = 0;
    AddHeader();
    CollectCandidates();
    if (!candidates.empty())
        BuildConditionBar();
    AddAreaTable();
    for (vqJson* question : CRshStatistics::Objects(statistics.get(), "detail"))
        AddQuestionBlock(question);
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
    list->ScrollToBeginning(false);
}

void CRshOutboxShow::AddHeader() {
    if (!record->title.empty()) {
        CLCTitle* title = CLCTitle::create();
        title->SetTitle(record->title.c_str(), list->getViewSize().width);
        Append(title, kHeaderGroup);
    }
    char time[64] = {};
    vq_format_date(time, record->pubTime, kPublishedParts);
    // The name arrives later and takes the place of "%s".
    const std::string line = std::string("%s ") + time + " " + GetRscString("@btntxt_common_release", "");
    CLCText* publisher = CLCText::create();
    publisher->InitText("", TextSize(), 0, kText, list->getViewSize().width);
    publisher->SetNickName(record->publisher, false, line.c_str());
    Append(publisher, kHeaderGroup);
    const std::string content = statistics ? statistics->getString("content", "") : "";
    if (!content.empty())
        Append(CRshListScene::ReadOnlyEdit(content, TextSize()), kHeaderGroup);
}

void CRshOutboxShow::CollectCandidates() {
    candidates.clear();
    for (vqJson* question : CRshStatistics::Objects(statistics.get(), "detail")) {
        question->setInt("select_idx", static_cast<int>(candidates.size()) + 1);
        if (question->getInt("question_type", 0) == CRshStatistics::kSingle &&
            candidates.size() < static_cast<size_t>(kMaxCandidates))
            candidates.push_back(question);
    }
    hasScores = CRshStatistics::HasScores(statistics.get());
    totalScore = CRshStatistics::TotalScore(statistics.get());
}

std::string CRshOutboxShow::QuestionLabel(vqJson* question) const {
    if (!question)
        return std::string();
    if (const char* kind = CRshStatistics::ProfileKey(question->getInt("content_type", 0)))
        return GetRscString(kind, "");
    std::string label;
    FormatMsgString(&label, GetRscString("@rsh_view_cond_name", "%d"), question->getInt("question_id", 0));
    return label;
}

void CRshOutboxShow::BuildConditionBar() {
    CLCClickList* bar = CLCClickList::create();
    bar->Init(TextSize(), list->getViewSize().width);
    for (const CSelectCond* entry : condition->GetConditions()) {
        std::string text = GetRscString("@labeltxt_common_all", "");
        for (vqJson* option : CRshStatistics::Objects(entry->question.get(), "options_body")) {
            if (entry->option != 0 && option->getInt("option_id", 0) == entry->option)
                text = option->getString("option_text", "");
        }
        bar->AddItem((QuestionLabel(entry->question.get()) + ":").c_str(), text.c_str(), 1, nullptr);
    }
    if (condition->GetConditions().size() < CRshCond::kMaxConditions)
        bar->AddItem("", GetRscString("@rsh_view_cond_add", ""), 1, nullptr);
    bar->event.SetHandler(this, event_selector(CRshOutboxShow::OnConditionTapped), nullptr);
    if (conditionBar) {
        bar->SetLayoutOrder(conditionBar->layoutOrder, conditionBar->layoutSubOrder, 0);
        bar->SetLayoutWidth(list->getViewSize().width);
        list->RemoveNode(conditionBar);
        list->AddNode(bar);
        list->SortCells(CompareControlOrder);
        list->Relayout(0);
    } else {
        Append(bar, kHeaderGroup);
    }
    conditionBar = bar;
}

std::string CRshOutboxShow::SubmittedCell(int submitted, int sent) const {
    float rate = 0;
    if (submitted <= 0)
        return "0";
    if (!CRshStatistics::SubmitRate(submitted, sent, &rate))
        return std::to_string(submitted);
    return std::to_string(submitted) + CRshStatistics::Format("(%.2f%%)", static_cast<double>(rate));
}

void CRshOutboxShow::AddAreaTable() {
    areaRows = CRshStatistics::Objects(counts.get(), "detail");
    std::stable_sort(areaRows.begin(), areaRows.end(), [](vqJson* a, vqJson* b) {
        return os::CodePage::utf8ToGbk(a->getString("area_name", "")) <
               os::CodePage::utf8ToGbk(b->getString("area_name", ""));
    });
    areaTable = CLCTable::create();
    areaTable->headerTextColour = kText;
    areaTable->AddColumn("@rsh_view_name", 240, kText);
    areaTable->AddColumn("@rsh_view_send", 100, kText);
    areaTable->AddColumn("@rsh_view_submit", 140, kText);
    if (hasScores)
        areaTable->AddColumn("@rsh_view_score", 70, kText);
    areaTable->event.SetHandler(this, event_selector(CRshOutboxShow::OnAreaTableEvent), nullptr);
    FillAreaPage(0);
    Append(areaTable, kBodyGroup);
}

std::vector<std::string> CRshOutboxShow::AreaCells(vqJson* row) const {
    const int area = row->getInt("area_id", 0);
    std::string name = GetAreaName(area);
    if (name.empty())
        name = row->getString("area_name", "");
    const int submitted = CRshStatistics::Count(row, "submit_cnt");
    std::vector<std::string> cells = {name, SumText(CRshStatistics::Count(row, "send_cnt")),
                                      SubmittedCell(submitted, CRshStatistics::Count(row, "send_cnt"))};
    float score = 0;
    if (hasScores)
        cells.push_back(CRshStatistics::AreaScore(row, &score)
                            ? CRshStatistics::Format("%.2f", static_cast<double>(score))
                            : std::string());
    return cells;
}

void CRshOutboxShow::FillAreaPage(int page) {
    const float rowSize = 30 * Scale();
    areaTable->InitTable(kAreaRowsPerPage, rowSize, list->getViewSize().width);
    areaTable->rowCount = static_cast<int>(areaRows.size()) + 1;
    areaTable->currentPage = page;
    int sent = 0;
    int submitted = 0;
    const size_t first = static_cast<size_t>(page) * kAreaRowsPerPage;
    for (size_t i = 0; i < areaRows.size(); ++i) {
        sent += CRshStatistics::Count(areaRows[i], "send_cnt");
        submitted += CRshStatistics::Count(areaRows[i], "submit_cnt");
        if (i < first || i >= first + kAreaRowsPerPage)
            continue;
        const std::vector<std::string> cells = AreaCells(areaRows[i]);
        for (size_t c = 0; c < cells.size(); ++c)
            areaTable->SetCellText(static_cast<int>(i - first), static_cast<int>(c), cells[c].c_str(),
                                   c == 0 ? kText : kCount);
    }
    if (areaRows.size() < first || areaRows.size() >= first + kAreaRowsPerPage)
        return;
    if (areaRows.empty()) {
        sent = CRshStatistics::Count(statistics.get(), "cnt_send");
        submitted = CRshStatistics::Count(statistics.get(), "cnt_submit");
    }
    const int row = static_cast<int>(areaRows.size() - first);
    const std::string name = areaRows.empty() ? DescribeCondition() : GetRscString("@rsh_view_all", "");
    areaTable->SetCellText(row, 0, name.c_str(), kText);
    areaTable->SetCellText(row, 1, SumText(sent).c_str(), kText);
    areaTable->SetCellText(row, 2, SubmittedCell(submitted, sent).c_str(), kText);
    if (hasScores && sent != 0)
        areaTable->SetCellText(
            row, 3, CRshStatistics::Format("%.2f", static_cast<double>(totalScore)).c_str(), kText);
}

std::string CRshOutboxShow::DescribeCondition() const {
    auto& names = GetNameServices();
    for (int group : {condition->zoneId, condition->classId, condition->school}) {
        if (group > 0)
            return names.GetDisplayName(group, true, true, nullptr);
    }
    for (int area : {condition->county, condition->city, condition->province}) {
        const std::string name = area > 0 ? GetAreaName(area) : std::string();
        if (!name.empty())
            return name;
    }
    return GetRscString("@rsh_view_all", "");
}

void CRshOutboxShow::AddQuestionBlock(vqJson* question) {
    const int type = question->getInt("question_type", 0);
    CLCTitle* kind = CLCTitle::create();
    kind->SetTitle(GetQuestionKindName(type, question->getInt("content_type", 0)).c_str(),
                   list->getViewSize().width);
    kind->layerColor = kKindBackground;
    Append(kind, kBodyGroup);
    Append(CRshListScene::ReadOnlyEdit(question->getString("content", ""), TextSize()), kBodyGroup);
    if ((type == CRshStatistics::kSingle || type == CRshStatistics::kMultiple) &&
        question->getArray("options_body"))
        AddChoices(question);
    if (type == CRshStatistics::kFillIn) {
        CLCClickText* link = CLCClickText::create();
        link->InitText("@rsh_view_fill", TextSize(), 0, kCount, list->getViewSize().width);
        link->event.SetHandler(this, event_selector(CRshOutboxShow::OnFillLinkTapped), question);
        Append(link, kBodyGroup);
    }
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    spacer->Init(40 * Scale(), kWhite, list->getViewSize().width);
    Append(spacer, kBodyGroup);
}

void CRshOutboxShow::AddChoices(vqJson* question) {
    const bool single = question->getInt("question_type", 0) == CRshStatistics::kSingle;
    CLCSwitchs* switches = CLCSwitchs::create();
    switches->InitSwitchs(single, list->getViewSize().width);
    switches->fontSize = TextSize();
    switches->interactive = false;
    const int denominator = CRshStatistics::Denominator(question);
    CLCStat* chart = denominator != 0 ? CLCStat::create() : nullptr;
    int position = 0;
    for (vqJson* option : CRshStatistics::Objects(question, "options_body")) {
        std::string text = CRshStatistics::OptionLabel(position, option);
        const int count = CRshStatistics::Count(option, "cnt_submit");
        float share = 0;
        if (CRshStatistics::Share(count, denominator, &share))
            text += " (" + std::to_string(count) +
                    CRshStatistics::Format(", %.2f%%)", static_cast<double>(share));
        switches->AddItem(text.c_str(), false, position);
        if (chart)
            chart->GetStatNode()->AddItem(CRshStatistics::Letter(position).c_str(), count);
        ++position;
    }
    Append(switches, kBodyGroup);
    if (!chart)
        return;
    chart->SetLayoutWidth(list->getViewSize().width);
    // Laying the bars out sizes the chart, which a later width would undo.
    if (chart->GetStatNode()->ShowStat(denominator, single ? CStatNode::kPie : CStatNode::kBars))
        Append(chart, kBodyGroup, true);
}
