/*
 * Builds the card of a template and the rows it shares with the detail screen. Each row is a clone
 * of a works manager prototype or is made by that manager, then has its unneeded children removed
 * and its labels filled. The card stacks its rows and takes the sum of their heights as its own
 * size.
 */
#include "features/newcampaign/templates/vqTemplateView.h"

#include "base/vqDateTime.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kTimeParts = 0x477;

// Gives null when the manager has no such prototype, which the row functions pass on and stack
// ignores.
CLCBase* ClonePrototype(vqCampWorksMgr::Prototype which) {
    const CLCBase* prototype = vqCampWorksMgr::getInstance()->prototype(which);
    return prototype ? CLCBase::Clone(prototype) : nullptr;
}

void RemoveChild(CLCBase* row, const char* name) {
    if (CLCBase* child = row->FindByName(name))
        child->removeFromParent();
}

}  // namespace

// Changes the row in place and returns it, null included, so a call that makes a row can be
// wrapped directly.
CLCBase* StripTemplateNameRow(CLCBase* row) {
    if (row) {
        for (const char* name : {"Image_66", "Button_more", "Button_111"})
            RemoveChild(row, name);
    }
    return row;
}

CLCBase* CreateTemplateInfoRow(const vqTemplateData& templateData, bool withTime) {
    CLCBase* row = ClonePrototype(vqCampWorksMgr::kRow31_0);
    if (!row)
        return nullptr;
    if (withTime) {
        char time[64] = {};
        vq_format_date(time, templateData.inTime, kTimeParts);
        SetChildText(row, "Label_59", FormatCampaignTime(time));
    } else {
        RemoveChild(row, "Label_59");
        RemoveChild(row, "Label_21");
    }
    SetChildText(row, "Label_60_0", std::to_string(templateData.useCount));
    SetChildText(row, "Label_60", std::to_string(templateData.viewCount));
    return row;
}

CLCBase* CreateTemplatePosterRow(const std::string& poster) {
    CLCBase* row = ClonePrototype(vqCampWorksMgr::kPictureRow);
    if (!row)
        return nullptr;
    if (auto* picture = FindChildAs<CLCImage>(row, "Image_picture"))
        picture->SetImageURL(poster.c_str());
    RemoveChild(row, "Panel_30");
    return row;
}

vqTemplateView::vqTemplateView() {
    // Taken in the constructor because init already clones prototypes; deleting a card whose init
    // failed gives the hold back through the destructor.
    vqCampWorksMgr::getInstance()->retainTemplates();
}

vqTemplateView::~vqTemplateView() {
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

vqTemplateView* vqTemplateView::create(vqTemplateData* templateData, float width) {
    if (!templateData)
        return nullptr;
    auto* card = new vqTemplateView();
    if (!card->init(templateData, width)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool vqTemplateView::init(vqTemplateData* templateData, float width) {
    if (!CCLayer::init())
        return false;
    // The pointer is not retained, so whoever makes the card must keep the template alive as long
    // as the card uses it; the list does so by retaining its records.
    m_pTemplate = templateData;
    m_fWidth = width;
    vqCampWorksMgr& manager = *vqCampWorksMgr::getInstance();
    // The calls run in the reverse of the order seen on screen, since the first row stacked lies
    // lowest.
    stack(ClonePrototype(vqCampWorksMgr::kRow18));
    stack(CreateTemplateInfoRow(*templateData, true));
    if (!templateData->templateSummary.empty())
        stack(manager.createTextRow(templateData->templateSummary, kSummaryLimit, kSummaryLines));
    if (!templateData->posterImage.empty())
        stack(CreateTemplatePosterRow(templateData->posterImage));
    stack(StripTemplateNameRow(manager.createTitleCell(templateData->tmpName)));
    // Must follow the last stack call, as the height is complete only then; the list copies this
    // size to the grid cell.
    setContentSize(CCSize(m_fWidth, m_fHeight));
    return true;
}

// Rows go from the bottom up.
void vqTemplateView::stack(CLCBase* row) {
    if (!row)
        return;
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPoint(0, m_fHeight));
    row->setVisible(true);
    addChild(row);
    m_fHeight += row->getContentSize().height;
}
