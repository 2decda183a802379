#include "app/common/vqRscDetailView.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqRscRowParts.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

const ccColor3B kLinkColour = {64, 64, 255};
const ccColor3B kCaptionColour = {128, 128, 128};
constexpr int kStarTag = 7301;
constexpr int kHomeworkCode = 3;

float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

float FontSize() {
    return 35 * Scale();
}

std::string NameOf(int userId) {
    return userId ? GetNameServices().GetDisplayName(userId, false, true, nullptr) : std::string();
}

// A display name is the user's own text: it must not act as a format in the path format.
std::string Literal(const std::string& text) {
    std::string escaped;
    for (char c : text)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

CLCBase* Gap(float width) {
    return vqRscRowParts::Gap(width);
}

// The author, the textbook path, and the number of questions when there are any.
std::string PathFormat(const CNewRscInfo* record) {
    std::string format = Literal(NameOf(record->author)) + ", %s";
    if (record->problem_cnt != 0) {
        std::string count;
        FormatRscString(&count, record->template_type == kHomeworkCode ? "@rsc_problem_test" : "@rsc_problem",
                        record->problem_cnt);
        format += " " + Literal(count);
    }
    return format;
}

CLCBase* VideoOf(CNewRscInfo* record, float width) {
    return vqRscRowParts::MakeVideo(record, width, event_selector(CNewRscInfo::OnTitleClicked));
}

std::vector<CLCBase*> Rows(CNewRscInfo* record, float width, bool selectable) {
    std::vector<CLCBase*> rows;
    CLCTitle* title = CLCTitle::create();
    title->InitText(record->title.c_str(), 45 * Scale(), 0, kLinkColour, width);
    title->multiLine = true;
    title->contentTouchable = true;
    title->event.SetHandler(record, event_selector(CNewRscInfo::OnTitleClicked), nullptr);
    rows.push_back(title);
    if (CLCBase* video = VideoOf(record, width))
        rows.push_back(video);
    rows.push_back(Gap(width));
    if (record->course > 0) {
        if (CLCSelectKPBase* line = CLCSelectKPBase::Create(
                PathFormat(record).c_str(), record->course, FontSize(), record->book_version,
                record->node_vol, record->node_unit, record->node_section)) {
            rows.push_back(line);
            rows.push_back(Gap(width));
        }
    }
    vqRscRowParts::AppendStateRows(record, &rows, FontSize(), width);
    rows.push_back(record->UpdateInfoLine());
    if (selectable) {
        rows.push_back(Gap(width));
        CLCClickText* select = vqRscRowParts::MakeLink("@rsc_select_this", FontSize(), width);
        select->event.SetHandler(record, event_selector(CNewRscInfo::OnSelectClicked), nullptr);
        rows.push_back(select);
    }
    rows.push_back(vqRscRowParts::ClosingBand());
    return rows;
}

}  // namespace

bool vqRscDetailView::Build(CNewRscInfo* record, CLCListView* container, int groupTag, bool selectable) {
    if (!record || !container)
        return false;
    const float width = container->getContentSize().width;
    const std::vector<CLCBase*> rows = Rows(record, width, selectable);
    int order = 0;
    for (CLCBase* row : rows) {
        row->setUserObject(record);
        row->setTag(groupTag);
        row->SetLayoutOrder(order++, 0, 0);
        row->Build();
        container->AddItem(row, -1);
    }
    return true;
}

vqRscInfoLine* vqRscInfoLine::createFor(CNewRscInfo* record) {
    auto* line = new vqRscInfoLine();
    if (!line->init()) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    line->InitText("", FontSize(), 0, kCaptionColour, 0);
    line->setUserObject(record);
    return line;
}

vqRscInfoLine::~vqRscInfoLine() {
    auto* record = dynamic_cast<CNewRscInfo*>(getUserObject());
    if (record && record->info_text == this)
        record->info_text = nullptr;
}

CLCText* vqRscDetailView::UpdateInfoLine(CNewRscInfo* record) {
    if (!record->info_text)
        record->info_text = vqRscInfoLine::createFor(record);
    CLCText* info = record->info_text;
    if (!info)
        return nullptr;
    char date[kVqDateTextSize] = "";
    if (record->in_time > 0)
        vq_format_date(date, record->in_time, 6);
    std::string text;
    FormatRscString(&text, "@rsc_info", date, FormatLargeCount(record->cnt_view).c_str(),
                    FormatLargeCount(record->cnt_collect).c_str(), FormatLargeCount(record->cnt_buy).c_str());
    info->SetDynamicText(text.c_str());
    info->Build();
    info->removeChildByTag(kStarTag);
    // Without ratings there is no average: the line says so instead of showing stars.
    CCNode* rating =
        record->cnt_score != 0
            ? CreateStarRatingNode(static_cast<float>(record->sum_score) / record->cnt_score * 0.5f,
                                   0.8f * FontSize())
            : CCLabelTTF::create(GetRscString("@btntxt_common_none", ""), CLCBase::kControlFont,
                                 0.8f * FontSize());
    if (rating) {
        rating->setAnchorPoint(CCPoint(0, 0));
        rating->setPosition(CCPoint(info->getContentSize().width + FontSize() / 2, 0));
        rating->setTag(kStarTag);
        info->addChild(rating);
    }
    return info;
}
