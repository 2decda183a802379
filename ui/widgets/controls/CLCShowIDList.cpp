#include "ui/widgets/controls/CLCShowIDList.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqTextFit.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "...";
// Shorter lists are drawn whole: looking for the labels in view would cost more than it saves.
constexpr size_t kLabelsDrawnWhole = 64;
// While names stream in one per frame, a layout waits until the arrivals make up this share of the
// labels (or the stream pauses for a frame): each arrival then costs a fixed part of one layout.
constexpr size_t kLabelsPerArrivalShare = 16;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int IdOf(CCNode* label) {
    return static_cast<int>(reinterpret_cast<intptr_t>(label->getUserData()));
}

float WidthOf(CCNode* node) {
    return node->getContentSize().width;
}

}  // namespace

CLCShowIDList::CLCShowIDList() {
    typeCode = kTypeCode;
    ResetStyle();
}

CLCShowIDList::~CLCShowIDList() {
    typeCode = 0;
}

void CLCShowIDList::ResetStyle() {
    autoWidth = true;
    wrapLines = true;
    fixedHeight = false;
    hAlign = 0;
    vAlign = 0;
    separatorColor = {0, 0, 0};
    separatorText = ",";
    suffixVisibleFlags[0] = false;
    suffixVisibleFlags[1] = true;
    suffixColor = {0, 0, 0};
    suffixText.clear();
    spacing = 0;
    lineSpacing = 20 * designScale;
    fontSize = static_cast<float>(StdFontSize(35));
    fontName = kControlFont;
    nameColor = {33, 33, 33};
}

bool CLCShowIDList::SetIDList(const std::vector<int>& newIds, bool group) {
    ids = newIds;
    if (!newIds.empty())
        isGroup = group;
    return Refresh();
}

void CLCShowIDList::SetJoinText(const std::string& text) {
    if (text == separatorText)
        return;
    separatorText = text;
    if (!labels.empty())
        Refresh();
}

bool CLCShowIDList::Refresh() {
    for (CCLabelTTF* label : labels)
        RemoveLabel(label);
    labels.clear();
    laidOutShown.clear();
    labelsById.clear();
    RemoveSuffixAndEllipsis();
    if (!ids.empty())
        GetNameServices().FetchNamesForList(ids, isGroup, this, listnames_selector(CLCShowIDList::OnNamesArrived));
    return true;
}

bool CLCShowIDList::InitWithSize(const CCSize& boxSize, const CCPoint& position, const ccColor3B& color) {
    ResetStyle();
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
    ignoreAnchorPointForPosition(false);
    setPosition(position);
    setAnchorPoint(CCPointZero);
    setContentSize(boxSize);
    setColor(color);
    layerColor = color;
    setOpacity(255);
    lazyBuild = false;
    return true;
}

bool CLCShowIDList::CopyStyleFrom(const CLCText* text) {
    auto* source = const_cast<CLCText*>(text);
    if (!source || !InitWithSize(source->getContentSize(), source->getPosition(), source->layerColor))
        return false;
    setOpacity(source->getOpacity());
    fixedHeight = false;
    autoWidth = !source->multiLine;
    wrapLines = source->multiLine;
    hAlign = source->hAlign;
    vAlign = source->vAlign;
    nameColor = source->textColor;
    fontSize = source->fontSize;
    fontName = source->fontName;
    return true;
}

bool CLCShowIDList::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    TakeWidgetBackground(widget);
    lazyBuild = false;
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCShowIDList::CopyFrom(const CLCBase* src) {
    auto* source = const_cast<CLCBase*>(src);
    if (!source)
        return false;
    gap = source->gap;
    borderGap = source->borderGap;
    lrBorderGap = source->lrBorderGap;
    tbBorderGap = source->tbBorderGap;
    TakePlaceOf(source);
    layerColor = source->layerColor;
    return CLCBase::CopyFrom(src);
}

void CLCShowIDList::setContentSize(const CCSize& boxSize) {
    CLCBase::setContentSize(boxSize);
    Refresh();
}

CCLabelTTF* CLCShowIDList::MakeLabel(const std::string& text, const ccColor3B& color) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), fontName.c_str(), fontSize, false, false, kControlFontWeight);
    label->setColor(color);
    label->setAnchorPoint(CCPointZero);
    addChild(label);
    return label;
}

CCLabelTTF* CLCShowIDList::MakeNameLabel(int id) {
    CCLabelTTF* label = MakeLabel(GetNameServices().GetDisplayName(id, isGroup, true, nullptr), nameColor);
    label->setUserData(AsData(id));
    AddTouchNode(label, this, touchnode_selector(CLCShowIDList::OnNameTouch), false);
    return label;
}

void CLCShowIDList::RemoveLabel(CCLabelTTF* label) {
    RemoveTouchNode(label);
    label->removeFromParentAndCleanup(true);
}

void CLCShowIDList::RemoveSuffixAndEllipsis() {
    for (CCLabelTTF* label : extraLabels)
        RemoveLabel(label);
    extraLabels.clear();
    if (ellipsisLabel)
        RemoveLabel(ellipsisLabel);
    ellipsisLabel = nullptr;
}

void CLCShowIDList::OnNamesArrived(int value) {
    if (value > 0) {
        ReplaceNameLabels(value);
        if (labels.empty())
            return;
        // The names of a long list arrive one by one: on screen, one layout per frame serves all of them.
        if (isRunning()) {
            ++arrivalsSinceLayout;
            arrivedSinceLook = true;
            if (!layoutPending)
                scheduleOnce(schedule_selector(CLCShowIDList::LayOutArrivedNames), 0);
            layoutPending = true;
            return;
        }
    } else if (labels.empty()) {
        MakeAllLabels();
        if (labels.empty())
            return;
    }
    LayOut();
}

// In place and found through the index: a long list's names arriving one by one cost each the same.
void CLCShowIDList::ReplaceNameLabels(int id) {
    auto found = labelsById.find(id);
    if (found == labelsById.end())
        return;
    const std::string name = GetNameServices().GetDisplayName(id, isGroup, true, nullptr);
    for (CCLabelTTF* label : found->second)
        label->setString(name.c_str());
}

void CLCShowIDList::MakeAllLabels() {
    for (size_t i = 0; i < ids.size(); ++i) {
        labels.push_back(MakeNameLabel(ids[i]));
        labelsById[ids[i]].push_back(labels.back());
        if (i + 1 < ids.size())
            labels.push_back(MakeLabel(separatorText, separatorColor));
    }
}

// Looks once a frame while names arrive; one more look after a layout of a stream tells whether it
// goes on.
void CLCShowIDList::LayOutArrivedNames(float) {
    const bool arrived = arrivedSinceLook;
    arrivedSinceLook = false;
    layoutPending = false;
    if (!arrived)
        streaming = false;
    const bool batchFull = arrivalsSinceLayout * kLabelsPerArrivalShare >= labels.size();
    const bool wait = streaming && arrived && !batchFull;
    if (arrivalsSinceLayout > 0 && !wait && !labels.empty()) {
        LayOut();
        streaming = arrived;
    }
    if (streaming) {
        scheduleOnce(schedule_selector(CLCShowIDList::LayOutArrivedNames), 0);
        layoutPending = true;
    }
}

void CLCShowIDList::LayOut() {
    if (layoutPending)
        unschedule(schedule_selector(CLCShowIDList::LayOutArrivedNames));
    layoutPending = false;
    arrivalsSinceLayout = 0;
    RemoveSuffixAndEllipsis();
    for (CCLabelTTF* label : labels)
        label->setVisible(true);
    const float lineHeight = labels.front()->getContentSize().height;
    if (SingleLineMode())
        LayOutOneLine(lineHeight);
    else
        LayOutWrapping(lineHeight);
    windowSeenValid = false;
    laidOutShown.resize(labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
        laidOutShown[i] = labels[i]->isVisible();
}

void CLCShowIDList::visit() {
    HideLabelsOutsideWindow();
    CLCBase::visit();
}

void CLCShowIDList::HideLabelsOutsideWindow() {
    if (labels.size() <= kLabelsDrawnWhole || laidOutShown.size() != labels.size())
        return;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint a = convertToNodeSpace(CCPointZero), b = convertToNodeSpace(ccp(window.width, window.height));
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    const CCRect seen(left, bottom, right - left, top - bottom);
    if (windowSeenValid && seen.equals(windowSeen))
        return;
    windowSeen = seen;
    windowSeenValid = true;
    for (size_t i = 0; i < labels.size(); ++i) {
        CCLabelTTF* label = labels[i];
        const CCPoint at = label->getPosition();
        const CCSize size = label->getContentSize();
        const bool inWindow = at.x + size.width >= left && at.x <= right && at.y + size.height >= bottom && at.y <= top;
        label->setVisible(laidOutShown[i] && inWindow);
    }
}

float CLCShowIDList::LineY(float height, float lineHeight) const {
    if (vAlign == 1)
        return (height - lineHeight) / 2;
    if (vAlign == 2)
        return tbBorderGap;
    return height - tbBorderGap - lineHeight;
}

float CLCShowIDList::PlaceInRow(float x, float y) {
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setPosition(ccp(x, y));
        x += WidthOf(labels[i]) + (i + 1 < labels.size() ? spacing : 0);
    }
    return x;
}

void CLCShowIDList::LayOutOneLine(float lineHeight) {
    const float height = std::max(getContentSize().height, 2 * tbBorderGap + lineHeight);
    const float y = LineY(height, lineHeight);
    float x = PlaceInRow(lrBorderGap, y);
    if (!suffixText.empty()) {
        CCLabelTTF* suffix = MakeLabel(suffixText, suffixColor);
        suffix->setPosition(ccp(x + spacing, y));
        extraLabels.push_back(suffix);
        x += spacing + WidthOf(suffix);
    }
    Finish(CCSize(x + lrBorderGap, height));
}

void CLCShowIDList::LayOutWrapping(float lineHeight) {
    const float width = getContentSize().width;
    float height = getContentSize().height;
    float used = lrBorderGap + spacing * static_cast<float>(labels.size() - 1);
    for (CCLabelTTF* label : labels)
        used += WidthOf(label);
    CCLabelTTF* suffix = nullptr;
    if (!suffixText.empty()) {
        const float estimate = static_cast<float>(vq_utf8_char_count(suffixText.c_str())) * fontSize + spacing;
        if (width > estimate) {
            suffix = MakeLabel(suffixText, suffixColor);
            extraLabels.push_back(suffix);
            used += spacing + WidthOf(suffix);
        } else {
            used += estimate;
        }
    }
    if (!fixedHeight)
        height = 2 * tbBorderGap + lineHeight;
    if (width <= lrBorderGap + used) {
        RemoveSuffixAndEllipsis();
        LayOutLines(lineHeight);
        return;
    }
    float x = lrBorderGap;
    if (hAlign == 1)
        x = (width - (lrBorderGap + used)) / 2;
    else if (hAlign == 2)
        x = width - (lrBorderGap + used);
    const float y = LineY(height, lineHeight);
    x = PlaceInRow(x, y);
    if (suffix)
        suffix->setPosition(ccp(x + spacing, y));
    if (!fixedHeight)
        Finish(CCSize(width, height));
}

void CLCShowIDList::LayOutLines(float lineHeight) {
    const float width = getContentSize().width;
    const int maxLines = fixedHeight ? 1 : INT_MAX;
    int lines = 1;
    float x = lrBorderGap;
    float y = tbBorderGap + lineHeight;
    // Top-down positions of the labels (bottoms of their lines), then of the ellipsis and the suffix.
    std::vector<CCPoint> positions(labels.size());
    CCLabelTTF* lastPlaced = nullptr;
    size_t lastIndex = 0;
    bool cut = false;
    for (size_t i = 0; i < labels.size(); ++i) {
        CCLabelTTF* label = labels[i];
        // A label wider than the whole line still takes a line of its own.
        if (x + WidthOf(label) > width && x > lrBorderGap) {
            if (lines >= maxLines) {
                ellipsisLabel = MakeLabel(kEllipsis, nameColor);
                CCPoint at(x, y);
                if (lastPlaced && x + WidthOf(ellipsisLabel) > width) {
                    at = positions[lastIndex];
                    lastPlaced->setVisible(false);
                }
                positions.push_back(at);
                for (size_t j = i; j < labels.size(); ++j)
                    labels[j]->setVisible(false);
                cut = true;
                break;
            }
            ++lines;
            x = lrBorderGap;
            y += lineSpacing + lineHeight;
        }
        positions[i] = CCPoint(x, y);
        lastPlaced = label;
        lastIndex = i;
        x += WidthOf(label) + spacing;
    }
    if (!cut && !suffixText.empty())
        y = PlaceSuffixWrapped(x, y, lineHeight, lines < maxLines, &positions);
    float height = tbBorderGap + y;
    float offset = 0;
    if (fixedHeight) {
        const float box = getContentSize().height;
        offset = vAlign == 1 ? (box - height) / 2 : vAlign == 2 ? box - height : 0;
        height = box;
    }
    size_t next = 0;
    auto place = [&](CCLabelTTF* label) {
        const CCPoint& at = positions[next++];
        label->setPosition(ccp(at.x, height - at.y - offset));
    };
    for (CCLabelTTF* label : labels)
        place(label);
    if (ellipsisLabel)
        place(ellipsisLabel);
    for (CCLabelTTF* label : extraLabels)
        place(label);
    if (!fixedHeight)
        Finish(CCSize(width, height));
}

float CLCShowIDList::PlaceSuffixWrapped(float x, float y, float lineHeight, bool moreLines,
                                        std::vector<CCPoint>* positions) {
    const float width = getContentSize().width;
    const char* text = suffixText.c_str();
    const int total = vq_utf8_char_count(text);
    const int fitting = FitTextCharCount(text, fontName.c_str(), fontSize, width - x, 0, 0, kEllipsis, false);
    auto add = [&](const std::string& piece, float atX, float atY) {
        extraLabels.push_back(MakeLabel(piece, suffixColor));
        positions->push_back(CCPoint(atX, atY));
    };
    if (fitting >= total) {
        add(suffixText, x, y);
        return y;
    }
    if (!moreLines) {
        add(std::string(text, vq_utf8_prefix_bytes(text, fitting)) + kEllipsis, x, y);
        return y;
    }
    // Each piece takes what fits of the rest of its line; every further line starts at the margin and
    // takes at least one character, so the split always ends.
    int minChars = 0;
    while (*text) {
        const int count = FitTextCharCount(text, fontName.c_str(), fontSize, width - x - lrBorderGap, 0, minChars,
                                           nullptr, false);
        if (count > 0) {
            const int bytes = vq_utf8_prefix_bytes(text, count);
            add(std::string(text, bytes), x, y);
            text += bytes;
        }
        if (*text) {
            x = lrBorderGap;
            y += lineSpacing + lineHeight;
            minChars = 1;
        }
    }
    return y;
}

void CLCShowIDList::Finish(const CCSize& boxSize) {
    CLCBase::setContentSize(boxSize);
    if (getParent())
        event.Fire(kEventLaidOut, this, nullptr);
}

void CLCShowIDList::OnNameTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    const int id = IdOf(node);
    if (id < 0)
        return;
    if (event.Fire(kEventNameTapped, AsData(id), AsData(isGroup ? 1 : 0)) || id == 0)
        return;
    if (isGroup)
        GetPersonInfoServices().OpenGroupInfo(id);
    else
        GetPersonInfoServices().OpenPersonInfo(id);
}
