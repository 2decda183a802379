/*
 * Builds the totals table as a stack of lines, each with a fixed name cell and a sideways
 * scrolling value part, and moves the value parts together through one strips object. Creation
 * takes the templates apart and builds the header, whose column widths the later lines reuse.
 * Loading then adds the totals line and batches of rows, and stacking sizes the view and places
 * the lines from the top down. Touches drive the strips, and a touch that ends without a drag is
 * tried as a tap on a row name. The view holds plain pointers to the data and groups, so both must
 * outlive it.
 */
#include "features/scores/reports/vqDataStatisticDetailView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/reports/vqReportCells.h"
#include "features/scores/reports/vqTotalStatData.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/CListView.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <new>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kSecondGroup = {218, 236, 250};
constexpr float kMaxNameWrap = 700;

// A label in the font, size and colour of a text cell of the layout.
CVQLabelTTF* Label(const std::string& text, const CLCText* style, float width) {
    // Height 0 lets the label grow with its wrapped text; MakeLine reads that height to size the
    // line.
    CVQLabelTTF* label = CVQLabelTTF::create(text.c_str(), style->GetFontName(), style->fontSize, CCSize(width, 0),
                                             kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, false, false, 0);
    if (label)
        label->setColor(style->textColor);
    return label;
}

float TextWidth(const std::string& text, const CLCText* style) {
    CVQLabelTTF* label = CVQLabelTTF::create(text.c_str(), style->GetFontName(), style->fontSize,
                                             CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                             false, false, 0);
    // The cap of 700 keeps one long text from setting a column's width alone; a label that can't
    // be made counts as 0.
    return label ? std::min(label->getContentSize().width, kMaxNameWrap) : 0;
}

CCLayerColor* Box(ccColor3B colour, float w, float h) {
    return CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), w, h);
}

// A copy of a layout template at the given size.
CLCBase* Copy(const CLCBase* from, float w, float h) {
    CLCBase* copy = CLCBase::Clone(from);
    if (copy) {
        // Restack and BuildHeader give positions for the lower left corner, so the anchor is put
        // there.
        copy->setAnchorPoint(ccp(0, 0));
        copy->setContentSize(CCSize(w, h));
    }
    return copy;
}

// Null for a null line and for a line without a scroll view under this tag, which OffsetOf reads
// as offset 0.
CCScrollView* ValuePart(CCLayerColor* line) {
    return line ? dynamic_cast<CCScrollView*>(line->getChildByTag(vqDataStatisticDetailView::kValueTag))
                : nullptr;
}

}  // namespace

vqDataStatisticDetailView* vqDataStatisticDetailView::create(Source source, float width, float scale) {
    auto* view = new (std::nothrow) vqDataStatisticDetailView();
    // A failure at any of these steps deletes a view that may be half built, so the destructor has
    // to cope with members still null.
    if (!view || !view->init() || !view->InitView(std::move(source), width, scale)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqDataStatisticDetailView::~vqDataStatisticDetailView() {
    if (strips)
        strips->Detach();
    CC_SAFE_RELEASE(strips);
    CC_SAFE_RELEASE(headerHolder);
    CC_SAFE_RELEASE(rowLayout);
    CC_SAFE_RELEASE(nameCell);
    CC_SAFE_RELEASE(subCaption);
}

bool vqDataStatisticDetailView::InitView(Source given, float viewWidth, float designScale) {
    if (!given.data || !given.groups || !given.rowTemplate)
        return false;
    // BuildFromTemplates and BuildHeader read source, width and scale, so these are set before
    // either runs.
    source = std::move(given);
    width = viewWidth;
    scale = designScale;
    if (!BuildFromTemplates())
        return false;
    setTouchEnabled(true);
    // Must exist before BuildHeader, which hands the header's value part to it.
    strips = vqScrollStrips::create();
    strips->retain();
    BuildHeader();
    return true;
}

bool vqDataStatisticDetailView::BuildFromTemplates() {
    // Taking panels out changes the tree, so it is done on a clone and the caller's template stays
    // whole.
    CLCBase* copy = CLCBase::Clone(source.rowTemplate);
    CLCBase* holder = copy ? copy->FindByName("Panel_55_0") : nullptr;
    CLCBase* row = copy ? copy->FindByName("Panel_47_0_2") : nullptr;
    auto* name = FindChildAs<CLCText>(row, "Label_50");
    CLCBase* sub = holder ? holder->FindByName("Panel_126") : nullptr;
    auto* subLabel = FindChildAs<CLCText>(sub, "Label_50_2");
    // Every part is found before the first one is taken out, so a layout lacking one leaves the
    // template members null.
    if (!holder || !row || !name || !sub || !subLabel)
        return false;
    headerHolder = CLCBase::TakeOut(holder);
    rowLayout = CLCBase::TakeOut(row);
    // The name cell leaves the row layout, so copies of the layout come without a name and
    // MakeLine adds its own label. The references from TakeOut are released in the destructor.
    nameCell = static_cast<CLCText*>(CLCBase::TakeOut(name));
    subCaption = static_cast<CLCText*>(CLCBase::TakeOut(subLabel));
    subCell = sub->getContentSize();
    // Copies of the holder get their sub-column cells made; the template cell itself is not shown.
    sub->removeFromParent();
    const CCSize& holderSize = headerHolder->getContentSize();
    // Makes room for the line of sub-captions under the group captions: a holder 80 high with a
    // cell of 40 becomes 120, and BuildHeader gives the lower 40 to the sub-captions and the upper
    // 80 to the groups.
    headerHolder->setContentSize(CCSize(holderSize.width, holderSize.height + subCell.height));
    return true;
}

void vqDataStatisticDetailView::registerWithTouchDispatcher() {
    // Not swallowed: the list under the table still scrolls it up and down.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void vqDataStatisticDetailView::BuildHeader() {
    // Entry 0 is the name column; one entry for each sub-caption follows, in group order. MakeLine
    // depends on this order.
    columnWidths.clear();
    float first = TextWidth(source.firstCaption, nameCell);
    // Measures all records, not just the first batch, so that rows loaded later fit a column whose
    // width is already fixed.
    for (const vqTotalStatRow& row : source.data->records)
        first = std::max(first, TextWidth(vqReportCells::CutForTable(source.data->NameOf(row)), nameCell));
    // At scale 1 a widest name of 150 gives 150 + 2 * 20 = 190, but a template cell of 160 holds
    // the column at 160 and longer names wrap in MakeLine.
    first = std::min(first + 2 * NamePadding(), nameCell->getContentSize().width);
    columnWidths.push_back(first);
    const float height = headerHolder->getContentSize().height;
    const float lineHeight = subCell.height;
    CLCBase* holder = Copy(headerHolder, width, height);
    header = holder;
    if (CLCBase* captionCell = holder->FindByName("Panel_55_0_0")) {
        captionCell->setAnchorPoint(ccp(0, 0));
        captionCell->setPosition(ccp(0, 0));
        captionCell->setContentSize(CCSize(first, height));
    }
    CVQLabelTTF* caption = Label(source.firstCaption, subCaption, first);
    caption->setPosition(ccp(first / 2, height / 2));
    header->addChild(caption);
    CCLayer* container = CCLayer::create();
    float x = 0;
    int parity = 0;
    for (const auto& [group, info] : *source.groups) {
        const ccColor3B colour = parity % 2 == 0 ? source.groupColour : kSecondGroup;
        const float groupStart = x;
        for (const std::string& sub : info->subCaptions) {
            // The template cell's width is the minimum: at scale 1 with a cell of 100, a caption
            // of 90 gives 110, while one of 50 gives 70 and so 100.
            const float w = std::max(TextWidth(sub, subCaption) + NamePadding(), subCell.width);
            CCLayerColor* cell = Box(colour, w, lineHeight);
            CVQLabelTTF* label = Label(sub, subCaption, w);
            label->setPosition(ccp(w / 2, lineHeight / 2));
            cell->addChild(label);
            cell->setPosition(ccp(x, 0));
            container->addChild(cell);
            columnWidths.push_back(w);
            x += w;
        }
        const float groupHeight = height - lineHeight;
        // Made after the group's sub-columns, since its width is the distance x has moved over
        // them.
        CCLayerColor* top = Box(colour, x - groupStart, groupHeight);
        CVQLabelTTF* label = Label(info->caption, subCaption, x - groupStart);
        label->setPosition(ccp((x - groupStart) / 2, groupHeight / 2));
        top->addChild(label);
        top->setPosition(ccp(groupStart, lineHeight));
        container->addChild(top);
        // Colours alternate by the group's position in the map, not by its key, so gaps between
        // keys don't put two equal colours side by side.
        ++parity;
    }
    container->setContentSize(CCSize(x, height));
    CCScrollView* values = CCScrollView::create(CCSize(width - first, height), container);
    values->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    values->setContentSize(CCSize(x, height));
    // The scroll view must not take touches itself: this view receives them and moves all value
    // parts by the same amount.
    values->setTouchEnabled(false);
    values->setPosition(ccp(first, 0));
    header->addChild(values, 0, kValueTag);
    strips->SetHeader(values);
    addChild(header);
    // The header has to stay at index 0: LoadMoreRows takes a single entry to mean that the totals
    // line is still to be made, and ReloadRows cuts the list back to one.
    lines.push_back(header);
}

float vqDataStatisticDetailView::NamePadding() const {
    return 20 * scale;
}

std::vector<std::string> vqDataStatisticDetailView::ValuesOf(
    const std::map<int, std::vector<std::string>>& byGroup) const {
    std::vector<std::string> shown;
    for (const auto& [group, info] : *source.groups) {
        auto values = byGroup.find(group);
        // Values are matched to columns by position alone, so Fit is told how many sub-captions
        // the group has, and gets null for a group without values.
        for (const std::string& value : vqTotalStatData::Fit(
                 values != byGroup.end() ? &values->second : nullptr, info->subCaptions.size()))
            shown.push_back(vqReportCells::DisplayText(vqReportCells::CutForTable(value)));
    }
    return shown;
}

CCLayerColor* vqDataStatisticDetailView::MakeLine(const std::string& name,
                                                  const std::vector<std::string>& values, bool white,
                                                  int64_t key) {
    const float first = columnWidths.front();
    CVQLabelTTF* nameLabel = Label(vqReportCells::CutForTable(name), nameCell, first - NamePadding());
    const float minHeight = nameCell->getContentSize().height;
    // A name that wraps gets 5 points above and below it.
    const bool tall = nameLabel->getContentSize().height > minHeight;
    // At scale 1 with a minimum of 60, a wrapped name 84 high makes a line of 94, while a name of
    // 60 or less leaves it at 60.
    const float height = tall ? nameLabel->getContentSize().height + 10 * scale : minHeight;
    CLCBase* line = Copy(rowLayout, width, height);
    if (white)
        line->setColor(kWhite);
    // Key 0 marks a line that opens nothing, as the totals line does; such a name keeps the
    // template's colour.
    const bool opens = key != 0 && source.rowsOpen;
    if (opens)
        nameLabel->setColor(source.linkColour);
    nameLabel->setPosition(ccp(first / 2, height / 2));
    nameLabel->setTag(opens ? 1 : 0);
    line->addChild(nameLabel);
    // The key is stored as the pointer's value, not as an address, so there is nothing to free;
    // OnTap casts it back.
    line->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(key)));
    CCLayer* container = CCLayer::create();
    float x = 0;
    // Stops at the shorter of values and columns; the offset of one skips the name column in
    // columnWidths.
    for (size_t i = 0; i < values.size() && i + 1 < columnWidths.size(); ++i) {
        const float w = columnWidths[i + 1];
        CVQLabelTTF* cell = Label(values[i], nameCell, w);
        cell->setPosition(ccp(x + w / 2, height / 2));
        container->addChild(cell);
        x += w;
    }
    container->setContentSize(CCSize(x, height));
    CCScrollView* part = CCScrollView::create(CCSize(width - first, height), container);
    part->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    part->setContentSize(CCSize(x, height));
    part->setTouchEnabled(false);
    part->setPosition(ccp(first, 0));
    // Lines made later start where the header stands.
    part->setContentOffset(ccp(OffsetOf(header), 0));
    line->addChild(part, 0, kValueTag);
    strips->AddRow(part);
    return line;
}

CCLayerColor* vqDataStatisticDetailView::BuildTotalsRow() {
    return MakeLine(source.totalCaption, ValuesOf(source.data->totals), false, 0);
}

CCLayerColor* vqDataStatisticDetailView::BuildRow(const vqTotalStatRow& row, int index) {
    // Even rows are white; odd rows keep the layout's colour.
    return MakeLine(source.data->NameOf(row), ValuesOf(row.values), index % 2 == 0, row.key);
}

bool vqDataStatisticDetailView::LoadMoreRows() {
    const std::vector<vqTotalStatRow>& rows = source.data->records;
    // Only the header is there, so the totals line goes in first. It thus takes index 1 and data
    // rows start at index 2, which OnTap relies on.
    if (lines.size() == 1) {
        CCLayerColor* totals = BuildTotalsRow();
        addChild(totals);
        lines.push_back(totals);
    }
    // With 45 records successive calls bring loadedRows to 20, 40 and 45, and the fourth returns
    // false.
    const int end = std::min<int>(loadedRows + kRowsPerLoad, static_cast<int>(rows.size()));
    if (loadedRows >= end)
        return false;
    for (int i = loadedRows; i < end; ++i) {
        // The index counts over all records rather than within the batch, so the striping runs on
        // across batches.
        CCLayerColor* line = BuildRow(rows[static_cast<size_t>(i)], i);
        addChild(line);
        lines.push_back(line);
    }
    loadedRows = end;
    Restack();
    return true;
}

void vqDataStatisticDetailView::ReloadRows() {
    for (size_t i = 1; i < lines.size(); ++i) {
        // The part leaves the strips before its line is removed, so that they don't go on moving a
        // row the table no longer has.
        strips->RemoveRow(ValuePart(lines[i]));
        lines[i]->removeFromParent();
    }
    lines.resize(1);
    loadedRows = 0;
    LoadMoreRows();
    // LoadMoreRows returns before stacking when there are no records, so the new totals line still
    // needs its place here.
    Restack();
}

void vqDataStatisticDetailView::Restack() {
    const float gap = 3 * scale;
    float height = 0;
    for (CCLayerColor* line : lines)
        height += line->getContentSize().height + gap;
    // The height includes a gap below each line, the last one too. At scale 1, lines of 120, 60
    // and 60 give 249 and stand at 129, 66 and 3.
    setContentSize(CCSize(width, height));
    float top = height;
    for (CCLayerColor* line : lines) {
        top -= line->getContentSize().height;
        // A floating header keeps its place above the list; its room here stays.
        if (line != header || !headerFloating)
            line->setPosition(ccp(0, top));
        top -= gap;
    }
}

void vqDataStatisticDetailView::scrollViewDidScroll(CListView* list) {
    if (!list || !header)
        return;
    const CCPoint viewTop = list->convertToWorldSpace(ccp(0, list->getViewSize().height));
    // The header's place: the top of this view.
    const float placeTop = convertToWorldSpace(ccp(0, getContentSize().height)).y;
    // Judged by this view's top edge, not by the header's own position, which is elsewhere while
    // it floats. The header floats once that edge is more than half a point above the list's view.
    const bool placeVisible = placeTop <= viewTop.y + 0.5f;
    if (placeVisible && headerFloating) {
        // Cleared before Restack, which leaves a floating header where it is.
        headerFloating = false;
        // The parent may hold the last reference, so the header is retained while it changes
        // parents.
        header->retain();
        header->removeFromParent();
        addChild(header);
        header->release();
        Restack();
    } else if (!placeVisible && !headerFloating) {
        // Set before the event, so the owner is told once for each time the header leaves, not at
        // every scroll step.
        headerFloating = true;
        Fire(kEventHeaderLeft, header, nullptr);
    }
}

float vqDataStatisticDetailView::OffsetOf(CCNode* line) {
    CCScrollView* part = ValuePart(dynamic_cast<CCLayerColor*>(line));
    return part ? part->getContentOffset().x : 0;
}

bool vqDataStatisticDetailView::ScrollAllBy(float dx) {
    // The answer is turned round: true from the strips means a line was held at an end.
    return !strips->ScrollColumnsBy(dx);
}

int vqDataStatisticDetailView::GetState() const {
    if (strips->dragging())
        return kDragging;
    return strips->coasting() ? kGliding : kIdle;
}

bool vqDataStatisticDetailView::InRows(CCTouch* touch) {
    const CCPoint at = convertTouchToNodeSpace(touch);
    return at.x >= 0 && at.y >= 0 && at.x <= getContentSize().width && at.y <= getContentSize().height &&
           isVisible();
}

bool vqDataStatisticDetailView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Refusing the touch here means that none of its later moves or its end reach this view.
    if (!InRows(touch))
        return false;
    // A touch stops a glide where it is.
    strips->Begin(touch->getLocation());
    return true;
}

void vqDataStatisticDetailView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    strips->Move(touch->getLocation(), InRows(touch));
}

void vqDataStatisticDetailView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // Read before End is called, so it describes the gesture that is just finishing.
    const bool dragged = strips->dragging();
    strips->End(InRows(touch));
    if (!dragged)
        OnTap(touch);
}

void vqDataStatisticDetailView::ccTouchCancelled(CCTouch*, CCEvent*) {
    strips->Cancel();
}

void vqDataStatisticDetailView::OnTap(CCTouch* touch) {
    // A finger that moved too far is no tap even if the strips saw no drag, for instance when it
    // scrolled the list up or down.
    if (!source.rowsOpen || !source.openRow ||
        PassedMoveThreshold(touch->getStartLocation(), touch->getLocation()))
        return;
    // Starts behind the header and the totals line.
    for (size_t i = 2; i < lines.size(); ++i) {
        CCLayerColor* line = lines[i];
        const CCPoint at = line->convertTouchToNodeSpace(touch);
        // Only the name column counts as a target; a tap on the values or in a gap between lines
        // opens nothing.
        if (at.y < 0 || at.y > line->getContentSize().height || at.x < 0 || at.x > columnWidths.front())
            continue;
        const auto key = static_cast<int64_t>(reinterpret_cast<intptr_t>(line->getUserData()));
        if (key != 0)
            source.openRow(key);
        return;
    }
}
