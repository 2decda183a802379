/*
 * Shows the statistics of an area's sub-areas as one sorted table under a small header. ParsePage
 * turns the reply's objects into CHWWrongStatInfo entries, sorts them and stores them in records,
 * and AddTable then builds the rows from records through Rows(). Table row i therefore stands for
 * entry i of records; the tap handler and the CSV export use the same order, so records must not
 * be reordered once the table stands. Row taps and the detail link both end in OpenWrongBook, each
 * with its own record.
 */
#include "features/homework_v1/wrongbook/CHWWrongStatListView.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/wrongbook/CHWWrongStatInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookOpener.h"
#include "features/homework_v1/wrongbook/vqHWWrongStatCsv.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const ccColor3B kText = {33, 33, 33};
const ccColor3B kLink = {64, 64, 255};
const ccColor3B kGapColour = {211, 211, 211};
constexpr int kSchoolArea = 4;

}  // namespace

bool CHWWrongStatListView::Init(const CHWWrongExtraInfo& record, const CCSize& viewSize) {
    // Stored before anything else because PagePath, the detail link, the row colours and the
    // export all read it.
    area = record;
    if (!SetUpView(viewSize, false))
        return false;
    Restart();
    return true;
}

void CHWWrongStatListView::BuildHeader() {
    // No table exists while the header is being built; AddTable sets the pointer again once rows
    // have arrived.
    table = nullptr;
    const float width = getViewSize().width;
    auto* detail = CLCClickText::create();
    detail->InitText(GetRscString("@hw_wrong_stat_detail", ""), fontSize, 0, kLink, width);
    detail->event.SetHandler(this, event_selector(CHWWrongStatListView::OnDetailClicked), nullptr);
    AddHeaderControl(detail, 0);
    auto* gap = CLCEmpty::CreateSeparator(40 * designScale, kGapColour);
    AddHeaderControl(gap, 1);
    AddPicker("hw.swrong.kp", 2);
}

bool CHWWrongStatListView::OnDetailClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // A copy gets the openDetail flag, so the record of this page keeps its own value.
    CHWWrongExtraInfo detail(area);
    detail.openDetail = true;
    OpenWrongBook(detail);
    return true;
}

bool CHWWrongStatListView::CompareByPublished(const CHWWrongStatInfo* a, const CHWWrongStatInfo* b) {
    // Strictly greater, as std::stable_sort requires: equal counts must compare false in both
    // directions.
    return a->publishedCount > b->publishedCount;
}

// The page number is ignored because the address names no page; the area id and type alone select
// the rows.
std::string CHWWrongStatListView::PagePath(int) const {
    return "/rest/item/totaled.ashx?level=1&area=" + std::to_string(area.areaId) +
           "&area_type=" + std::to_string(area.areaType);
}

std::vector<CHWWrongStatInfo*> CHWWrongStatListView::Rows() const {
    std::vector<CHWWrongStatInfo*> rows;
    for (unsigned i = 0; i < records->count(); ++i)
        rows.push_back(static_cast<CHWWrongStatInfo*>(records->objectAtIndex(i)));
    return rows;
}

bool CHWWrongStatListView::ParsePage(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    std::vector<CHWWrongStatInfo*> parsed;
    for (size_t i = 0; elements != nullptr && i < elements->size(); ++i) {
        vqJsonNode* element = (*elements)[i];
        // Elements that are null or not objects are skipped, as are objects ParseJson refuses, so
        // one bad element does not lose the rest of the reply.
        vqJson* json = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CHWWrongStatInfo* info = json ? CHWWrongStatInfo::create() : nullptr;
        if (info != nullptr && info->ParseJson(json))
            parsed.push_back(info);
    }
    // Sorted before being added to records, since the table takes its order from there. Being
    // stable, the sort leaves sub-areas with equal published counts in the order of the reply.
    std::stable_sort(parsed.begin(), parsed.end(), &CHWWrongStatListView::CompareByPublished);
    for (CHWWrongStatInfo* info : parsed)
        records->addObject(info);
    // A null reply, or one without a usable element, ends here with no table, so AddTable does not
    // have to deal with zero rows when called from here.
    if (parsed.empty() || !AddTable())
        return false;
    ScrollToBeginning(false);
    return true;
}

bool CHWWrongStatListView::AddTable() {
    const std::vector<CHWWrongStatInfo*> rows = Rows();
    const int count = static_cast<int>(rows.size());
    // The total row sits after the sub-areas: three of them give four rows, with the total at
    // index 3. A single sub-area gets no total, as it would only repeat that row.
    const int shown = count > 1 ? count + 1 : count;
    auto* made = CLCTable::create();
    made->headerTextColour = kText;
    made->pageBarEnabled = false;
    const std::pair<const char*, int> columns[] = {
        {"@rsh_view_name", 60}, {"@common_public_problemcount", 30}, {"@labeltxt_common_submit", 40},
        {"@common_right", 40},  {"@common_wrong", 40},               {"@hw_summary_correctrate", 40}};
    for (const auto& [title, weight] : columns)
        made->AddColumn(title, weight, kText);
    if (!made->InitTable(shown, fontSize, getViewSize().width))
        return false;
    made->rowCount = shown;
    // Summed in 64 bits because each count may be as large as INT_MAX, so two of them could
    // already overflow an int.
    int64_t sums[4] = {0, 0, 0, 0};
    auto fill = [&](int row, const std::string& name, const ccColor3B& nameColour, const int64_t counts[4]) {
        made->SetCellText(row, 0, name.c_str(), nameColour);
        for (int column = 0; column < 4; ++column)
            made->SetCellText(row, column + 1, vq_format_thousands(counts[column]).c_str(), kText);
        double rate = 0;
        // The rate is right over submitted, counts[2] over counts[1]: 30 right of 40 submitted
        // gives 75. Without submissions the cell keeps no progress value, which differs from a
        // rate of 0. The total row takes its rate from the sums, not from an average of the rows'
        // rates.
        if (CHWWrongStatInfo::RightRate(counts[2], counts[1], &rate))
            if (CTableCellInfo* cell = made->GetCell(row, 5))
                cell->SetProgress(static_cast<float>(rate));
    };
    for (int row = 0; row < count; ++row) {
        const CHWWrongStatInfo* info = rows[static_cast<size_t>(row)];
        const int64_t counts[4] = {info->publishedCount, info->submittedCount, info->rightCount, info->wrongCount};
        for (int i = 0; i < 4; ++i)
            sums[i] += counts[i];
        // The colour depends on the type of the area being viewed, not of the row: under a school
        // the names are plain text, elsewhere they look like links.
        fill(row, info->area.areaName, area.areaType == kSchoolArea ? kText : kLink, counts);
    }
    if (count > 1)
        fill(count, GetRscString("@hw_field_total", ""), kText, sums);
    made->event.SetHandler(this, event_selector(CHWWrongStatListView::OnTableRowTapped), nullptr);
    made->SetLayoutOrder(NextRowId(), 0, 0);
    made->Build();
    AddNode(made, -1);
    table = made;
    SortAndLayout();
    return true;
}

bool CHWWrongStatListView::OnTableRowTapped(int id, void* p1, void*, void*) {
    if (id != CLCTable::kEventRowTapped)
        return false;
    const auto row = reinterpret_cast<intptr_t>(p1);
    // The total row's index equals records->count(), so this check also keeps a tap on it from
    // reading past the end. The event still counts as handled.
    if (row < 0 || row >= static_cast<intptr_t>(records->count()))
        return true;
    // A class carries no user, so its row opens nothing.
    OpenWrongBook(static_cast<CHWWrongStatInfo*>(records->objectAtIndex(static_cast<unsigned>(row)))->area);
    return true;
}

bool CHWWrongStatListView::ExportCsv() {
    const std::string text = vqHWWrongStatCsv::Build(area.areaName, Rows());
    std::string error;
    std::string path;
    const int saved = GetPlatformInterface().SaveDocumentAs(vqHWWrongStatCsv::kFileName, text.data(),
                                                            static_cast<int>(text.size()), &error, &path);
    // Only a negative result is reported as a failure; the platform's own message is preferred,
    // with a general one when it gave none. The method returns true in either case.
    if (saved < 0)
        GetDialogServices().ShowMsgBox(error.empty() ? "@error_unknown" : error.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
    return true;
}
