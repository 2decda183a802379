// The class list's filter (period, publisher and class of the closed homework) and the wrong page.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqHomeworkWrongBookScreens.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/teacher/vqHWTeacherCells.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMarkedColor = {0, 167, 144};
constexpr ccColor3B kUnmarkedColor = {141, 141, 146};
constexpr int kFilterMenuTag = 0;
constexpr int kMaxPeriods = 60;
// An option's event value holds group + 1 from bit 20 up and the option's index below it. Option 3
// of the publisher group is 2 shifted by 20, plus 3, which is 2097155. The smallest value,
// 1048576, is above the reset and confirm values, so one handler can tell them apart.
constexpr int kGroupShift = 20;
constexpr intptr_t kResetValue = 1000;
constexpr intptr_t kConfirmValue = 1001;
// These index filterGroups and bound the loops from period to class, so they must stay 0 to 2
// without a gap.
enum Group { kPeriodGroup = 0, kPublisherGroup = 1, kClassGroup = 2 };

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

// The control comes back with a retained reference, which the caller must keep or release.
CLCBase* Keep(CLCBase* parent, const char* name) {
    return CLCBase::TakeOut(Find<CLCBase>(parent, name));
}

void* OptionValue(int group, int index) {
    return reinterpret_cast<void*>((static_cast<intptr_t>(group + 1) << kGroupShift) | index);
}

// A decimal key of the period group; false for any other text.
bool ParseKey(const char* text, int* value) {
    // strtol would turn empty text into 0 without an error, so it's refused first.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Trailing text fails the test on end: "12" gives 12, "12a" gives false. The range test
    // matters where long is wider than int. On failure value stays as it was.
    if (errno != 0 || *end != '\0' || parsed < std::numeric_limits<int>::min() ||
        parsed > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

// The integer ids of an array, at most limit of them; others are skipped.
std::vector<int> IdsOf(std::vector<vqJsonNode*>* elements, int limit) {
    std::vector<int> ids;
    for (size_t i = 0; elements && i < elements->size() && static_cast<int>(ids.size()) < limit; ++i) {
        vqJsonNode* node = (*elements)[i];
        if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
            continue;
        const int64_t id = node->getNumberAsInt64();
        // Zero must not get in, because the publisher and class groups use id 0 for their first
        // option, the one for all. The ids 5, 0 and 9 give 5 and 9.
        if (id > 0 && id <= std::numeric_limits<int>::max())
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}

}  // namespace

// Reads the confirmed choice, not the one merely marked in the panel. A group without options
// gives 0. The returned order is class, period, publisher, unlike the order of the groups.
vqHWTeacherRequests::ClassFilter vqHWTeacherView::AppliedFilter() const {
    auto valueOf = [this](int group) {
        const FilterGroup& g = filterGroups[group];
        return g.applied >= 0 && g.applied < static_cast<int>(g.options.size()) ? g.options[g.applied].first : 0;
    };
    return {valueOf(kClassGroup), valueOf(kPeriodGroup), valueOf(kPublisherGroup)};
}

// Takes the filter panel out of the layout and keeps its title and row templates for
// OnClassFilterReply, which builds the options when the server has answered.
void vqHWTeacherView::KeepFilterPanel(CLCBase* tree) {
    filterPanel = Keep(tree, "Panel_130");
    filterList = Find<CLCListView>(filterPanel, "ListView_223");
    if (!filterList || !filterList->listView) {
        CCLog("teacher homework: %s lacks the filter list", kListLayout);
        return;
    }
    CLCBase* top = Keep(filterList, "Panel_30_0_0_0_1_1");
    filterTitleTemplate = Keep(filterList, "Panel_72");
    rowOfThree = Keep(filterList, "Panel_86_1_0_0");
    rowOfTwo = Keep(filterList, "Panel_86_1_0_0_0");
    // The list gets a clone, so the reference taken by Keep is given back here; the other three
    // stay as templates.
    if (top) {
        filterList->AddItem(CLCBase::Clone(top), -1);
        top->release();
    }
    filterList->listView->Reload();
}

// Fills the panel with the period, publisher and class groups, in that order. A failed reply or a
// missing template leaves the panel as it is.
void vqHWTeacherView::OnClassFilterReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data || !filterList || !filterTitleTemplate || !rowOfThree || !rowOfTwo)
        return;
    if (auto* reset = Find<CLCButton>(filterPanel, "Button_163"))
        reset->event.SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent), reinterpret_cast<void*>(static_cast<intptr_t>(kResetValue)));
    if (auto* confirm = Find<CLCButton>(filterPanel, "Button_163_0"))
        confirm->event.SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(kConfirmValue)));
    // Each member maps a decimal key to the text of a period; a member with another key or without
    // text is skipped. If none is usable, the group isn't added.
    if (vqJson* periods = data->getObject("timef", false)) {
        std::vector<std::pair<int, std::string>> options;
        for (int i = 0; vqJsonNode* member = periods->getNodeAt(i); ++i) {
            int value = 0;
            if (static_cast<int>(options.size()) < kMaxPeriods && ParseKey(member->key, &value) &&
                member->kind == vqJsonNode::kString && member->text)
                options.emplace_back(value, member->text);
        }
        if (!options.empty())
            AddFilterGroup(kPeriodGroup, options, false, nullptr);
    }
    if (std::vector<vqJsonNode*>* teachers = data->getArray("TeacherList")) {
        // The first option has id 0 and its own text. The others carry just ids, and
        // AddFilterGroup has the label show the name.
        std::vector<std::pair<int, std::string>> options = {{0, GetRscString("@hw_txt_filter_all", "")}};
        for (int id : IdsOf(teachers, kMaxPublishers))
            options.emplace_back(id, std::string());
        AddFilterGroup(kPublisherGroup, options, true, "@hw_txt_filter_publisher");
    }
    if (std::vector<vqJsonNode*>* classes = data->getArray("clsArray")) {
        std::vector<std::pair<int, std::string>> options = {{0, GetRscString("@hw_txt_filter_all", "")}};
        for (int id : IdsOf(classes, kMaxClasses))
            options.emplace_back(id, std::string());
        AddFilterGroup(kClassGroup, options, true, "@hw_txt_filter_class");
    }
    filterList->listView->Reload();
}

// Options in rows of three (two for classes); the first is marked. Named options show the user's or
// class's name by id.
void vqHWTeacherView::AddFilterGroup(int group, const std::vector<std::pair<int, std::string>>& options,
                                     bool named, const char* title) {
    CLCBase* heading = CLCBase::Clone(filterTitleTemplate);
    if (!heading)
        return;
    // The period group passes no title, so its heading keeps the template's text.
    if (auto* label = Find<CLCText>(heading, "Label_73"); label && title)
        label->SetText(GetRscString(title, ""));
    filterList->AddItem(heading, -1);
    const bool pairs = group == kClassGroup;
    static const char* const kButtons[] = {"CheckBox_50", "CheckBox_50_0", "CheckBox_50_1"};
    const int perRow = pairs ? 2 : 3;
    FilterGroup& g = filterGroups[group];
    g = FilterGroup{};
    CLCBase* row = nullptr;
    for (size_t i = 0; i < options.size(); ++i) {
        // With three to a row, option 4 lands in column 1 of the second row.
        const int column = static_cast<int>(i) % perRow;
        if (column == 0) {
            row = CLCBase::Clone(pairs ? rowOfTwo : rowOfThree);
            if (!row)
                return;
            // Buttons start hidden and are shown as options fill them, so places left over in the
            // last row stay empty.
            for (int b = 0; b < perRow; ++b) {
                if (CLCBase* button = Find<CLCBase>(row, kButtons[b]))
                    button->setVisible(false);
            }
            filterList->AddItem(row, -1);
        }
        auto* button = Find<CLCCheckButton>(row, kButtons[column]);
        auto* label = Find<CLCText>(button, "Label_51");
        if (!button || !label)
            continue;
        button->setVisible(true);
        if (named && i > 0)
            label->SetNickName(options[i].first, group == kClassGroup, "%s");
        else
            label->SetText(options[i].second.c_str());
        button->event.SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent),
                                 OptionValue(group, static_cast<int>(i)));
        g.options.emplace_back(options[i].first, button);
    }
    MarkFilter(group, 0);
}

// Marks one option and unmarks the rest, like radio buttons. The choice goes to pending; applied,
// which the requests read, waits for OnFilterConfirmClicked.
void vqHWTeacherView::MarkFilter(int group, int index) {
    FilterGroup& g = filterGroups[group];
    for (size_t i = 0; i < g.options.size(); ++i) {
        CLCCheckButton* button = g.options[i].second;
        const bool marked = static_cast<int>(i) == index;
        button->setVisible(true);
        button->SetChecked(marked);
        if (auto* label = Find<CLCText>(button, "Label_51"))
            label->SetTextColor(marked ? kMarkedColor : kUnmarkedColor);
    }
    g.pending = index;
}

// Both numbers are checked before they are used as indexes; an unknown group or option is ignored.
void vqHWTeacherView::SelectFilter(int group, int index) {
    if (group < kPeriodGroup || group > kClassGroup)
        return;
    if (index >= 0 && index < static_cast<int>(filterGroups[group].options.size()))
        MarkFilter(group, index);
}

void vqHWTeacherView::OnClassFilterClicked() {
    if (!filterPanel || menu)
        return;
    RecordHomeworkStat("hwstat_main_class_filter");
    // Puts the marks back to the applied choice, so options marked but not confirmed last time
    // don't linger.
    for (int group = kPeriodGroup; group <= kClassGroup; ++group)
        MarkFilter(group, filterGroups[group].applied);
    // The same panel goes into each new menu, so it must leave the earlier one first.
    filterPanel->removeFromParentAndCleanup(false);
    // Lines the panel up with the right edge: a view 640 wide and a panel 500 wide give x 140.
    menu = vqSideMenu::create(CCPoint(getContentSize().width - filterPanel->getContentSize().width, 0), filterPanel,
                              vqSideMenu::kFromRight);
    if (!menu)
        return;
    menu->retain();
    menuTag = kFilterMenuTag;
    menu->SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent), nullptr);
    menu->show();
}

// Resets the marks and pending; the class list keeps its applied filter until the choice is
// confirmed.
void vqHWTeacherView::OnFilterResetClicked() {
    for (int group = kPeriodGroup; group <= kClassGroup; ++group)
        MarkFilter(group, 0);
}

void vqHWTeacherView::OnFilterConfirmClicked() {
    for (FilterGroup& g : filterGroups)
        g.applied = g.pending;
    CloseMenu();
    if (!GetPage(kClassTab) || !openHeader || !Find<CLCCheckButton>(openHeader, "CheckBox_25"))
        return;
    // Set before ShowPage, so both are in place when the page is shown. MergeListPage uses
    // scrollPending to bring the closed section into view once both replies have come.
    reloadFlags |= kReloadClass;
    scrollPending = true;
    ShowPage(PageIndexOfKind(kClassTab));
}

// The wrong page.

bool vqHWTeacherView::InitWrongPage(int index) {
    auto* tree = CLCBase::AsControl(LoadLayoutControlTree(kWrongLayout));
    auto* page = Find<CLCListView>(tree, "ListView_22");
    if (!page || !page->listView)
        return false;
    statisticsTemplate = Keep(page, "Panel_38");
    statisticsEmptyTemplate = Keep(tree, "Panel_19");
    for (const char* name : {"Panel_169", "Panel_169_0"}) {
        if (CCNode* spare = page->FindByName(name))
            spare->removeFromParent();
    }
    if (!statisticsTemplate || !statisticsEmptyTemplate)
        return false;
    // The page must outlive the tree it's taken from. retain holds it while it has no parent, and
    // autorelease drops that reference later, when PlacePage must have taken the page over.
    page->retain();
    page->removeFromParentAndCleanup(false);
    page->autorelease();
    page->listView->spacing = 0;
    page->listView->SetDelegate(this);
    page->event.SetHandler(this, event_selector(vqHWTeacherView::OnListEvent), reinterpret_cast<void*>(static_cast<intptr_t>(kWrongTab)));
    page->SetViewSize(pagesView->getViewSize());
    PlacePage(page, index);
    pages[kWrongTab] = page;
    return true;
}

void vqHWTeacherView::OnClassStatisticsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    if (!elements)
        return;
    // Replaced after the reply has passed its checks, so a failed request leaves the last
    // statistics in place. The elements are cloned and so don't depend on the reply.
    statistics.reset(new vqJson());
    statistics->setEmptyArray("list");
    for (vqJsonNode* node : *elements) {
        if (vqJson* element = node ? node->getObject() : nullptr)
            statistics->appendObjectToArray("list", element->clone(), true);
    }
    ShowClassStatistics();
}

// Builds the rows again from the stored statistics. A class takes two indexes, one for its row and
// one for the gap after it, and a class with count 0 is skipped: counts 4, 0 and 2 give rows at 0
// and 2 and gaps at 1 and 3.
void vqHWTeacherView::ShowClassStatistics() {
    CLCListView* page = GetPage(kWrongTab);
    if (!page || !statistics)
        return;
    CListView* rows = page->listView;
    rows->RemoveAllCells();
    std::vector<vqJsonNode*>* list = statistics->getArray("list");
    int j = 0;
    int64_t sum = 0;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i]->getObject();
        const int count = element ? element->getInt("cnt", 0) : 0;
        if (count == 0)
            continue;
        // Filled by hand: id takes the class from key, which later names the row and opens its
        // page.
        vqStudentObject* entry = vqStudentObject::createFromJson(nullptr);
        entry->id = element->getInt("key", 0);
        entry->count = count;
        entry->rates = vqHWTeacherCells::ChartRates(element);
        vqHWItem* row = AddRow(page, kStatisticsRow, j, 0, true);
        row->SetObject(entry);
        row->classId = entry->id;
        AddGapCell(page, j + 1, 0, 0, false, true);
        j += 2;
        sum += count;
    }
    // Without a row, or with counts that don't add up to more than 0, the page shows its empty
    // sign instead.
    if (sum <= 0) {
        rows->RemoveAllCells();
        page->AddItem(CLCBase::Clone(statisticsEmptyTemplate), -1);
    }
    rows->Reload();
}

void vqHWTeacherView::OnStatisticsRowClicked(int classId) {
    RecordHomeworkStat("hwstat_main_wrong_click");
    PushScene(GetHomeworkWrongBookScreens().CreateClassWrongBook(classId, this), "@hw_txt_wrong");
}
