/*
 * Builds the list row of an article by cloning a template, filling its labels and picture slots,
 * and then moving the parts to fit the texts. The cover decides which of the two templates is
 * cloned, and the same template is measured again when the row is stacked. Statistics and the read
 * colour can be set later on the finished row, without stacking it again. Labels and slots are
 * found by name, and one that is missing is skipped.
 */
#include "features/news/vqNewsArticleCell.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "features/news/vqNewsTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const ccColor3B kReadTitle = {125, 125, 125};
const ccColor3B kUnreadTitle = {30, 30, 30};
const ccColor3B kPictureBack = {236, 236, 236};
constexpr int kTopZ = 1000;
const char* const kPictures[] = {"Image_14", "Image_14_0", "Image_14_1"};

// The top edge in the parent's coordinates, where y grows upwards. A node at y 100 with height 40,
// scale 1 and anchor 0.5 has its top at 120 and its bottom at 80.
float topOf(CCNode* node) {
    const float height = node->getContentSize().height * node->getScaleY();
    const float anchor = node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y;
    return node->getPositionY() + (1 - anchor) * height;
}

float bottomOf(CCNode* node) {
    return topOf(node) - node->getContentSize().height * node->getScaleY();
}

void setText(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name))
        label->SetText(text.c_str());
}

// The picture of a cover slot: a download node for a reference, the packaged picture for none.
void fillPicture(CLCBase* row, const char* name, const vqNewsCover::Picture* picture) {
    CLCBase* slot = FindChildAs<CLCBase>(row, name);
    if (!slot)
        return;
    slot->setZOrder(kTopZ);
    // When no download node can be made, control falls through to the packaged picture, so the
    // slot is not left with the template's own.
    if (picture && !picture->name.empty() &&
        vqNewsReplaceWithDownloadImage(slot->getParent(), slot, picture->width, picture->height,
                                       picture->name))
        return;
    if (auto* image = dynamic_cast<CLCImage*>(slot))
        image->SetImageFile(vqNewsArticleCell::kNoPicture);
}

// Title and summary take the lines their texts need; the row grows by what they need beyond the
// template (a three-picture row also shrinks), and the bottom line (time, statistics, the personal lists'
// source, author and trash) keeps its distance from the bottom.
void stack(CLCBase* row, CLCBase* shape, bool threePictures) {
    auto* title = FindChildAs<CLCText>(row, "Label_34");
    auto* summary = FindChildAs<CLCText>(row, "Label_34_1_0_0");
    // The labels of the row have grown with their texts already: the template says where they began.
    auto* shapeTitle = FindChildAs<CLCText>(shape, "Label_34");
    auto* shapeSummary = FindChildAs<CLCText>(shape, "Label_34_1_0_0");
    // Without the template's labels there is nothing to measure against, so the row stays as it
    // was cloned.
    if (!title || !shapeTitle || (summary && !shapeSummary))
        return;
    const float templateTop = topOf(shapeTitle);
    const float templateBottom = summary ? bottomOf(shapeSummary) : bottomOf(shapeTitle);
    const float gap = summary ? bottomOf(shapeTitle) - topOf(shapeSummary) : 0;
    // With the anchor at the top edge, the position set next is the top of the label, and further
    // lines extend downwards from it.
    title->setAnchorPoint(ccp(title->getAnchorPoint().x, 1));
    title->setPositionY(templateTop);
    float bottom = bottomOf(title);
    if (summary) {
        summary->setAnchorPoint(ccp(summary->getAnchorPoint().x, 1));
        summary->setPositionY(bottom - gap);
        // A hidden summary takes no room: the text then ends at the bottom of the title.
        bottom = summary->isVisible() ? bottomOf(summary) : bottom;
    }
    // The pictures follow the end of the text. If that falls from 60 to 40, a picture at 30 goes
    // to 10, and the growth of 20 below brings it back to 30 in a row that is 20 taller.
    if (threePictures) {
        for (const char* name : kPictures)
            if (CLCBase* picture = FindChildAs<CLCBase>(row, name))
                picture->setPositionY(picture->getPositionY() + (bottom - templateBottom));
    }
    // Positive when the text ends lower than in the template. Text that ends 10 higher gives -10,
    // which shrinks a three-picture row and becomes 0 for a one-picture row.
    float grow = templateBottom - bottom;
    if (!threePictures)
        grow = std::max(0.0f, grow);
    if (grow == 0)
        return;
    const CCSize size = row->getContentSize();
    // Children are placed from the bottom of the row, so a new height alone would change their
    // distance from the top. Adding the same amount to their y restores it.
    row->setContentSize(CCSize(size.width, size.height + grow));
    // Everything keeps its distance from the top but the bottom lines.
    CCObject* item = nullptr;
    CCARRAY_FOREACH(row->getChildren(), item) {
        auto* child = static_cast<CCNode*>(item);
        CLCBase* control = CLCBase::AsControl(child);
        const bool bottomLine =
            control &&
            (control->name == "Label_time" || control->name == "Label_34_0_0_1_2_3_0" ||
             control->name == "Panel_82" || control->name == "Label_34_0" || control->name == "trash" ||
             control->name == "Label_34_0_1" || control->name == "Label_34_0_0_0");
        if (!bottomLine)
            child->setPositionY(child->getPositionY() + grow);
    }
}

}  // namespace

CLCBase* vqNewsArticleCell::Make(const vqNewsArticle& article, CLCBase* onePicture, CLCBase* threePictures,
                                 const Look& look) {
    const vqNewsCover cover = article.Cover();
    CLCBase* shape = cover.threePictures ? threePictures : onePicture;
    CLCBase* row = CLCBase::Clone(shape);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (CLCBase* mine = FindChildAs<CLCBase>(row, "Image_35")) {
        // Own id 0 marks nothing, as an article parsed without a creator also has 0 there.
        mine->setVisible(look.ownUserId != 0 && article.creator == look.ownUserId);
        mine->setZOrder(kTopZ);
    }
    setText(row, "Label_34", article.title);
    setText(row, "Label_34_1_0_0", article.summary);
    if (auto* summary = FindChildAs<CLCText>(row, "Label_34_1_0_0"))
        summary->setVisible(!article.summary.empty());
    ShowRead(row, look.read);
    // The loop runs over slots and not over pictures, so a cover without pictures still gets the
    // packaged one in its first slot.
    for (size_t i = 0; i < (cover.threePictures ? 3u : 1u); ++i)
        fillPicture(row, kPictures[i], i < cover.pictures.size() ? &cover.pictures[i] : nullptr);
    setText(row, "Label_time", vqNewsFormatTime(article.updatetime));
    if (CLCBase* time = FindChildAs<CLCBase>(row, "Label_time"))
        time->setVisible(look.showTime);
    // The line stays blank until ShowStatistics fills it.
    setText(row, "Label_34_0_0_1_2_3_0", "");
    // Comes after the texts and the summary's visibility are set, because it measures the labels
    // as they stand.
    stack(row, shape, cover.threePictures);
    return row;
}

void vqNewsArticleCell::ShowRead(CLCBase* row, bool read) {
    if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
        title->SetTextColor(read ? kReadTitle : kUnreadTitle);
}

void vqNewsArticleCell::ShowStatistics(CLCBase* row, const vqNewsArticle& article) {
    setText(row, "Label_34_0_0_1_2_3_0", vqNewsFormatStat(article));
}

CDownloadImageNode* vqNewsReplaceWithDownloadImage(CCNode* parent, CCNode* placeholder, int width, int height,
                                                   const std::string& resource) {
    if (!parent || !placeholder)
        return nullptr;
    CDownloadImageNode* node = CDownloadImageNode::create();
    if (!node ||
        !node->InitWithColour(placeholder->getContentSize(), resource.c_str(), width, height, kPictureBack))
        return nullptr;
    node->lazy = false;
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(placeholder->getAnchorPoint());
    node->setPosition(placeholder->getPosition());
    parent->addChild(node, 0);
    node->StartTask();
    // Hidden last, so that an early return above leaves the placeholder showing.
    placeholder->setVisible(false);
    return node;
}
