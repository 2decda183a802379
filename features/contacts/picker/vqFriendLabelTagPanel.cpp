/*
 * Lays out friend labels as buttons in left-to-right rows that wrap, and passes a tap on to the
 * picker with that label's id. Building measures the sample tags of a JSON layout once for font
 * size, margins and gaps, then drops that widget tree and keeps a header control and an empty
 * scroll view. The panel starts hidden and without tags; Refresh fills it and has to run again for
 * a changed set of labels to show. Button and label id belong together by equal index in two
 * parallel vectors.
 */
#include "features/contacts/picker/vqFriendLabelTagPanel.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNodeGeometry.h"
#include "engine/core/ui/GUIReader.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqScrollView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// The first characters of a text, whole UTF-8 characters, with ".." when it is longer.
std::string Cut(const std::string& text, size_t characters) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so the cut falls only
    // before a lead byte. With characters = 2, "abc" reaches c at count 2 and becomes "ab..",
    // while "ab" runs out first and comes back whole.
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count++ == characters)
            return text.substr(0, i) + "..";
    }
    return text;
}

// The y axis points up, so getMaxY is the top edge. That is why Build gets a vertical gap from the
// upper tag's minimum less the lower tag's maximum.
CCRect ScreenRect(ui::Widget* widget) {
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(widget, &origin, &size);
    return CCRect(origin.x, origin.y, size.width, size.height);
}

}  // namespace

vqFriendLabelTagPanel* vqFriendLabelTagPanel::create(vqFriendSelectUserScene* picker, CCPoint origin,
                                                     CCSize size) {
    // new leaves the object with one reference, so a failed panel is deleted directly and only a
    // complete one goes to the autorelease pool.
    auto* panel = new vqFriendLabelTagPanel();
    panel->m_pPicker = picker;
    if (!panel->init() || !panel->Build(origin, size)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// The tag style comes from the layout's three sample tags: the first two side by side, the third below.
bool vqFriendLabelTagPanel::Build(CCPoint origin, CCSize size) {
    ui::Widget* tree = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    ui::Widget* header = vqFindWidget(tree, "panel_space");
    ui::Widget* sample = vqFindWidget(tree, "panel_label");
    if (!tree || !header || !sample)
        return false;
    setPosition(origin);
    setContentSize(size);
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(size);
        addChild(background, -1);
    }
    // Added first so that its screen rectangles below are measured in place.
    addChild(tree);
    tree->setPosition(CCPointZero);
    const CCRect first = ScreenRect(vqFindWidget(sample, "checkbox_label_1"));
    const CCRect second = ScreenRect(vqFindWidget(sample, "checkbox_label_2"));
    const CCRect third = ScreenRect(vqFindWidget(sample, "checkbox_label_3"));
    const CCRect area = ScreenRect(sample);
    if (auto* word =
            dynamic_cast<ui::Label*>(vqFindWidget(vqFindWidget(sample, "checkbox_label_1"), "label_word")))
        m_fFontSize = word->getFontSize() * getScaleY();
    m_fLeft = first.getMinX() - area.getMinX();
    // Overlapping samples give a gap of 0 rather than a negative one, which would push the tags
    // over each other.
    m_fGapX = std::max(0.0f, second.getMinX() - first.getMaxX());
    m_fGapY = std::max(0.0f, first.getMinY() - third.getMaxY());
    m_fTop = std::max(0.0f, area.getMaxY() - first.getMaxY());
    const CCRect headerRect = ScreenRect(header);
    // Only the header stays, as a control: the widget tree would take touches meant for the screen.
    CLCBase* headerControl = CLCBase::CreateFromWidget(CCPointZero, header);
    // Taken out only after the measuring and after the header control is made, since both read
    // widgets of this tree.
    tree->removeFromParent();
    if (headerControl) {
        headerControl->setPosition(CCPoint(0, size.height - headerRect.size.height));
        addChild(headerControl, 1);
    }
    const float headerHeight = headerRect.size.height;
    m_pScroll = vqScrollView::create();
    if (!m_pScroll)
        return false;
    const CCSize view(size.width, std::max(0.0f, size.height - headerHeight));
    m_pScroll->setViewSize(view);
    m_pScroll->setContentSize(view);
    m_pScroll->setDirection(extension::kCCScrollViewDirectionVertical);
    m_pScroll->setPosition(CCPointZero);
    addChild(m_pScroll, 1);
    setVisible(false);
    return true;
}

void vqFriendLabelTagPanel::Refresh() {
    // Both vectors are emptied together, so an index found in m_tags cannot lead to a label id of
    // the previous fill.
    for (CLCButton* tag : m_tags)
        tag->removeFromParent();
    m_tags.clear();
    m_labelIds.clear();
    if (!m_pScroll)
        return;
    const CCSize view = m_pScroll->getViewSize();
    float x = m_fLeft;
    float y = m_fTop;
    float lastHeight = 0;
    std::vector<float> tops;
    for (CFriendLabelInfo* label : GetSessionDataServices().GetFriendLabels()) {
        CLCButton* tag = CLCButton::create();
        CLCColorButtonStyle style;
        const std::string name = Cut(label->m_strLabelName, kNameCharacters);
        style.text = name.c_str();
        const float height = m_fFontSize * 1.6f;
        // The text width is estimated from the byte count, so a multi-byte character counts
        // several times, and is capped at three quarters of the view before two heights of padding
        // are added. Font size 20 and a 5-byte name give height 32 and width 5 * 12 + 64 = 124.
        const float width = std::min(view.width * 3 / 4, name.size() * m_fFontSize * 0.6f) + 2 * height;
        style.size = CCSize(width, height);
        if (!tag || !tag->InitColorButton(style, m_fFontSize))
            continue;
        // A tag too wide even for an empty row stays in the row it starts; without the inner test
        // it would leave a blank row above it.
        if (x + width > view.width) {
            if (x > m_fLeft + 0.01f)
                y += m_fGapY + height;
            x = m_fLeft;
        }
        tag->setAnchorPoint(CCPointZero);
        tag->event.SetHandler(this, event_selector(vqFriendLabelTagPanel::OnTagEvent), nullptr);
        tag->Build();
        tag->setPositionX(x);
        // y counts downwards from the top of the content, whose height is known only after the
        // last row, so the distance to the tag's lower edge is kept until then.
        tops.push_back(y + height);
        x += width + m_fGapX;
        lastHeight = height;
        m_pScroll->getContainer()->addChild(tag);
        m_tags.push_back(tag);
        m_labelIds.push_back(label->m_nLabelId);
    }
    // y already holds the top margin; the tag height and an equal margin below complete the
    // content, which is at least as high as the view. With margin and gap 10, height 32 and 15
    // rows, y is 10 + 14 * 42 = 598 and the content 640; in a view of 400 the offset becomes -240,
    // which shows the first row.
    const float content = std::max(view.height, m_fTop + lastHeight + y);
    for (size_t i = 0; i < m_tags.size(); ++i)
        m_tags[i]->setPositionY(content - tops[i]);
    m_pScroll->setContentSize(CCSize(view.width, content));
    m_pScroll->setContentOffset(CCPoint(0, view.height - content));
}

bool vqFriendLabelTagPanel::OnTagEvent(int id, void* p1, void*, void*) {
    CLCBase* tag = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // A sender that is not among the present tags, null included, is ignored.
    const auto found = std::find(m_tags.begin(), m_tags.end(), tag);
    if (id == vqEvents::kClicked && found != m_tags.end() && m_pPicker)
        m_pPicker->OpenLabelMembers(m_labelIds[static_cast<size_t>(found - m_tags.begin())]);
    return true;
}
