/*
 * Shows a text, or a user's or group's name, in one of two ways. CreateLabel makes a live label
 * from the current fields and LayoutLabel then fits label and control to each other; the text
 * setters, widget setup and copying go this way. BuildContent instead makes a layer with the whole
 * text and the caption and value pairs, and does not set m_pLabel. Names are read by id after the
 * label exists, because a fetch for an outdated name hangs its reply on that label. The text and
 * the pair values are registered for dynamic text by address, so a registration is dropped before
 * its string is replaced or dies.
 */
#include "ui/widgets/controls/CLCText.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Label.h"
#include "runtime/vqColorText.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/common/vqTextFit.h"

#include <algorithm>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr ccColor3B kLinkColor = {64, 64, 255};
constexpr float kMaxFontSize = 500;

// A named widget parameter of the screen, or null.
const char* WidgetParam(const std::string& widgetName, const char* kind) {
    // For a widget called Title and the kind ShowText the key is "Title_Widget_ShowText". The
    // stored pointer is read as a string here, while WidgetId reads the same kind of entry as a
    // number.
    return static_cast<const char*>(GetGlobalParam((widgetName + "_Widget_" + kind).c_str()));
}

bool IsAlignment(int value) {
    return value >= 0 && value <= 2;
}

// The name in place of the format's first "%s"; the format is never handed to printf.
std::string FormatName(const std::string& format, const std::string& name) {
    std::string formatted = format;
    // Only the first placeholder is filled: "%s and %s" with Ann gives "Ann and %s". A format
    // without one comes back unchanged, so the name does not show.
    if (size_t at = formatted.find("%s"); at != std::string::npos)
        formatted.replace(at, 2, name);
    return formatted;
}

// Shows a fetched name in the label it was asked for. The name request answers only a target that someone
// else still holds: the label holds its latest reply, so a label that is gone, or that asked again since,
// is never called.
class NameReply : public CCObject {
public:
    static void Ask(CCLabelTTF* label, int id, bool isGroup, const std::string& format) {
        auto* reply = new NameReply(label, id, isGroup, format);
        // The label retains the new reply and lets go of the earlier one; the release below then
        // leaves the label as the holder. This has to come before the fetch, which answers only a
        // target held by someone else.
        label->setUserObject(reply);
        reply->release();
        GetNameServices().FetchIdInfo(id, isGroup, reply, namefetched_selector(NameReply::OnNameFetched), nullptr);
    }

    void OnNameFetched(int status, CCObject*) {
        // A failed fetch leaves the shown name as it is, and a label that has left its parent is
        // not updated.
        if (status != 200 || !m_label->getParent())
            return;
        // The control that shows the label cuts and places the name; a bare label just takes it.
        if (auto* owner = dynamic_cast<CLCText*>(m_label->getParent())) {
            // RefreshNickName may ask again, which replaces this reply on the label. From here on
            // only the local owner is used, not the members of the reply.
            owner->RefreshNickName();
            owner->LayoutLabel();
            return;
        }
        const std::string name = GetNameServices().GetDisplayName(m_id, m_isGroup, true, nullptr);
        m_label->setString(FormatName(m_format, name).c_str());
    }

private:
    NameReply(CCLabelTTF* label, int id, bool isGroup, const std::string& format)
        : m_label(label), m_id(id), m_isGroup(isGroup), m_format(format) {}

    CCLabelTTF* m_label;  // holds this reply
    int m_id;
    bool m_isGroup;
    std::string m_format;
};

int WidgetId(const std::string& widgetName, const char* kind) {
    // The id is carried in the pointer value itself, so a null entry reads as 0, which stands for
    // no id.
    return static_cast<int>(
        reinterpret_cast<intptr_t>(GetGlobalParam((widgetName + "_Widget_" + kind).c_str())));
}

}  // namespace

CLCText::CLCText() {
    typeCode = kTypeCode;
    fontSize = 35 * designScale;
    pairGap = gap;
}

CLCText::~CLCText() {
    // The registrations name the addresses of these strings, so they must go before the members
    // are destroyed.
    ForgetDynamicText(&text);
    for (const TextPair& pair : pairs)
        ForgetDynamicText(&pair.value);
}

void CLCText::onEnter() {
    CLCBase::onEnter();
    if (!IsNickNameMode() || !m_pLabel)
        return;
    // A name the user store has not changed since it was shown is left as it is.
    const int64_t stamp = groupId > 0 ? 0 : GetNameServices().GetUserUpdateTime(userId);
    // A group counts as 0 on both sides, so entering the scene does not read its name again; a
    // user's name is read again once the store's update time differs.
    if (stamp != nameStamp)
        RefreshNickName();
}

void CLCText::AddTextPair(const char* label, const char* value, bool tappable) {
    pairs.push_back({GetRscString(label ? label : ""), GetRscString(value ? value : ""), tappable});
    BindDynamicText(&pairs.back().value);
}

bool CLCText::SetPairValue(int index, const char* value) {
    if (index < 0 || index >= static_cast<int>(pairs.size()))
        return false;
    // The old registration goes before the string changes and a new one is made for the new value.
    // Only the stored string changes here; the label for it is made by AddPairs.
    ForgetDynamicText(&pairs[index].value);
    pairs[index].value = GetRscString(value ? value : "");
    BindDynamicText(&pairs[index].value);
    return true;
}

// Puts the pairs in one row from x = 0 and answers the height of the tallest value, 0 without
// pairs. Captions do not count towards that height.
float CLCText::AddPairs(CCNode* layer) {
    float x = 0;
    float tallest = 0;
    // The cursor x moves by each label's width plus the gap after it. With a caption of 60, a gap
    // of 5, a value of 100 and a pair gap of 10, the labels start at 0 and 65 and the next pair at
    // 175. In the other direction x runs negative: the same two labels start at -60 and -165.
    auto place = [&](const std::string& shown, const ccColor3B& colour, float after) {
        CCLabelTTF* label =
            CCLabelTTF::create(shown.c_str(), fontName.c_str(), fontSize, false, false, kControlFontWeight);
        if (!label)
            return label;
        label->setColor(colour);
        label->ignoreAnchorPointForPosition(false);
        label->setAnchorPoint(CCPointZero);
        const float width = label->getContentSize().width;
        if (pairDirection != 0) {
            label->setPosition(ccp(x - width, 0));
            x -= width + after;
        } else {
            label->setPosition(ccp(x, 0));
            x += width + after;
        }
        layer->addChild(label);
        return label;
    };
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].label.empty())
            place(pairs[i].label, captionColor, gap);
        CCLabelTTF* value = place(pairs[i].value, pairs[i].tappable ? kLinkColor : captionColor, pairGap);
        if (!value)
            continue;
        tallest = std::max(tallest, value->getContentSize().height);
        if (pairs[i].tappable) {
            // The pair's index travels in the user data, and OnPairValueTouch passes it on as the
            // event's argument.
            value->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
            AddTouchNode(value, this, touchnode_selector(CLCText::OnPairValueTouch), false);
        }
    }
    return tallest;
}

void CLCText::OnPairValueTouch(CCNode* node, int phase) {
    if (phase == 2)
        event.Fire(kEventPairTapped, node->getUserData(), node);
}

CLCText* CLCText::AddCaptionedText(CCArray* list, const char* caption, float fontSize, const char* value,
                                   const ccColor3B& textColor, bool heavyBold) {
    // A missing or empty value makes no row and adds nothing to the list, so callers must expect
    // null.
    if (!value || !*value)
        return nullptr;
    constexpr ccColor3B kDark{33, 33, 33};
    constexpr ccColor3B kCaptionGrey{128, 128, 128};
    constexpr int kHeavyWeight = 700;
    CLCText* row = CLCText::create();
    row->InitText(value, fontSize, row->hAlign, kDark, 0);
    row->SetTextColor(textColor);
    row->boldWeight = kHeavyWeight;
    row->bold = heavyBold;
    row->SetCaption(caption, false, fontSize, kCaptionGrey);
    // Built last, since BuildContent reads the text, colour and weight as they stand at that
    // moment.
    row->Build();
    if (list)
        list->addObject(row);
    return row;
}

bool CLCText::InitText(const char* value, float size, int align, const ccColor3B& colour, float width) {
    ForgetDynamicText(&text);
    text = GetRscString(value ? value : "");
    BindDynamicText(&text);
    hAlign = align;
    // A negative keptX hands the choice of the edge that stays put back to hAlign; see
    // KeptFractions.
    keptX = -1;
    textColor = colour;
    fontSize = size;
    m_pLabel = nullptr;
    setOpacity(255);
    // A width of 0 means the layout width already set is kept.
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCText::SetText(const char* value) {
    // The ids go first: with one still set, CreateLabel would replace the given text with that
    // user's or group's name. The value is taken literally, with no resource lookup and no dynamic
    // binding.
    userId = groupId = 0;
    ForgetDynamicText(&text);
    text = value ? value : "";
    CreateLabel();
    LayoutLabel();
    return true;
}

bool CLCText::SetNameCodedText(const char* value) {
    userId = groupId = 0;
    ForgetDynamicText(&text);
    text = value ? value : "";
    // A shown label takes the rewritten text at once; one not made yet shows it when it is.
    GetDynaTextServices().BindText(&text, [this] {
        if (m_pLabel) {
            CreateLabel();
            LayoutLabel();
        }
    });
    // Made after the binding, so the label shows the text as the binding left it.
    CreateLabel();
    LayoutLabel();
    return true;
}

bool CLCText::SetDynamicText(const char* value) {
    // Only the stored text is changed; this method does not remake a label already on show.
    ForgetDynamicText(&text);
    text = GetRscString(value ? value : "");
    BindDynamicText(&text);
    return true;
}

bool CLCText::SetNickName(int id, bool isGroup, const char* format) {
    // At most one of the two ids is set, because ReadNickName looks at groupId first and would
    // ignore a user id beside it.
    userId = isGroup ? 0 : id;
    groupId = isGroup ? id : 0;
    nameFormat = format && *format ? format : "%s";
    CreateLabel();
    LayoutLabel();
    return true;
}

std::string CLCText::ReadNickName() {
    const bool isGroup = groupId > 0;
    const int id = isGroup ? groupId : userId;
    vqNameServices& names = GetNameServices();
    bool stale = false;
    const std::string name = names.GetDisplayName(id, isGroup, true, &stale);
    // The stamp belongs to the name just read, and onEnter compares it with the store's later one.
    // Groups have no such time and keep 0.
    nameStamp = isGroup ? 0 : names.GetUserUpdateTime(id);
    // An outdated name is still returned and shown while the fetch runs. The reply needs a label
    // to hang on, so without one nothing is asked.
    if (stale && m_pLabel)
        NameReply::Ask(m_pLabel, id, isGroup, nameFormat);
    return FormatName(nameFormat, name);
}

// Reads the name again and changes only the string of the existing label. The size and place of
// label and control stay as they were until LayoutLabel runs, which is why NameReply calls it
// next.
void CLCText::RefreshNickName() {
    if (!IsNickNameMode() || !m_pLabel)
        return;
    text = ReadNickName();
    // A name shown by id is cut like any text once it is known.
    const std::string shown = GetDisplayText();
    m_pLabel->setString((fixedSize && limitInRect ? CutToFit(shown, getContentSize()) : shown).c_str());
}

void CLCText::SetTextColor(const ccColor3B& colour) {
    textColor = colour;
    if (m_pLabel)
        m_pLabel->setColor(colour);
}

void CLCText::SetEllipsisLimit(int limit, const char* suffix) {
    // A negative limit means none. The suffix is shared with SetOverflowEllipsis, so the later
    // call decides it for both kinds of cut, and a label already shown changes only when its
    // string is made again.
    maxChars = limit;
    overflowSuffix = suffix ? suffix : "";
}

void CLCText::SetOverflowEllipsis(bool on, const char* suffix) {
    limitInRect = on;
    overflowSuffix = suffix ? suffix : "";
}

std::string CLCText::GetDisplayText() const {
    if (maxChars < 0 || vq_utf8_char_count(text.c_str()) <= maxChars)
        return text;
    // The limit counts characters while substr counts bytes, so the prefix length is converted to
    // keep a multi-byte character whole. The suffix comes on top of the limit: "Hello world" with
    // a limit of 5 and "..." gives "Hello...".
    return text.substr(0, vq_utf8_prefix_bytes(text.c_str(), maxChars)) + overflowSuffix;
}

CCLabelTTF* CLCText::CreateLabel() {
    CCSize box = getContentSize();
    if (m_pLabel) {
        m_pLabel->removeFromParentAndCleanup(true);
        m_pLabel = nullptr;
    }
    // A dimension of 0 leaves that side to the text. A fixed box wraps at its width with a free
    // height; otherwise the width follows the text.
    CCSize dimensions = fixedSize ? CCSize(box.width, 0) : CCSize(0, box.height);
    // A single line held to its box is made at its natural size, because CutToFit does the
    // limiting and a set width would wrap it instead.
    if (fixedSize && limitInRect && !multiLine)
        dimensions = CCSizeZero;
    nameStamp = 0;
    std::string shown = GetDisplayText();
    // In name mode the text here may still be the previous one, so the cut waits until the name
    // has been read below.
    if (fixedSize && limitInRect && !IsNickNameMode())
        shown = CutToFit(shown, box);
    m_pLabel = CCLabelTTF::create(shown.c_str(), fontName.c_str(), fontSize, dimensions,
                                  static_cast<CCTextAlignment>(std::clamp(hAlign, 0, 2)),
                                  static_cast<CCVerticalTextAlignment>(std::clamp(vAlign, 0, 2)), bold,
                                  italic, boldWeight);
    if (!m_pLabel)
        return nullptr;
    m_pLabel->setColor(textColor);
    m_pLabel->ignoreAnchorPointForPosition(false);
    m_pLabel->setAnchorPoint(CCPointZero);
    m_pLabel->setOpacity(255);
    addChild(m_pLabel);
    // The name is read only now that m_pLabel exists, because ReadNickName attaches the fetch for
    // an outdated name to it.
    if (IsNickNameMode()) {
        text = ReadNickName();
        m_pLabel->setString((fixedSize && limitInRect ? CutToFit(GetDisplayText(), box) : GetDisplayText()).c_str());
    }
    return m_pLabel;
}

float CLCText::MeasureHeight(const char* value) const {
    // The probe is not added to any parent. It wraps at the control's width, so its height grows
    // with the number of lines the text takes.
    CCLabelTTF* probe = CCLabelTTF::create(value ? value : "", fontName.c_str(), fontSize,
                                           CCSize(getContentSize().width, 0), kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentTop, bold, italic, boldWeight);
    return probe ? probe->getContentSize().height : 0;
}

void CLCText::ShrinkToOneLine() {
    constexpr int kSteps = 7;
    // Measured once at the starting size, so the limit stays put while the text shrinks. If height
    // follows font size and a line is 40 high, the limit is 60: a text that stays on two lines
    // goes 80, 72, 64.8, 58.3 and stops after three steps. Seven steps leave about 48 percent of
    // the size.
    const float oneLine = MeasureHeight("A");
    bool shrunk = false;
    for (int i = 0; i < kSteps && MeasureHeight(text.c_str()) > oneLine * 1.5f; ++i) {
        fontSize *= 0.9f;
        shrunk = true;
    }
    if (shrunk && m_pLabel) {
        CreateLabel();
        LayoutLabel();
    }
}

std::string CLCText::CutToFit(const std::string& shown, const CCSize& box) const {
    const int fitting = FitTextCharCount(shown.c_str(), fontName.c_str(), fontSize, box.width,
                                         multiLine ? box.height : 0, 0, overflowSuffix.c_str(), false);
    // A text that fits comes back without the suffix. If 7 of 10 characters fit, the result is the
    // first 7 followed by the suffix, which was handed to the measuring call too.
    if (fitting >= vq_utf8_char_count(shown.c_str()))
        return shown;
    return shown.substr(0, vq_utf8_prefix_bytes(shown.c_str(), fitting)) + overflowSuffix;
}

CCPoint CLCText::KeptFractions() const {
    // A keptX taken from a widget's anchor wins over the alignment; otherwise left, centre and
    // right keep 0, 0.5 and 1 of the width in place.
    const float across = keptX >= 0 ? keptX : hAlign == 1 ? 0.5f : hAlign == 2 ? 1.0f : 0.0f;
    // y points up: a top edge is kept at the full height.
    return ccp(across, vAlign == 0 ? 1.0f : vAlign == 1 ? 0.5f : 0.0f);
}

void CLCText::LayoutLabel() {
    if (!m_pLabel)
        return;
    CCSize label = m_pLabel->getContentSize();
    CCSize box = getContentSize();
    if (!fixedSize) {
        setContentSize(label);
        m_pLabel->setPosition(CCPointZero);
        // The control has taken the label's size and now moves so that the kept edge stays where
        // it was. Centred text going from 100 to 60 wide moves right by 20; top-aligned text going
        // from 40 to 30 high moves up by 10. The old size in box is needed for this, so it is read
        // before setContentSize.
        const CCPoint kept = KeptFractions();
        setPosition(getPosition() +
                    ccp(kept.x * (box.width - label.width), kept.y * (box.height - label.height)));
        return;
    }
    // A fixed box still grows when label and margins need more: 100 wide with a label of 110 and
    // margins of 5 becomes 120. The next layout starts from the grown size, so a shorter text does
    // not narrow it again.
    box.width = std::max(box.width, label.width + 2 * hMargin);
    box.height = std::max(box.height, label.height + 2 * vMargin);
    setContentSize(box);
    float y = vAlign == 0   ? box.height - label.height - vMargin
              : vAlign == 1 ? (box.height - label.height) / 2
              : vAlign == 2 ? vMargin
                            : 0;
    float x = hAlign == 1   ? box.width / 2 - label.width / 2
              : hAlign == 2 ? box.width - label.width - hMargin
              : hAlign == 0 ? hMargin
                            : 0;
    m_pLabel->setPosition(ccp(x, y));
}

bool CLCText::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    text = item->getString("text", text.c_str());
    int size = item->getInt("fontsize", 0);
    // A missing, zero or negative size keeps the current font size. With a design scale of 1, a
    // size of 40 becomes 36, and very large ones stop at kMaxFontSize.
    if (size > 0)
        fontSize = std::min(kMaxFontSize, size * designScale * 0.9f);
    // Unlike the text and the colour, a missing alignment does not keep the old value but sets 0.
    hAlign = item->getInt("align", 0);
    if (const char* colour = item->getString("color", nullptr))
        ParseColor3B(colour, &textColor);
    return true;
}

bool CLCText::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    setOpacity(0);
    CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    // Without a size the layout names only where the anchor stands: the text keeps it there as it changes.
    if (getContentSize().equals(CCSizeZero))
        keptX = widget->getAnchorPoint().x;
    if (auto* label = dynamic_cast<ui::Label*>(widget)) {
        fontSize = label->getFontSize() * GetScreenStateServices().GetLayoutScales().y * 0.9f;
        textColor = label->getColor();
        hAlign = label->getTextHorizontalAlignment();
        vAlign = label->getTextVerticalAlignment();
        // A widget that ignores its set size grows with its content, which is the opposite of a
        // fixed box here.
        fixedSize = !label->isIgnoreContentAdaptWithSize();
        fontName = label->getFontName();
        text = label->getStringValue();
    }
    // Applied after the widget's own values so that the parameters win, and before CreateLabel,
    // which reads the result.
    ApplyWidgetParameters(GetWidgetBaseName(widget));
    if (CreateLabel())
        LayoutLabel();
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

void CLCText::ApplyWidgetParameters(const std::string& widgetName) {
    if (const char* layout = WidgetParam(widgetName, "Layout")) {
        vqJson keys;
        if (keys.parse(layout)) {
            if (keys.getInt("autosize", 0) != 0)
                fixedSize = false;
            // Tested after autosize, so a layout that sets both ends up with a fixed box.
            if (keys.getInt("CustomSize", 0) != 0)
                fixedSize = true;
            // The default of -1 fails the test, so a missing or odd value leaves the setting
            // alone. The alignments below work the same way.
            if (int v = keys.getInt("LimitInRect", -1); v == 0 || v == 1)
                limitInRect = v == 1;
            if (int v = keys.getInt("MultiLine", -1); v == 0 || v == 1)
                multiLine = v == 1;
            // 0 stands for not given, while a negative value passes and lifts the limit.
            if (int v = keys.getInt("MaxChars", 0); v != 0)
                maxChars = v;
            if (int v = keys.getInt("HAlign", -1); IsAlignment(v))
                hAlign = v;
            if (int v = keys.getInt("VAlign", -1); IsAlignment(v))
                vAlign = v;
        }
    }
    if (const char* shown = WidgetParam(widgetName, "ShowText"))
        text = GetMsgString(shown);
    else
        TakeNickNameIds(widgetName);
}

void CLCText::TakeNickNameIds(const std::string& widgetName) {
    // Both ids are cleared first, so a widget with any other name shows plain text. The two
    // special names match in upper or lower case.
    userId = groupId = 0;
    if (strcasecmp(widgetName.c_str(), "_UserNickName") == 0)
        userId = WidgetId(widgetName, "UserID");
    else if (strcasecmp(widgetName.c_str(), "_groupName") == 0)
        groupId = WidgetId(widgetName, "GroupID");
}

bool CLCText::CopyFrom(const CLCBase* src) {
    if (auto* source = dynamic_cast<const CLCText*>(src)) {
        // The cast serves only to read the position, anchor and size; the source is not changed.
        auto* from = const_cast<CLCText*>(source);
        ignoreAnchorPointForPosition(false);
        setPosition(from->getPosition());
        setAnchorPoint(from->getAnchorPoint());
        setContentSize(from->getContentSize());
        fontSize = source->fontSize;
        fontName = source->fontName;
        textColor = source->textColor;
        hAlign = source->hAlign;
        vAlign = source->vAlign;
        fixedSize = source->fixedSize;
        keptX = source->keptX;
        vMargin = source->vMargin;
        hMargin = source->hMargin;
        text = source->text;
        setOpacity(0);
        userId = groupId = 0;
        // The parameters are looked up again under the source's name, so a ShowText set for it
        // replaces the text just copied.
        if (const char* shown = WidgetParam(source->name, "ShowText"))
            text = GetMsgString(shown);
        else
            TakeNickNameIds(source->name);
        if (CreateLabel())
            LayoutLabel();
    }
    return CLCBase::CopyFrom(src);
}

bool CLCText::BuildContent() {
    CCLayerColor* layer = CCLayerColor::create(ccc4(cardColor.r, cardColor.g, cardColor.b, cardOpacity));
    // Alignment 3 means centred while the text takes one line and left once it wraps. It starts as
    // centred here, because the line count is known only from the finished label.
    int align = hAlign == 3 ? 1 : std::clamp(hAlign, 0, 2);
    auto makeLabel = [&](int alignment) {
        return CCLabelTTF::create(text.c_str(), fontName.c_str(), fontSize, CCSize(contentWidth, 0),
                                  static_cast<CCTextAlignment>(alignment), kCCVerticalTextAlignmentTop, bold,
                                  italic, kControlFontWeight);
    };
    CCLabelTTF* label = makeLabel(align);
    // Centred only while it takes one line.
    if (label && hAlign == 3 && label->getContentSize().height > 1.2f * fontSize)
        label = makeLabel(0);
    if (!label)
        return false;
    label->setColor(isLink ? kLinkColor : textColor);
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPointZero);
    if (isLink)
        AddTouchNode(label, this, touchnode_selector(CLCText::OnLinkTouch), false);
    const float pairsHeight = AddPairs(layer);
    // The layer is as high as the taller of the text and the pair values, and a negative content
    // width counts as 0.
    layer->setContentSize(
        CCSize(std::max(0.0f, contentWidth), std::max(label->getContentSize().height, pairsHeight)));
    layer->addChild(label);
    addChild(layer);
    contentNode = layer;
    return true;
}

void CLCText::OnLinkTouch(CCNode* node, int phase) {
    if (phase == 2)
        event.Fire(kEventLinkTapped, node->getUserData(), node);
}

void CLCText::Clear() {
    CLCBase::Clear();
    // CreateLabel removes whatever label this pointer still names, so it must not outlive the
    // cleared content.
    m_pLabel = nullptr;
}

void CLCText::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    m_pLabel = nullptr;
    ForgetDynamicText(&text);
    text.clear();
    // The registrations hold the addresses of the values, so they are dropped while the pairs
    // still exist.
    for (const TextPair& pair : pairs)
        ForgetDynamicText(&pair.value);
    pairs.clear();
}

bool SetChildText(CLCBase* parent, const char* name, const std::string& text) {
    CLCText* label = FindChildAs<CLCText>(parent, name);
    // SetText also ends name mode on the child. The answer tells whether a text child of that name
    // was found.
    if (label)
        label->SetText(text.c_str());
    return label != nullptr;
}
