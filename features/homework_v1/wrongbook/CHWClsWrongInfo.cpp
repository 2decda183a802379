/*
 * Turns one pupil's JSON element into counts, and the counts into four rows of the class list: a
 * separator, the name with its chart, the answer counts and the mastery counts. ParseJson has to
 * succeed first, since Build and the click handler work from the fields it fills. Build also reads
 * the list's maxAnswered for the chart, so that value must be final before the first pupil is
 * built. A click on the name opens that pupil's own book.
 */
#include "features/homework_v1/wrongbook/CHWClsWrongInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/wrongbook/CHWClsUserWrongListView.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookOpener.h"
#include "runtime/vqNameServices.h"
#include "ui/layers/CCLayerRectangle.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kGapColour = {211, 211, 211};
const ccColor3B kLink = {64, 64, 255};
const ccColor3B kTappable = {255, 0, 0};
const ccColor3B kBarColours[3] = {{64, 64, 255}, {64, 255, 64}, {255, 64, 64}};

// Read as 64 bits and then clamped, so an oversized count stays at the top instead of wrapping:
// 3000000000 gives 2147483647, and -5 gives 0.
int Count(vqJson* json, const char* key) {
    return static_cast<int>(std::clamp<int64_t>(json->getInt64(key, 0), 0, INT_MAX));
}

// A whole of 0 gives 0 rather than a division by zero. The product is formed in double, so large
// counts can't overflow: 45 of 60 gives 75.
float Percent(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<float>(static_cast<double>(part) * 100 / static_cast<double>(whole)) : 0;
}

// The panel of three bars, twice the font size wide and one high, white with a grey border.
CCSprite* Chart(const float percents[3], float fontSize) {
    auto* chart = CCSprite::create();
    auto* panel = CCLayerRectangle::create();
    if (chart == nullptr || panel == nullptr)
        return nullptr;
    const CCSize size(2 * fontSize, fontSize);
    chart->setContentSize(size);
    panel->setContentSize(size);
    panel->setColor(ccWHITE);
    panel->m_bFilled = true;
    panel->m_bBordered = true;
    panel->m_borderColor = kGapColour;
    chart->addChild(panel);
    const float border = 2;
    const float half = static_cast<float>(static_cast<int>(border) / 2);
    // Three bars take three fifths of the height and four equal gaps share the rest. With a font
    // size of 40 a bar is 8 high and a gap 4, so the bars start at 4, 16 and 28 and the last gap
    // ends at 40. A bar of 100 percent is 78 wide, the panel's 80 less 1 on either side.
    const float barHeight = fontSize / 5;
    const float spacing = (fontSize - 3 * fontSize / 5) / 4;
    for (int i = 0; i < 3; ++i) {
        auto* bar = CCLayerColor::create(ccc4(kBarColours[i].r, kBarColours[i].g, kBarColours[i].b, 255),
                                         (size.width - 2 * half) * percents[i] / 100, barHeight);
        if (bar == nullptr)
            continue;
        bar->setPosition(ccp(half, spacing + i * (spacing + barHeight)));
        chart->addChild(bar);
    }
    return chart;
}

// Takes at most five rows and stops early at a null key, so a shorter table needs that end mark
// while a full table of five has none. The index is therefore tested before the key is read. Each
// row carries first plus its index as its value.
CLCClickList* CountsList(float fontSize, float width, const std::pair<const char*, int>* rows, int first) {
    auto* list = CLCClickList::create();
    list->Init(fontSize, width);
    list->fontSize = fontSize;
    list->highlightColor = kTappable;
    for (int i = 0; i < 5 && rows[i].first != nullptr; ++i)
        list->AddItem(rows[i].first, std::to_string(rows[i].second).c_str(), 1,
                      reinterpret_cast<void*>(static_cast<intptr_t>(first + i)));
    return list;
}

}  // namespace

CHWClsWrongInfo* CHWClsWrongInfo::create() {
    auto* info = new CHWClsWrongInfo();
    info->autorelease();
    return info;
}

bool CHWClsWrongInfo::ParseJson(vqJson* json) {
    if (json == nullptr)
        return false;
    // The id is the only required field; a missing count reads as 0.
    pupilId = json->getInt("user_id", 0);
    if (pupilId == 0)
        return false;
    rightNum = Count(json, "right_num");
    wrongNum = Count(json, "wrong_num");
    undecidedNum = Count(json, "indeterminate_num");
    // The keys count from 1 and the array from 0: "master2" lands in masterCounts[1], the mastered
    // count the chart uses.
    for (int i = 0; i < 5; ++i)
        masterCounts[i] = Count(json, ("master" + std::to_string(i + 1)).c_str());
    return true;
}

// Leaves percents untouched when it returns false. With 30 right, 10 wrong, 10 undecided, 20
// mastered and a class maximum of 100, the bars are 20 of 50 = 40, 30 of 40 = 75 and 50 of 100 =
// 50. Undecided answers count for the first and third bar but not for the right rate.
bool CHWClsWrongInfo::ChartPercents(int64_t maxAnswered, float percents[3]) const {
    const int64_t decided = static_cast<int64_t>(rightNum) + wrongNum;
    if (decided <= 0)
        return false;
    percents[0] = Percent(masterCounts[1], Answered());
    percents[1] = Percent(rightNum, decided);
    percents[2] = Percent(Answered(), maxAnswered);
    return true;
}

bool CHWClsWrongInfo::Build(CHWClsUserWrongListView* list, int rowId) {
    const float width = list->getViewSize().width;
    const float fontSize = list->fontSize;
    CCArray* rows = CCArray::create();
    rows->addObject(CLCEmpty::CreateSeparator(40 * list->designScale, kGapColour));

    auto* name = CLCClickText::create();
    name->InitText("", fontSize, 0, kLink, width);
    name->SetText(GetNameServices().GetDisplayName(pupilId, false, true, nullptr).c_str());
    name->event.SetHandler(this, event_selector(CHWClsWrongInfo::OnNameClicked), nullptr);
    // Not initialised, so the array may be read only after ChartPercents returned true.
    float percents[3];
    if (ChartPercents(list->maxAnswered, percents))
        if (CCSprite* chart = Chart(percents, fontSize))
            name->SetBackgroundSprite(chart, false, false);
    rows->addObject(name);

    // Answered() adds three ints in 64 bits, so the sum is capped before it goes into an int row.
    const std::pair<const char*, int> counts[] = {{"@hw_wrong_data_submit", static_cast<int>(std::min<int64_t>(Answered(), INT_MAX))},
                                                  {"@hw_wrong_data_right", rightNum},
                                                  {"@hw_wrong_data_wrong", wrongNum},
                                                  {"@hw_wrong_data_unknown", undecidedNum},
                                                  {nullptr, 0}};
    rows->addObject(CountsList(fontSize, width, counts, 1));
    const std::pair<const char*, int> mastery[] = {{"@hw_wrong_data_no", masterCounts[0]},
                                                   {"@hw_wrong_data_yes", masterCounts[1]},
                                                   {"@hw_wrong_data_forget", masterCounts[2]},
                                                   {"@hw_wrong_data_difficult", masterCounts[3]},
                                                   {"@hw_wrong_data_question", masterCounts[4]}};
    // Starts at 5 because the table above used the values 1 to 4, which keeps the row values of
    // the two lists distinct.
    rows->addObject(CountsList(fontSize, width, mastery, 5));
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* control = static_cast<CLCBase*>(rows->objectAtIndex(i));
        // The shared row id keeps the pupil's rows together, and the index keeps their order
        // within it.
        control->SetLayoutOrder(rowId, static_cast<int>(i), 0);
        control->Build();
        list->AddNode(control, -1);
    }
    return true;
}

bool CHWClsWrongInfo::OnNameClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OpenWrongBook(CHWWrongExtraInfo(pupilId, 6, GetNameServices().GetDisplayName(pupilId, false, true, nullptr),
                                    false, 0));
    return true;
}
