/*
 * Decides which rows the checking list holds and in what order. A row's place is the pair (order,
 * group): order picks the block, and group the place inside it, with 0 for the header or title and
 * higher numbers below. BuildList fills the list for a whole homework, BuildSubItemList for one
 * flip class item; both empty it first, add rows through AddRow and its helpers, and sort at the
 * end. The status object has to be read before the student groups are added, since it supplies
 * their ids and late marks. Rows are kept in the list itself, and later lookups go through
 * GetRows.
 */
#include "base/vqJson.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Ties a key in the statistics data to the code a row carries in its count field, where the header
// text, band picture and reward reason are looked up by it.
struct Band {
    const char* key;
    int code;
};
// Ordered from the best band down. The last entry matters: AddStatisticsSection gives it no reward
// bar and does not ask for its gifts, so a new band must not simply be appended.
constexpr Band kCorrectBands[] = {{"100", 1}, {"80", 3}, {"60", 4}, {"59", 6}};
constexpr Band kProgressBands[] = {{"80", 3}, {"60", 4}, {"59", 6}};

vqHWCheckItem* RowOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqHWCheckItem*>(data->GetObject()) : nullptr;
}

// 5 of 30 gives 16.67. The clamp holds the result at 100 if a group lists more ids than the total.
float Share(size_t count, int total) {
    return std::clamp(static_cast<float>(count) * 100.0f / static_cast<float>(total), 0.0f, 100.0f);
}

}  // namespace

// Builds a fresh vector from the list's cells on each call, so the result reflects the list at
// that moment, in its current cell order. Cells whose data is not a check item are skipped.
std::vector<vqHWCheckItem*> vqHWCheckScene::GetRows() const {
    std::vector<vqHWCheckItem*> rows;
    CListView* list = listView ? listView->listView : nullptr;
    for (int i = 0; list && i < list->GetCellCount(); ++i) {
        if (vqHWCheckItem* row = RowOf(list->GetCellAt(i)->GetData()))
            rows.push_back(row);
    }
    return rows;
}

// aboveGroup is exclusive, and a negative kind matches every kind. With aboveGroup 0 the block's
// header is left out and what lies under it returned: the reward bar in group 1 and the student
// rows from group 2 on.
std::vector<vqHWCheckItem*> vqHWCheckScene::RowsOfBlock(int order, int aboveGroup, int kind) const {
    std::vector<vqHWCheckItem*> rows;
    for (vqHWCheckItem* row : GetRows()) {
        if (row->order == order && row->group > aboveGroup && (kind < 0 || row->kind == kind))
            rows.push_back(row);
    }
    return rows;
}

// Compares by order first and by group within the same order. Data that holds no check item
// compares as equal to everything.
int vqHWCheckScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqHWCheckItem* first = RowOf(a);
    vqHWCheckItem* second = RowOf(b);
    if (!first || !second)
        return 0;
    return first->order != second->order ? first->order - second->order : first->group - second->group;
}

// The row is already in the list when it is returned; callers then set count, value, percent or
// the flags on it. Those fields have to be complete before the row's cell is made.
vqHWCheckItem* vqHWCheckScene::AddRow(int kind, int subKind, int order, int group, bool visible) {
    vqHWCheckItem* row = vqHWCheckItem::create(kind);
    row->subKind = subKind;
    row->AddToList(listView, order, group, visible);
    return row;
}

// Kind 3 (the readers strip) holds every id in one row; other rows hold a slot's worth each.
void vqHWCheckScene::AddStudentRows(int kind, int subKind, const std::vector<int>& ids, int order,
                                    int firstGroup, bool visible) {
    // The groups of students who have not read or not submitted carry no late mark, even if the
    // status would report one.
    const bool marksLate = subKind == kReadGroup || subKind == kSubmittedGroup || subKind == kCorrectGroup ||
                           subKind == kProgressGroup;
    // A readers row takes all the ids, so the step equals their number; the minimum of 1 keeps the
    // step from being 0. Without ids the loop adds no row of either kind.
    const size_t perRow =
        kind == kReaders ? std::max<size_t>(ids.size(), 1) : static_cast<size_t>(slotsPerRow);
    int group = firstGroup;
    // With four slots per row, 10 ids starting at group 2 make rows of 4, 4 and 2 ids in groups 2,
    // 3 and 4.
    for (size_t start = 0; start < ids.size(); start += perRow, ++group) {
        vqHWCheckItem* row = vqHWCheckItem::create(kind);
        row->subKind = subKind;
        row->flag2 = subKind == kCorrectGroup || subKind == kProgressGroup;
        for (size_t i = start; i < std::min(ids.size(), start + perRow); ++i) {
            // In the submitted group lateness is judged by the submission, in the others by the
            // reading.
            const bool late =
                subKind == kSubmittedGroup ? status.IsLateSubmitter(ids[i]) : status.IsLateReader(ids[i]);
            row->AddUserFlag(ids[i], marksLate && late ? kLate : 0);
        }
        row->AddToList(listView, order, group, visible);
    }
}

// 13 topics at six per row make three rows, numbered 0 to 2 in count, which MakeQuestionRow
// multiplies back into topic indices. Groups begin at 1 because the section title sits in group 0
// of the same order.
void vqHWCheckScene::AddTopicRows(int order) {
    const int count = static_cast<int>(topics.size());
    for (int index = 0; index * topicsPerRow < count; ++index) {
        vqHWCheckItem* row = AddRow(kTopicRow, 0, order, index + 1, true);
        row->count = index;
    }
}

// The block shares one order: header in group 0, reward bar in 1, students from 2. The header is
// added and shown even for an empty group; the rows below it start visible or hidden according to
// expanded.
void vqHWCheckScene::AddStatusGroup(int subKind, const std::vector<int>& ids, int order, bool expanded,
                                    bool rewardable) {
    vqHWCheckItem* header = AddRow(kGroupHeader, subKind, order, 0, true);
    header->count = static_cast<int>(ids.size());
    // The share of those who have not read is cut down to a whole number: 2 of 3 gives 66, where
    // the header's rounding would print 67. The other groups keep the fraction.
    header->percent = subKind == kNotReadGroup
                          ? static_cast<float>(static_cast<int>(Share(ids.size(), status.Total())))
                          : Share(ids.size(), status.Total());
    header->flag3 = expanded;
    if (rewardable && !ids.empty())
        AddRow(kRewardBar, subKind, order, 1, expanded);
    AddStudentRows(kStudentRow, subKind, ids, order, 2, expanded);
    // Has to come after the student rows, because the query collects its ids from the rows in the
    // list and sends nothing if it finds none.
    if (rewardable)
        QueryStudentGifts(header);
}

// Adds the bands of an online homework or the progress bands of a kWeike one, and moves *order
// past what it added. For another type it returns false and leaves the order alone.
bool vqHWCheckScene::AddStatisticsSection(vqJson* data, int type, int* order) {
    const bool online = type == vqHomework::kOnline;
    if (!online && type != vqHomework::kWeike)
        return false;
    vqJson* bands = data ? data->getObject(online ? "correct" : "progress", false) : nullptr;
    const int subKind = online ? kCorrectGroup : kProgressGroup;
    if (online) {
        AddRow(kSectionTitle, kTopicCorrectTitle, *order, 0, true)->flag2 = true;
        AddTopicRows(*order);
        ++*order;
    }
    // An online homework has two titles, one above the topics and this one above the students; the
    // topic block has already moved the order on by one.
    AddRow(kSectionTitle, online ? kStudentCorrectTitle : kProgressTitle, (*order)++, 0, true)->flag2 = true;
    const Band* first = online ? kCorrectBands : kProgressBands;
    const size_t count = online ? std::size(kCorrectBands) : std::size(kProgressBands);
    for (size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const std::vector<int> ids = vqHWCheckStatus::DistinctIds(bands, first[i].key);
        vqHWCheckItem* header = AddRow(kGroupHeader, subKind, *order, 0, true);
        header->flag2 = true;
        header->flag3 = true;
        // Here count is the band's code and percent the number of students, the opposite of what
        // the field names suggest; MakeGroupHeader reads them that way when flag2 is set.
        header->count = first[i].code;
        header->percent = static_cast<float>(ids.size());
        // The lowest band never gets a reward bar, and the others get one just when they have
        // students. The code is copied to the bar because the reward reason is later looked up
        // from the bar, not from the header.
        if (!last && !ids.empty()) {
            vqHWCheckItem* bar = AddRow(kRewardBar, subKind, *order, 1, true);
            bar->flag2 = true;
            bar->count = first[i].code;
        }
        AddStudentRows(kStudentRow, subKind, ids, *order, 2, true);
        if (!last)
            QueryStudentGifts(header);
        // A band takes two orders, its block and the gap after it. Starting at 10, the four online
        // bands land on 10, 12, 14 and 16, and the order ends at 18.
        AddRow(kSpacer, 0, *order + 1, 0, true)->flag2 = true;
        *order += 2;
    }
    return true;
}

// Needs homework, info and listView to be set. Rows may be added in any sequence as long as their
// orders are right, because the sort at the end puts them in place.
void vqHWCheckScene::BuildList() {
    listView->listView->RemoveAllCells();
    const bool answersBar = hwType == vqHomework::kRecord || hwType == vqHomework::kMultiMedia;
    bottomBar->setVisible(answersBar);
    // Clearing the size as well as hiding the bar lets the later layout steps subtract it without
    // asking whether the bar is there.
    if (!answersBar)
        barSize = CCSizeZero;
    // Must run before AddStudentRows and status.Get: the readers strip and the groups below both
    // depend on what is read here.
    status.Read(info.get());
    AddRow(kSectionTitle, kTopGap, 0, 0, true);
    AddStudentRows(kReaders, 0, homework->readTop5, 1, 0, true);
    const std::vector<int>& notRead = status.Get(vqHWCheckStatus::kNotRead);
    const std::vector<int>& readNotSubmit = status.Get(vqHWCheckStatus::kReadNotSubmit);
    int order = 2;
    // The reminder is offered while the homework has not expired and somebody has yet to read or
    // submit. It uses up order 2, so the groups start at 3 with it and at 2 without it.
    if (!homework->hasState(vqHomework::kExpired) && (!notRead.empty() || !readNotSubmit.empty()))
        AddRow(kSmsRow, 0, order++, 0, true)->value = classId;
    const bool onlineSubmit = homework->isOnlineSubmit();
    // Two groups with a gap after each take four orders: from 2, the groups are at 2 and 4, the
    // gaps at 3 and 5, and the next block begins at 6. The not-read group starts open unless the
    // homework is submitted online; the second group starts folded.
    AddStatusGroup(kNotReadGroup, notRead, order, !onlineSubmit, false);
    AddRow(kSpacer, 0, order + 1, 0, true)->flag2 = true;
    if (onlineSubmit)
        AddStatusGroup(kReadNotSubmitGroup, readNotSubmit, order + 2, false, false);
    else
        AddStatusGroup(kReadGroup, status.Get(vqHWCheckStatus::kRead), order + 2, false, true);
    AddRow(kSpacer, 0, order + 3, 0, true)->flag2 = true;
    order += 4;
    if (onlineSubmit)
        AddStatusGroup(kSubmittedGroup, status.Get(vqHWCheckStatus::kSubmitted), order++, false, true);
    AddStatisticsSection(info.get(), hwType, &order);
    // From here on the rows use fixed orders, which have to lie above whatever the running order
    // reached, or they would sort in among the groups.
    AddRow(kSeparator, 0, kSeparatorOrder, 0, true);
    if (hwType == vqHomework::kFlipClass) {
        int sectionOrder = kContentOrder;
        AddFlipClassSections(&sectionOrder);
    } else {
        AddRow(kSectionTitle, kContentTitle, kContentOrder, 0, true);
        AddRow(kContent, 0, kContentOrder + 1, 0, true);
    }
    if (homework->tagBehf & 0x02) {
        AddRow(kSectionTitle, kCommentTitle, kCommentOrder, 0, true);
        AddRow(kComments, 0, kCommentOrder + 1, 0, true);
        SetUpComments();
    } else {
        FitListAboveBar();
    }
    AddRow(kBottom, 0, kBottomOrder, 0, true);
    SortAndReload();
}

// Shows the statistics of a single flip class item. topics is refilled before the section is
// added, since the topic rows are counted from it; items of type 1 are left out, so indices refer
// to this filtered list. Without a subItem the list ends up empty.
void vqHWCheckScene::BuildSubItemList() {
    listView->listView->RemoveAllCells();
    const int kind = subItem ? subItem->getType() : 0;
    topics.clear();
    if (kind == vqFlipClassItem::kOnlineItem) {
        for (vqTopicObject* item : subItem->items) {
            if (item && item->GetItemType() != 1)
                topics.push_back(item);
        }
    }
    int order = 1;
    // An online item is translated to the homework type kOnline. Other kinds are passed as they
    // are, so progress bands appear just when the item's type equals vqHomework::kWeike.
    AddStatisticsSection(subItem ? subItem->getExtra() : nullptr,
                         kind == vqFlipClassItem::kOnlineItem ? vqHomework::kOnline : kind, &order);
    SortAndReload();
}

// Takes the bar's height off the current view size and raises the list by it: a view 800 high with
// a bar of 100 becomes 700 high, starting at y = 100.
void vqHWCheckScene::FitListAboveBar() {
    CCSize view = listView->GetViewSize();
    view.height -= barSize.height;
    listView->SetViewSize(view);
    listView->setPositionY(barSize.height);
}

void vqHWCheckScene::SortAndReload() {
    listView->listView->SortCells(nullptr);
}

// The flip class's sections in turn; consecutive content-only sections make one run.
void vqHWCheckScene::AddFlipClassSections(int* order) {
    // A homework that is not a flip class adds no rows and leaves the order as it was.
    auto* flipClass = dynamic_cast<vqHomeworkFlipClass*>(homework);
    if (!flipClass)
        return;
    AddRow(kFlipTitle, 0, (*order)++, 0, true)->flag2 = true;
    AddRow(kNoticeText, 0, (*order)++, 0, true)->flag2 = true;
    AddRow(kSpacer, 0, (*order)++, 0, true);
    int subtitle = 1;
    int number = 1;
    // Content sections wait here until a section of another kind, or the end, closes the run. For
    // content A, online B, content C and D, weike E: A gets no row, B is number 1, C and D share
    // number 2, and E is number 3.
    std::vector<vqFlipClassItem*> run;
    bool firstSection = true;
    for (vqFlipClassItem* section : flipClass->getSubItems()) {
        const int kind = section->getType();
        // A content section in first place is passed over; later ones join the run. firstSection
        // is cleared in either case, so this affects the first section alone.
        if (kind == vqFlipClassItem::kContentItem) {
            if (!firstSection)
                run.push_back(section);
            firstSection = false;
            continue;
        }
        firstSection = false;
        // The run is closed before this section's rows are added, so that it gets the lower orders
        // and numbers. A kind that has no row of its own still ends a run.
        CloseContentRun(&run, order, &subtitle, &number);
        const int rowKind = kind == vqFlipClassItem::kWeikeItem        ? kWeikeSection
                            : kind == vqFlipClassItem::kSubjectiveItem ? kSubjectiveSection
                            : kind == vqFlipClassItem::kOnlineItem     ? kOnlineSection
                                                                       : 0;
        if (!rowKind)
            continue;
        AddRow(kSpacer, 0, (*order)++, 0, true);
        AddRow(kSeparator, 0, (*order)++, 0, true);
        vqHWCheckItem* title = AddRow(kSectionSubtitle, 0, (*order)++, 0, true);
        title->flag2 = true;
        title->count = kind;
        title->value = subtitle++;
        vqHWCheckItem* row = AddRow(kSection, rowKind, (*order)++, 0, true);
        row->count = number;
        ++number;
        // The row points to its section through this map, as the row's own fields carry just the
        // numbers.
        sections[row] = section;
    }
    // Without this second call, content sections at the very end would never get a row.
    CloseContentRun(&run, order, &subtitle, &number);
}

// Turns the collected sections into one subtitle and one row, and moves the counters on. An empty
// run changes nothing, so numbers are not skipped between two neighbouring sections of other
// kinds.
void vqHWCheckScene::CloseContentRun(std::vector<vqFlipClassItem*>* run, int* order, int* subtitle,
                                     int* number) {
    if (run->empty())
        return;
    docRuns.push_back(*run);
    run->clear();
    AddRow(kSeparator, 0, (*order)++, 0, true);
    vqHWCheckItem* title = AddRow(kSectionSubtitle, 0, (*order)++, 0, true);
    title->flag2 = true;
    title->count = vqFlipClassItem::kContentItem;
    title->value = (*subtitle)++;
    vqHWCheckItem* row = AddRow(kSection, kContentRun, (*order)++, 0, true);
    row->count = (*number)++;
    // The index of the run just stored: the first run has value 0. Rows find their sections by
    // this index, so entries of docRuns must not be removed or reordered while the rows exist.
    row->value = static_cast<int>(docRuns.size()) - 1;
}
