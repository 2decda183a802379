/*
 * Loads the rows of one layout once, keeps them as prototypes with the measurements taken from
 * them, and builds name, title, text and footer nodes by cloning those rows. The first
 * retainTemplates parses the layout and the matching last releaseTemplates drops it, so the create
 * methods give full rows only between the two. Parsing takes the sample labels out of some rows
 * after recording their style and position, and the builders work from those records. Separately
 * from the templates, the same single instance passes work events on to the registered delegates.
 */
#include "features/newcampaign/works/vqCampWorksMgr.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "features/newcampaign/kit/vqLayoutParts.h"
#include "features/newcampaign/kit/vqWaitingNode.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using cocos2d::CCPoint;
using cocos2d::ui::Widget;

namespace {

constexpr const char* kLayout = "ui/common/works/production.json";
constexpr cocos2d::ccColor3B kUntitledColour{153, 153, 153};

// Ties a panel's name in the layout to the slot its prototype is kept in; a renamed panel must be
// changed here too, or parse stops at it.
struct Part {
    const char* name;
    vqCampWorksMgr::Prototype as;
};
constexpr Part kParts[] = {
    {"Panel_30", vqCampWorksMgr::kNameRow},
    {"Panel_12", vqCampWorksMgr::kPictureRow},
    {"Panel_content", vqCampWorksMgr::kContentRow},
    {"Panel_reward", vqCampWorksMgr::kRewardRow},
    {"Panel_24", vqCampWorksMgr::kLineRow},
    {"Panel_87", vqCampWorksMgr::kRow87},
    {"Panel_Intellectual", vqCampWorksMgr::kKnowledgeRow},
    {"Panel_18", vqCampWorksMgr::kRow18},
    {"Panel_95", vqCampWorksMgr::kRow95},
    {"Panel_37", vqCampWorksMgr::kRow37},
    {"Panel_31_0", vqCampWorksMgr::kRow31_0},
};

float HeightOf(const CLCBase* control) {
    return control->getContentSize().height;
}

}  // namespace

vqCampWorksMgr* vqCampWorksMgr::getInstance() {
    // Created on the first call and not destroyed at exit, so the templates are given up through
    // releaseTemplates or shutDown, not by a destructor.
    static vqCampWorksMgr* instance = new vqCampWorksMgr();
    return instance;
}

void vqCampWorksMgr::shutDown() {
    vqCampWorksMgr* manager = getInstance();
    manager->unloadTemplates();
    // Holders that are still alive may release later; with the count at zero those calls do
    // nothing.
    manager->m_useCount = 0;
}

void vqCampWorksMgr::retainTemplates() {
    // Only the step from 0 to 1 loads. With two holders the count goes 0, 1, 2 and back 1, 0, and
    // the layout is parsed once and unloaded once.
    if (m_useCount == 0)
        loadTemplates();
    ++m_useCount;
}

void vqCampWorksMgr::releaseTemplates() {
    // The test for a positive count comes first, so a surplus release cannot take the count below
    // zero and upset the next load.
    if (m_useCount > 0 && --m_useCount == 0)
        unloadTemplates();
}

void vqCampWorksMgr::loadTemplates() {
    Widget* root = LoadLayoutWidget(kLayout);
    parse(LayoutChild(root, "ListView_7"));
}

bool vqCampWorksMgr::parse(Widget* list) {
    // Stops at the first panel that is not found. Slots filled before it stay filled, and
    // unloadTemplates releases them, since it skips the empty ones.
    for (const Part& part : kParts) {
        if (!TakeLayoutPart(list, part.name, &m_prototypes[part.as]))
            return false;
    }
    const CLCBase* name = m_prototypes[kNameRow];
    m_metrics.cardWidth = m_prototypes[kRow95]->getContentSize().width;
    m_metrics.nameRowWidth = name->getContentSize().width;
    auto* nameLabel = FindChildAs<CLCText>(m_prototypes[kNameRow], "Label_15");
    auto* line = FindChildAs<CLCText>(m_prototypes[kLineRow], "Label_27");
    auto* knowledge = FindChildAs<CLCText>(m_prototypes[kKnowledgeRow], "Label_21");
    auto* content = FindChildAs<CLCText>(m_prototypes[kContentRow], "Label_21");
    // All four labels are checked before any is removed from its row. On this exit m_contentText
    // is not created, and createTextRow then returns null.
    if (!nameLabel || !line || !knowledge || !content)
        return false;
    m_metrics.nameColour = nameLabel->textColor;
    m_metrics.lineFontSize = line->fontSize;
    m_metrics.lineColour = line->textColor;
    m_metrics.linePosition = line->getPosition();
    // The label holds no text in the layout, so its control shrank: the line takes the layout's box.
    m_metrics.lineWidth = LayoutPartSize(list, "Panel_24", "Label_27").width;
    // The label goes only after its style and position are read, so that clones of the row come
    // without it.
    line->removeFromParent();
    m_metrics.knowledgeFontSize = knowledge->fontSize;
    m_metrics.knowledgeColour = knowledge->textColor;
    m_metrics.knowledgePosition = knowledge->getPosition();
    m_metrics.knowledgeHeight = HeightOf(knowledge);
    knowledge->removeFromParent();
    m_contentText = CLCShowText::create();
    if (m_contentText) {
        m_contentText->CopyStyleFromLabel(*content);
        m_contentText->retain();
    }
    m_metrics.contentTextPosition = content->getPosition();
    // What the row needs around its text, taken while the label still has its layout height: a row
    // of 100 with a label of 60 leaves 40, and createTextRow adds the real text height to that.
    m_metrics.contentExtraHeight = HeightOf(m_prototypes[kContentRow]) - HeightOf(content);
    content->removeFromParent();
    // Sums the five rows whose height is taken as it stands in the layout; the content and
    // knowledge rows are not in it.
    m_metrics.fixedHeight = HeightOf(m_prototypes[kNameRow]) + HeightOf(m_prototypes[kRewardRow]) +
                            HeightOf(m_prototypes[kPictureRow]) + HeightOf(m_prototypes[kLineRow]) +
                            HeightOf(m_prototypes[kRow18]);
    return true;
}

void vqCampWorksMgr::unloadTemplates() {
    // Iterates by reference so that the slot itself is cleared, which makes a second unload
    // harmless. The metrics keep their last values.
    for (CLCBase*& prototype : m_prototypes) {
        if (prototype)
            prototype->release();
        prototype = nullptr;
    }
    if (m_contentText)
        m_contentText->release();
    m_contentText = nullptr;
}

void vqCampWorksMgr::notifyWorkEvent(int event, int appId, int campaignId, int worksId) {
    m_delegates.notify(
        [&](vqWorkEventDelegate& delegate) { delegate.onWorkEvent(event, appId, campaignId, worksId, 0); });
}

CLCBase* vqCampWorksMgr::createNameCell(const std::string& name) const {
    CLCBase* row = m_prototypes[kNameRow] ? CLCBase::Clone(m_prototypes[kNameRow]) : nullptr;
    auto* label = row ? FindChildAs<CLCText>(row, "Label_15") : nullptr;
    // Gives null while the row is not loaded, or the bare clone when it has no such label.
    if (!label)
        return row;
    row->setPosition(CCPoint(0, 0));
    label->SetTextColor(name.empty() ? kUntitledColour : m_metrics.nameColour);
    label->SetEllipsisLimit(kNameLimit, "..");
    label->SetText(name.empty() ? GetRscString("@work_n_noname") : name.c_str());
    // Measured after the text is set, because centring depends on the shortened text. In a row of
    // 300 a text of 100 puts the label at 100 and the icon, with the gap of 8, at 208.
    const float width = label->getContentSize().width;
    label->setPositionX((row->getContentSize().width - width) * 0.5f);
    if (CLCBase* icon = row->FindByName("Image_66"))
        icon->setPositionX(label->getPositionX() + width + m_metrics.nameIconGap);
    return row;
}

CLCBase* vqCampWorksMgr::createTitleCell(const std::string& title) const {
    CLCBase* row = m_prototypes[kNameRow] ? CLCBase::Clone(m_prototypes[kNameRow]) : nullptr;
    auto* label = row ? FindChildAs<CLCText>(row, "Label_15") : nullptr;
    CLCShowText* text = label ? CLCShowText::create() : nullptr;
    if (!text)
        return row;
    row->setPosition(CCPoint(0, 0));
    // The content text's left margin is used on both sides, so a title lines up with the text in
    // the content row.
    const float x = m_metrics.contentTextPosition.x;
    const float width = row->getContentSize().width - 2 * x;
    label->setContentSize(cocos2d::CCSize(width, label->getContentSize().height));
    text->CopyStyleFromLabel(*label);
    text->maxItems = kNameLimit;
    text->SetText(title.empty() ? GetRscString("@work_n_noname") : title);
    const float height = text->GetLinesHeight(text->getContainer()->getContentSize().height, 2);
    text->setViewSize(cocos2d::CCSize(width, height));
    text->setContentSize(cocos2d::CCSize(width, height));
    text->setAnchorPoint(CCPoint(0, 0));
    text->setPosition(CCPoint(x, label->getPositionY() + 4));
    // Must be read before the label is removed. A label of 30 replaced by two lines of 56 makes
    // the row 26 higher; a text lower than the label makes it smaller.
    const float growth = height - label->getContentSize().height;
    label->removeFromParent();
    row->addChild(text);
    row->setContentSize(cocos2d::CCSize(row->getContentSize().width, row->getContentSize().height + growth));
    return row;
}

CLCBase* vqCampWorksMgr::createTextRow(const std::string& text, int maxLength, int lines) const {
    CLCBase* row = m_contentText && m_prototypes[kContentRow] ? CLCBase::Clone(m_prototypes[kContentRow]) : nullptr;
    CLCShowText* shown = row ? CLCShowText::create() : nullptr;
    if (!shown)
        return nullptr;
    const float width = row->getContentSize().width - 2 * m_metrics.contentTextPosition.x;
    shown->CopyStyleFrom(*m_contentText);
    shown->maxItems = maxLength;
    // The width has to be in place before the text so that it wraps to the row; the height of 1
    // only holds the place until the lines are measured.
    shown->setViewSize(cocos2d::CCSize(width, 1));
    shown->setContentSize(cocos2d::CCSize(width, 1));
    shown->SetText(text);
    const float full = shown->getContainer()->getContentSize().height;
    // If the whole text is 140 high and the permitted lines take 56, the view becomes 56 high and
    // the container moves to -84, which brings the top lines into view.
    const float height = shown->GetLinesHeight(full, lines);
    shown->setViewSize(cocos2d::CCSize(width, height));
    shown->setContentSize(cocos2d::CCSize(width, height));
    // The lines are laid out from the top of the whole text: the first ones are the ones shown.
    shown->getContainer()->setPositionY(height - full);
    shown->setAnchorPoint(CCPoint(0, 0));
    shown->setPosition(m_metrics.contentTextPosition);
    row->addChild(shown);
    row->setContentSize(cocos2d::CCSize(row->getContentSize().width, m_metrics.contentExtraHeight + height));
    return row;
}

cocos2d::CCNode* vqCampWorksMgr::createListFooter(const std::string& kind, const char* emptyText,
                                                  const char* endText, float width) const {
    using namespace cocos2d;
    const CLCBase* end = m_prototypes[kRow95];
    // The end row sets the width of every footer kind; the width argument counts only when that
    // row is missing.
    const CCSize endSize = end ? end->getContentSize() : CCSize(width, 60);
    if (kind == "waiting") {
        const CLCBase* picture = m_prototypes[kPictureRow];
        return CreateWaitingNode(CCSize(endSize.width, picture ? picture->getContentSize().height : 0));
    }
    // Any kind other than "waiting" and "empty" is shown as the end of the list.
    const bool empty = kind == "empty";
    const CLCBase* prototype = m_prototypes[empty ? kRow37 : kRow95];
    CCNode* footer = prototype ? static_cast<CCNode*>(CLCBase::Clone(prototype)) : CCLayer::create();
    // The footer is at least as high as the end row: with an end row of 60, an empty row of 40
    // grows to 60 and one of 100 stays. The label is centred on this final size.
    footer->setContentSize(CCSize(endSize.width, std::max(footer->getContentSize().height, endSize.height)));
    CCLabelTTF* label = CCLabelTTF::create(GetRscString(empty ? emptyText : endText), CLCBase::kControlFont, 28);
    label->setColor(ccc3(153, 153, 153));
    label->setPosition(CCPoint(footer->getContentSize().width * 0.5f, footer->getContentSize().height * 0.5f));
    footer->addChild(label);
    return footer;
}
