/*
 * Builds the card of one work by stacking rows from the bottom up, beginning with the author row
 * at y 0 and ending with the name row. The work's JSON content is parsed once in initWithSize and
 * passed to the parts that read it, while several rows are clones of prototypes whose templates
 * the card retains through vqCampWorksMgr. Taps on the buttons and the author line go through act
 * to the delegate, and the card leaves the work unchanged when it reports them. The list calls
 * updateRecommendLabel or onFlowerGiven later, once the work has really changed.
 */
#include "features/newcampaign/works/vqCLCWork.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "features/newcampaign/works/vqMiniImageListView.h"
#include "features/newcampaign/works/vqWorkDelegate.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

// A main content whose "type" is 10 is built by FlatText, not by the general JSON factory.
constexpr int kEditType = 10;
constexpr float kPortraitGalleryGap = 4;

struct Badge {
    int level;
    const char* picture;
};
constexpr Badge kBadges[] = {
    {256, "ui/NewCampaign/class.png"},        {512, "ui/NewCampaign/school.png"},
    {1024, "ui/NewCampaign/county.png"},      {2048, "ui/NewCampaign/city.png"},
    {4096, "ui/NewCampaign/province.png"},    {8192, "ui/NewCampaign/all.png"},
    {16384, "ui/NewCampaign/mainschool.png"},
};

// A null node counts as height 0, so a missing prototype simply takes no room in the sums below.
float HeightOf(const CCNode* node) {
    return node ? node->getContentSize().height : 0;
}

// Cards work on a copy because the prototype is shared: addKnowledgePoints, for one, resizes its
// row and adds children to it.
CLCBase* ClonePrototype(vqCampWorksMgr::Prototype which) {
    const CLCBase* prototype = vqCampWorksMgr::getInstance()->prototype(which);
    return prototype ? CLCBase::Clone(prototype) : nullptr;
}

// The media a share of the work shows: the main content's picture, else a video's source.
std::string ShareMediaOf(vqJson* main, CLCBase* control) {
    // Each later source is tried only while media is still empty. Content without its own "rsc"
    // but with an "imagelist" of a.png and b.png gives a.png, the first picture's "rsc".
    std::string media = main->getString("rsc", "");
    if (std::vector<vqJsonNode*>* pictures = main->getArray("imagelist");
        media.empty() && pictures && !pictures->empty() && (*pictures)[0]->kind == vqJsonNode::kObject)
        media = (*pictures)[0]->getObject()->getString("rsc", "");
    if (auto* video = dynamic_cast<CLCVideo*>(control); media.empty() && video)
        media = video->GetVideoSource();
    return media;
}

// A text shown flat and read-only in the card's text size, as high as its lines within the bound.
CLCBase* FlatText(vqJson* main, float width, float maxHeight) {
    CLCEdit* text = CLCEdit::create();
    if (!text)
        return nullptr;
    if (const CLCShowText* style = vqCampWorksMgr::getInstance()->contentText(); style && style->fontSize > 0)
        text->fontSize = style->fontSize;
    text->editable = false;
    text->inputEnabled = false;
    text->frameMargin = 0;
    text->lrBorderGap = 0;
    // The least height is one line of text, so the font size has to be settled before this point.
    text->minHeight = text->fontSize;
    text->maxHeight = maxHeight;
    if (!text->InitFromJson(main, width))
        return nullptr;
    return text;
}

}  // namespace

// The level is compared as a whole, not bit by bit: 512 gives the school picture, while 768 (256 +
// 512) gives "". The result is never null, so addNameRow may look at its first character straight
// away.
const char* vqCLCWork::BadgeOf(int awardLevel) {
    for (const Badge& badge : kBadges) {
        if (badge.level == awardLevel)
            return badge.picture;
    }
    return "";
}

// The work and the templates are both retained here and both given back in the destructor. That
// keeps the counts even when create deletes a card whose initWithSize failed.
vqCLCWork::vqCLCWork(vqWorkDelegate* delegate, vqWorkData* work) : m_pDelegate(delegate), m_pWork(work) {
    m_pWork->retain();
    vqCampWorksMgr::getInstance()->retainTemplates();
}

vqCLCWork::~vqCLCWork() {
    m_pWork->release();
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

vqCLCWork* vqCLCWork::create(const CCSize& size, vqWorkDelegate* delegate, vqWorkData* work) {
    if (!work)
        return nullptr;
    auto* card = new vqCLCWork(delegate, work);
    if (!card->initWithSize(size)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool vqCLCWork::initWithSize(const CCSize& size) {
    if (!CCLayer::init())
        return false;
    m_fWidth = size.width;
    vqJson content;
    // Empty or unreadable content is no failure: the card then consists of the author row, the
    // note, the flower panel and the name row, as far as each applies.
    const bool parsed = !m_pWork->uaContent.empty() && content.parse(m_pWork->uaContent.c_str());
    addAuthorRow();
    if (parsed) {
        addAttachments(&content);
        addKnowledgePoints(&content);
    }
    addNote();
    // The main content may use the card's height less the author line and the name row. With a
    // height of 600 and rows of 40 and 50 it gets 510.
    const float rows = HeightOf(vqCampWorksMgr::getInstance()->prototype(vqCampWorksMgr::kLineRow)) +
                       HeightOf(vqCampWorksMgr::getInstance()->prototype(vqCampWorksMgr::kNameRow));
    if (parsed)
        addMainContent(&content, size.height - rows);
    addFlowerPanel();
    addNameRow();
    setContentSize(CCSize(m_fWidth, m_fHeight));
    return true;
}

// Puts a row on top of those already there. After an author row 40 high, an attachment 100 high
// lands at y 40 and the card is 140 high. Names go in at the front, so m_sections reads from the
// top although the card grows from the bottom. A null row is skipped, which lets callers pass on a
// row that could not be made.
void vqCLCWork::stack(CCNode* row, const char* section) {
    if (!row)
        return;
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPoint(0, m_fHeight));
    addChild(row);
    m_fHeight += HeightOf(row);
    m_sections.insert(m_sections.begin(), section);
}

void vqCLCWork::addAuthorRow() {
    CLCBase* row = ClonePrototype(vqCampWorksMgr::kLineRow);
    if (!row)
        return;
    const vqCampWorksMgr::Metrics& metrics = vqCampWorksMgr::getInstance()->metrics();
    if (CLCUserInfo* names = CLCUserInfo::create()) {
        names->fontSize = metrics.lineFontSize;
        names->textColor = metrics.lineColour;
        names->setPosition(CCPoint(metrics.linePosition.x - metrics.lineFontSize, metrics.linePosition.y));
        names->InitUserInfo(0, m_pWork->schoolId, m_pWork->classId, m_pWork->authorId, true,
                            metrics.lineWidth);
        names->Build();
        names->event.SetHandler(this, event_selector(vqCLCWork::onUserInfoEvent), nullptr);
        row->addChild(names);
    }
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_25"))
        logo->SetUserLogo(m_pWork->authorId, false);
    stack(row, "author");
}

void vqCLCWork::addAttachments(vqJson* content) {
    vqJson* attachment = content->getObject("attachment", false);
    CLCBase* control = attachment ? CLCBase::CreateFromJson(attachment, m_fWidth) : nullptr;
    if (!control)
        return;
    control->Build();
    stack(control, "attachment");
}

void vqCLCWork::addKnowledgePoints(vqJson* content) {
    vqJson* kp = content->getObject("kp", false);
    CLCBase* row = kp ? ClonePrototype(vqCampWorksMgr::kKnowledgeRow) : nullptr;
    if (!row)
        return;
    const vqCampWorksMgr::Metrics& metrics = vqCampWorksMgr::getInstance()->metrics();
    // The localised label becomes a format with one %s, the place for the knowledge point's text.
    // Ids absent from the JSON are passed as -1.
    const std::string format = std::string(GetRscString("@common_kp")) + ": %s";
    CLCSelectKPBase* text = CLCSelectKPBase::Create(
        format.c_str(), kp->getInt("course", -1), metrics.knowledgeFontSize, kp->getInt("book_version", -1),
        kp->getInt("node_vol", -1), kp->getInt("node_unit", -1), kp->getInt("node_section", -1));
    if (text) {
        text->SetLayoutWidth(row->getContentSize().width);
        text->normalColor = metrics.knowledgeColour;
        text->lrBorderGap = metrics.knowledgePosition.x;
        text->Build();
        text->setPosition(CCPoint(0, metrics.knowledgePosition.y));
        row->addChild(text);
        const CCSize rowSize = row->getContentSize();
        // The prototype's row has room for a text of knowledgeHeight, so the row changes by the
        // difference. A row of 60 made for a text of 20 becomes 84 when the text wraps to 44.
        row->setContentSize(CCSize(rowSize.width, rowSize.height + HeightOf(text) - metrics.knowledgeHeight));
    }
    stack(row, "kp");
}

void vqCLCWork::addNote() {
    if (m_pWork->workNote.empty())
        return;
    stack(vqCampWorksMgr::getInstance()->createTextRow(m_pWork->workNote, kNoteLimit, kNoteLines), "note");
}

void vqCLCWork::addMainContent(vqJson* content, float heightLimit) {
    vqJson* main = content->getObject("main", false);
    // The share media is kept on the work, where vqCLCWorkList::shareWork reads it. Clearing it
    // first stops content without a "main" object from keeping the media found by an earlier card.
    m_pWork->shareMedia.clear();
    if (!main)
        return;
    // When the rows leave no height, the width serves as the bound: width 700 with a limit of -20
    // gives 700 by 700.
    const CCSize limit(m_fWidth, heightLimit > 0 ? heightLimit : m_fWidth);
    const int type = main->getInt("type", 0);
    CLCBase* control =
        type == kEditType ? FlatText(main, m_fWidth, limit.height) : CLCBase::CreateFromJson(main, m_fWidth);
    if (!control)
        return;
    // Taken before the gallery is tried, so the work can be shared with its picture even if the
    // gallery comes out empty.
    m_pWork->shareMedia = ShareMediaOf(main, control);
    // An image list is not shown itself; it supplies the pictures for a gallery that takes its
    // place on the card.
    if (auto* pictures = dynamic_cast<CLCImageList*>(control)) {
        vqMiniImageListView* gallery = vqMiniImageListView::create(limit);
        if (!gallery)
            return;
        const float border = vqCampWorksMgr::getInstance()->metrics().contentTextPosition.x;
        gallery->lrBorderGap = gallery->tbBorderGap = border;
        if (!vqApp::IsLandscape())
            gallery->gap = gallery->borderGap = kPortraitGalleryGap;
        gallery->setImages(pictures);
        // A gallery without height adds no section and leaves m_pMain null.
        if (gallery->getContentSize().height <= 0)
            return;
        m_pMain = gallery;
        stack(gallery, "main");
        return;
    }
    // FlatText has already bounded its control through maxHeight and may stay lower than the
    // limit; other controls are given the whole box.
    if (type != kEditType)
        control->size = limit;
    control->Build();
    m_pMain = control;
    stack(control, "main");
}

void vqCLCWork::addFlowerPanel() {
    // The panel is there only while no flower has been given and the user may give one.
    // vqCLCWorkList::onWorkFlowerGiven tests the same condition to decide whether the cell
    // shrinks, so the two must change together.
    if (m_pWork->awardFlower >= 1 || !m_pWork->Can(vqWorkData::WorkRightFlower))
        return;
    m_pFlowerPanel = ClonePrototype(vqCampWorksMgr::kRewardRow);
    if (!m_pFlowerPanel)
        return;
    if (auto* button = FindChildAs<CLCButton>(m_pFlowerPanel, "Button_81"))
        button->event.SetHandler(this, event_selector(vqCLCWork::onFlowerPanelClicked), nullptr);
    stack(m_pFlowerPanel, "flower");
}

void vqCLCWork::addNameRow() {
    vqCampWorksMgr& works = *vqCampWorksMgr::getInstance();
    m_pNameRow = works.createNameCell(m_pWork->workName);
    if (!m_pNameRow)
        return;
    const float rowHeight = HeightOf(m_pNameRow);
    if (m_pWork->awardLevel > 0) {
        if (CLCImage* badge = CLCImage::create()) {
            // The badge is larger than its row and starts below it: a row 40 high gives a badge of
            // 60 by 60 at y -20.
            const float side = 1.5f * rowHeight;
            badge->InitWithRect(CCSize(side, side), CCPointZero, ccWHITE);
            badge->setContentSize(CCSize(side, side));
            badge->setPosition(CCPoint(works.metrics().lineFontSize, -0.5f * rowHeight));
            // A positive level that kBadges does not list still gets the badge control, but no
            // picture file.
            if (*BadgeOf(m_pWork->awardLevel))
                badge->SetImageFile(BadgeOf(m_pWork->awardLevel));
            badge->name = "badge";
            m_pNameRow->addChild(badge);
        }
    }
    if (CLCBase* reserved = m_pNameRow->FindByName("Button_111"))
        reserved->removeFromParent();
    m_pFlowerIcon = m_pNameRow->FindByName("Image_66");
    if (m_pFlowerIcon)
        m_pFlowerIcon->setVisible(m_pWork->awardFlower > 0);
    m_pPinButton = dynamic_cast<CLCButton*>(m_pNameRow->FindByName("Button_more"));
    if (m_pPinButton && m_pWork->Can(vqWorkData::WorkRightRecommend)) {
        updateRecommendLabel();
        m_pPinButton->event.SetHandler(this, event_selector(vqCLCWork::onPinClicked), nullptr);
    } else if (m_pPinButton) {
        // Without the right to recommend, the button is hidden and forgotten, which turns
        // updateRecommendLabel into a no-op for this card.
        m_pPinButton->setVisible(false);
        m_pPinButton = nullptr;
    }
    stack(m_pNameRow, "name");
}

// Reads isRecommend from the work, so the flag must be updated before the call.
void vqCLCWork::updateRecommendLabel() {
    if (m_pPinButton)
        SetChildText(m_pPinButton, "Label_off",
                     GetRscString(m_pWork->isRecommend ? "@hw_show_disset_top" : "@hw_show_set_top"));
}

// Only the name row has to move, because it is the one section stacked after the panel. On a card
// 500 high with a name row of 50 and a panel of 60, the name row drops from y 450 to 390 and the
// card becomes 440 high. A second call finds no panel and changes no size. The enclosing cell is
// resized by the list.
void vqCLCWork::onFlowerGiven() {
    if (m_pFlowerIcon)
        m_pFlowerIcon->setVisible(true);
    if (!m_pFlowerPanel)
        return;
    // Measured before the removal, since the panel may be destroyed once its parent lets go of it.
    const float height = HeightOf(m_pFlowerPanel);
    m_pFlowerPanel->removeFromParent();
    m_pFlowerPanel = nullptr;
    if (m_pNameRow)
        m_pNameRow->setPositionY(m_pNameRow->getPositionY() - height);
    std::erase(m_sections, std::string("flower"));
    m_fHeight -= height;
    setContentSize(CCSize(m_fWidth, m_fHeight));
}

// The delegate is a plain pointer that the card does not retain; without one, actions are dropped
// and 0 is returned.
int vqCLCWork::act(int action, int value) {
    return m_pDelegate ? m_pDelegate->onWorkAction(m_pWork, this, action, value) : 0;
}

bool vqCLCWork::onFlowerPanelClicked(int event, void*, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    act(vqWorkDelegate::kActionFlower, 0);
    return true;
}

bool vqCLCWork::onPinClicked(int event, void*, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    act(m_pWork->isRecommend ? vqWorkDelegate::kActionUnpin : vqWorkDelegate::kActionPin, 0);
    return true;
}

bool vqCLCWork::onUserInfoEvent(int event, void*, void*, void*) {
    if (!m_pDelegate)
        return false;
    switch (event) {
        // This event is reported as handled without any action being sent to the list.
        case CLCUserInfo::kEventFirstTapped:
            return true;
        case CLCUserInfo::kEventZoneTapped:
            act(vqWorkDelegate::kActionSchool, m_pWork->schoolId);
            return true;
        case CLCUserInfo::kEventSecondZoneTapped:
            act(vqWorkDelegate::kActionClass, m_pWork->classId);
            return true;
        case CLCUserInfo::kEventUserTapped:
            act(vqWorkDelegate::kActionAuthor, m_pWork->authorId);
            return true;
        default:
            return false;
    }
}
