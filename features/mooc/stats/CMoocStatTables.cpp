/*
 * Turns the data of a statistics level into list rows. Each table starts with a header row, then
 * passes its data through AddRow, which sizes, colours, builds and appends one row. The cells
 * travel as functions that run when the row is built, because the final width is known then. Rows
 * given a tap target send their events to the level, which can tell them apart by the record index
 * stored in the row.
 */
#include "features/mooc/stats/CMoocStatTables.h"

#include "base/vqJson.h"
#include "features/mooc/detail/vqMoocTableRow.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocStatRecInfo.h"
#include "features/mooc/records/CMoocStatUserInfo.h"
#include "features/mooc/stats/CMoocStatInfo.h"
#include "features/mooc/stats/CMoocStatRec.h"
#include "features/mooc/stats/CMoocStatTitle.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

float Gap() {
    return 20 * GetScreenStateServices().GetDesignScale();
}

float Width(CListView* list) {
    return list->getContentSize().width;
}

// Cells made at the row's build, across the width its content takes.
CMoocStatRec::CellMaker Zone(std::string name, std::string count, std::string progress) {
    // The strings are captured by value, since the function runs after the arguments of this call
    // are gone.
    return
        [=](float width, float gap) { return CMoocStatHeader::Columns(width, gap, name, count, progress); };
}

CMoocStatRec::CellMaker Person(std::string name, std::string progress) {
    return [=](float width, float gap) { return CMoocStatUserHeader::Columns(width, gap, name, progress); };
}

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

// Appends a row in the colour of its position; a tappable one tells the level which record it shows.
void AddRow(CListView* list, CMoocStatRec* row, CMoocStatRec::CellMaker cells, size_t position,
            CMoocStatInfo* tapTarget, size_t record = 0) {
    if (!row)
        return;
    // Gap, cells and width must be in place before Build, because BuildContent reads them to lay
    // out the columns.
    row->gap = Gap();
    row->SetCells(std::move(cells), Width(list), vqMoocTableRow::RowColour(position), tapTarget != nullptr);
    row->record = record;
    // The tap target decides two things at once: whether the row takes touches and who hears of
    // them. Header and total rows pass null and stay passive.
    if (tapTarget)
        row->event.SetHandler(tapTarget, event_selector(CMoocStatInfo::OnRowEvent), nullptr);
    // A row that fails to build is left out of the list, and the rows after it are still added.
    if (row->Build())
        list->AddNode(row);
}

}  // namespace

void CMoocStatTables::AddStateRow(CListView* list, const char* text) {
    vqMoocTableRow::AddTextRow(list, text);
}

void CMoocStatTables::AddTitle(CMoocStatInfo* stat, CListView* list) {
    const std::string title = stat->TitleText();
    CMoocStatTitle* row = CMoocStatTitle::create();
    // An empty title drops the row at the root. Below the root the row is kept even without text,
    // because it carries the back arrow.
    if (!row || (title.empty() && !stat->parent))
        return;
    row->SetTitle(title, stat->parent != nullptr, Width(list));
    row->event.SetHandler(stat, event_selector(CMoocStatInfo::OnTitleEvent), nullptr);
    if (row->Build())
        list->AddNode(row);
}

void CMoocStatTables::AddZoneTable(CMoocStatInfo* stat, CListView* list) {
    if (stat->records.size() == 0) {
        AddStateRow(list, "@mooc_st_empty");
        return;
    }
    AddRow(list, CMoocStatHeader::create(),
           Zone(GetRscString("@mooc_st_name"), GetRscString("@mooc_st_usercount"),
                GetRscString("@mooc_st_progress")),
           0, nullptr);
    // Counts the rows shown, apart from the record index i, so a skipped record does not break the
    // alternating colours. If record 1 of 0, 1, 2 is skipped, record 2 gets position 1 but still
    // reports index 2 when tapped.
    size_t position = 0;
    int64_t members = 0;
    int64_t progress = 0;
    for (size_t i = 0; i < stat->records.size(); ++i) {
        const CMoocStatRecInfo* line = stat->records[i];
        const std::string name = stat->RecordName(line->flag);
        // A province, city or county the area tree does not hold is not shown.
        if (name.empty() && stat->level <= CMoocStatInfo::kCity)
            continue;
        // The sums grow after the skip above, so the total row covers the zones that are shown.
        // They are 64 bits wide because many zones' counts can pass the range of an int.
        members += line->members;
        progress += line->progress;
        AddRow(list, CMoocStatRec::create(),
               Zone(name, FormatLargeCount(line->members), Percent(line->AverageProgress())), position++,
               stat, i);
    }
    // AverageOf receives the summed progress and the summed learners, not the percents of the
    // rows, so zones of different size are not treated as equals. The learners' sum is capped at
    // INT32_MAX before the cast, since a larger value would not fit the int.
    if (stat->records.size() >= 2)
        AddRow(list, CMoocStatRec::create(),
               Zone(GetRscString("@rsh_view_all"),
                    FormatLargeCount(static_cast<int>(std::min<int64_t>(members, INT32_MAX))),
                    Percent(CMoocStatRecInfo::AverageOf(progress, members))),
               position, nullptr);
}

void CMoocStatTables::AddMembersTable(CMoocStatInfo* stat, CListView* list) {
    if (stat->members.size() == 0) {
        AddStateRow(list, "@mooc_st_empty");
        return;
    }
    AddRow(list, CMoocStatUserHeader::create(),
           Person(GetRscString("@common_username"), GetRscString("@mooc_st_progress")), 0, nullptr);
    int64_t sum = 0;
    for (size_t i = 0; i < stat->members.size(); ++i) {
        const CMoocStatUserInfo* member = stat->members[i];
        sum += member->progress;
        AddRow(list, CMoocStatUserRec::create(),
               Person(stat->MemberName(member->userId), Percent(member->progress)), i, stat, i);
    }
    // The average row takes the position after the last member: with 3 members at 0 to 2 it gets
    // 3, which continues the colours.
    if (stat->members.size() >= 2)
        AddRow(list, CMoocStatUserRec::create(),
               Person(GetRscString("@rsh_view_all"),
                      Percent(CMoocStatRecInfo::AverageOf(sum, static_cast<int64_t>(stat->members.size())))),
               stat->members.size(), nullptr);
}

void CMoocStatTables::AddLessonTable(CMoocStatInfo* stat, CListView* list) {
    AddRow(list, CMoocStatUserHeader::create(),
           Person(GetRscString("@common_dir"), GetRscString("@mooc_st_progress")), 0, nullptr);
    // The lesson objects collected below are reached through this document, so it has to stay in
    // scope until the last row is made.
    vqJson content;
    // A missing course, content that does not parse or an absent lessons object all end in a null
    // here, and the table then shows its header alone.
    vqJson* lessons = stat->course && content.parse(stat->course->content.c_str())
                          ? content.getObject("lessons", false)
                          : nullptr;
    std::vector<vqJsonNode*>* lessonList = lessons ? lessons->getArray("list") : nullptr;
    std::vector<vqJson*> objects;
    // Nodes that are not objects are passed over, and collecting stops at kMaxLessons. A missing
    // list is replaced by an empty one, so the loop needs no branch of its own.
    for (vqJsonNode* node : lessonList ? *lessonList : std::vector<vqJsonNode*>{})
        if (node && node->kind == vqJsonNode::kObject && objects.size() < CMoocInfo::kMaxLessons)
            objects.push_back(node->getObject());
    // Without a user record every lesson shows 0%. The loop below indexes this vector by lesson,
    // so LessonPercents has to give at least as many values as it is asked for.
    const std::vector<int> percents = stat->userRecord
                                          ? stat->userRecord->LessonPercents(static_cast<int>(objects.size()))
                                          : std::vector<int>(objects.size(), 0);
    for (size_t i = 0; i < objects.size(); ++i)
        AddRow(list, CMoocStatUserRec::create(),
               Person(objects[i]->getString("name", ""), Percent(percents[i])), i, nullptr);
}
