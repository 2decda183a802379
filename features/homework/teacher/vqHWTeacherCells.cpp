/*
 * Turns the homework JSON of the server into the texts, bars and chart values of the teacher
 * lists' rows. The fill functions look up widgets by name in a row cloned from a template and
 * write nothing unless the widgets they need are found. FillHomeworkRow takes its deadline from
 * DeadlineText, and RefreshClassRow reaches Percent through FillCountBlock, so a class row's bar
 * and its percent text show the same value. No state is kept between calls.
 */
#include "features/homework/teacher/vqHWTeacherCells.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

namespace vqHWTeacherCells {
namespace {

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    // A null parent gives null, so lookups can be chained and checked once at the end.
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

// The homework's kind, whose submitted answers a class row counts.
bool CountsSubmits(int hwType, int behaviour) {
    // The range test relies on the kinds from kRecord to kOnline being consecutive numbers.
    return (hwType >= vqHomework::kRecord && hwType <= vqHomework::kOnline) ||
           (hwType == vqHomework::kFlipClass && (behaviour & vqHomework::kBehaviourOnlineSubmit) != 0);
}

}  // namespace

std::string DeadlineText(int64_t deadline, int64_t now) {
    vqDateObject date;
    date.setTime(deadline);
    vqDateObject today;
    today.setTime(now);
    // Null when the day has no word of its own; the date is then written out below.
    const char* dayWord = date.dayWordFrom(today);
    // Day words go in as they are: the date pattern would take their letters for fields.
    if (dayWord)
        return Rsc(dayWord) + date.format(" hh:mm") + Rsc("@hw_txt_deadline1");
    std::string text;
    if (date.year != today.year)
        text = date.format("yyyy") + Rsc("@vqdate_year");
    std::string pattern;
    // The localized month and day words are put into the pattern first, and the finished pattern
    // is then filled with the date.
    FormatRscString(&pattern, "@hw_txt_deadline", Rsc("@vqdate_month").c_str(), Rsc("@vqdate_day").c_str());
    return text + date.format(pattern);
}

int Percent(int count, int size) {
    count = std::max(count, 0);
    if (size <= 0)
        return count > 0 ? 100 : 0;
    // Multiplied in 64 bits so a large count can't overflow, and rounded down: 7 of 9 gives 77. A
    // count above the size stays at 100.
    return static_cast<int>(std::min<int64_t>(100, int64_t{count} * 100 / size));
}

bool HasSubmittedBlock(vqJson* homework) {
    return CountsSubmits(homework->getInt("hw_type", 0), homework->getInt("tag_behf", 0));
}

bool FillHomeworkRow(CLCBase* row, vqJson* homework, int64_t now) {
    auto* name = Find<CLCText>(row, "Label_19_0_1");
    auto* kind = Find<CLCText>(row, "Label_19_0_0_0");
    auto* deadline = Find<CLCText>(row, "Label_19_0_0_1_2_0");
    if (!name || !kind || !deadline)
        return false;
    name->SetOverflowEllipsis(true, "..");
    name->SetText(homework->getString("hw_name", ""));
    kind->SetText(GetHomeworkKindName(homework->getInt("hw_type", 0)).c_str());
    deadline->SetText(DeadlineText(vq_sub_local_offset(homework->getInt64("expire_time", 0)), now).c_str());
    return true;
}

bool FillCountBlock(CLCBase* block, int count, int size) {
    auto* percent = Find<CLCText>(block, "Label_19");
    auto* counts = Find<CLCText>(block, "Label_19_0_0_1_2");
    auto* bar = Find<CLCProgress>(block, "ProgressBar_105");
    if (!percent || !counts || !bar)
        return false;
    const int share = Percent(count, size);
    char text[48];
    std::snprintf(text, sizeof text, "%d%%", share);
    percent->SetText(text);
    std::snprintf(text, sizeof text, "%d/%d", std::max(count, 0), std::max(size, 0));
    counts->SetText(text);
    bar->SetPercent(share);
    return true;
}

void RefreshClassRow(CLCBase* row, vqJson* homework, vqJson* classEntry) {
    const int size = classEntry->getInt("cnt_stu", 0);
    // Blocks are found by tag; a row without one is left as it is.
    if (auto* read = dynamic_cast<CLCBase*>(row->getChildByTag(kReadBlockTag)))
        FillCountBlock(read, classEntry->getInt("cnt_read", 0), size);
    if (!HasSubmittedBlock(homework))
        return;
    if (auto* submitted = dynamic_cast<CLCBase*>(row->getChildByTag(kSubmittedBlockTag)))
        FillCountBlock(submitted, classEntry->getInt("cnt_submit", 0), size);
}

std::vector<float> ChartRates(vqJson* element) {
    std::vector<float> rates;
    std::vector<vqJsonNode*>* values = element ? element->getArray("rate") : nullptr;
    // A null entry counts as 0 instead of being skipped, so the points after it keep their place
    // on the chart.
    for (size_t i = 0; values && i < values->size() && rates.size() < kMaxChartPoints; ++i)
        rates.push_back((*values)[i] ? (*values)[i]->getFloat() : 0);
    return rates;
}

}  // namespace vqHWTeacherCells
