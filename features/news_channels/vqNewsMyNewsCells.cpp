/*
 * Builds the list rows for the user's own articles by cloning one of four templates and filling in
 * its labels and pictures. TakeTemplates must succeed before Add, which picks its source from the
 * kept templates; the destructor releases them. Add turns the article's state, deletion mark and
 * title image into a template choice, clones the whole template or only its body, and appends the
 * finished row. The returned Row tells the caller which nodes can take click handlers; an empty
 * one means nothing was appended.
 */
#include "features/news_channels/vqNewsMyNewsCells.h"

#include "base/vqDateTime.h"
#include "engine/core/CCFileUtils.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using Cells = vqNewsMyNewsCells;

namespace {

// Add indexes this order: plus 2 for rejected and draft, plus 1 for three pictures. A draft with
// three pictures gives 2 + 1 = 3, "Panel_54_0", so the names can't be reordered on their own.
constexpr const char* kTemplateNames[] = {"Panel_64_0", "Panel_54", "Panel_64", "Panel_54_0"};
constexpr const char* kPictureNames[] = {"Image_14", "Image_14_0", "Image_14_1"};
constexpr const char* kPlaceholder = "ui/NewsScene/news04.png";

CLCText* TextOf(CLCBase* parent, const char* name) {
    return FindChildAs<CLCText>(parent, name);
}

void Write(CLCBase* parent, const char* name, const std::string& text, bool cut = true) {
    if (CLCText* label = TextOf(parent, name)) {
        label->SetOverflowEllipsis(cut, "..");
        label->SetText(text.c_str());
    }
}

void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* node = parent ? parent->FindByName(name) : nullptr)
        node->setVisible(false);
}

// A three-picture cell without an abstract closes the gap the abstract leaves.
void Shorten(CLCBase* title, CLCBase* wholeRow) {
    CLCBase* abstract = title->FindByName("Label_34_1_0");
    CLCBase* channel = title->FindByName("Label_34_0");
    CLCBase* heading = title->FindByName("Label_34");
    auto* button = dynamic_cast<CLCButton*>(title);
    if (!abstract || !channel || !heading || !button)
        return;
    abstract->setVisible(false);
    // With the abstract at 60 and the channel line at 30 the gap is 30: a heading at 100 drops to
    // 70 and a body 140 high becomes 110.
    const float gap = abstract->getPositionY() - channel->getPositionY();
    heading->setPositionY(heading->getPositionY() - gap);
    const cocos2d::CCSize size = title->getContentSize();
    button->SetButtonSize(cocos2d::CCSize(size.width, size.height - gap));
    // A body inside a larger row needs that row to lose the same height, or the space saved would
    // stay empty in the list.
    if (wholeRow) {
        const cocos2d::CCSize rowSize = wholeRow->getContentSize();
        wholeRow->setContentSize(cocos2d::CCSize(rowSize.width, rowSize.height - gap));
    }
}

// Drafts have no release time.
std::string TimeText(int64_t date) {
    if (date <= 0)
        return "";
    char text[kVqDateTextSize] = "";
    vq_format_relative_time(text, &date, true, false);
    return text;
}

}  // namespace

void Cells::ShowFirstPicture(CLCBase* row, const std::string& titleImage) {
    auto* image = FindChildAs<CLCImage>(row, kPictureNames[0]);
    if (!image)
        return;
    const vqNewsTitleImages images = vqNewsTitleImages::Read(titleImage);
    // A set counts only if its first picture has slot 1, so one holding just slots 2 and 3 gets
    // the placeholder. A plain address is used whatever its slot.
    if (!images.pictures.empty() && (!images.isSet || images.pictures.front().slot == 1))
        image->SetImageURL(images.pictures.front().address.c_str());
    else
        image->SetImageFile(
            cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(kPlaceholder).c_str());
}

// Slots count from 1, so slot 2 goes to "Image_14_0". A slot the set lacks leaves that image as
// the row already had it.
void Cells::ShowPictureSet(CLCBase* row, const std::string& titleImage) {
    for (const vqNewsTitleImages::Picture& picture : vqNewsTitleImages::Read(titleImage).pictures)
        if (auto* image = FindChildAs<CLCImage>(row, kPictureNames[picture.slot - 1]);
            image && picture.slot > 0)
            image->SetImageURL(picture.address.c_str());
}

Cells::~vqNewsMyNewsCells() {
    for (CLCBase*& cell : m_templates)
        CC_SAFE_RELEASE_NULL(cell);
}

bool Cells::TakeTemplates(CLCListView* list) {
    for (int i = 0; i < 4; ++i) {
        m_templates[i] = CLCBase::TakeTemplate(list, kTemplateNames[i]);
        if (!m_templates[i])
            return false;
    }
    return true;
}

Cells::Row Cells::Add(CLCListView* list, const vqNewsItemInfo& item, State state) {
    const bool removed = item.delStatus >= 1;
    if (item.delStatus == -1 || (state == kInReview && removed))
        return {};
    const vqNewsTitleImages images = vqNewsTitleImages::Read(item.titleImage);
    // The last picture decides: slots 1 and 3 make a three-picture cell, while slots 1 and 2 make
    // a one-picture cell that shows slot 1. This relies on the pictures being in slot order.
    const bool three = images.isSet && !images.pictures.empty() && images.pictures.back().slot == 3;
    const bool editable = state == kRejected || state == kDraft;
    CLCBase* source = m_templates[(editable ? 2 : 0) + (three ? 1 : 0)];
    const char* titleName = three ? "Button_31_1_0" : "Button_31";
    // Removed and rejected articles show their notice under the body; the others are the body alone.
    const bool whole = (state == kReleased && removed) || state == kRejected;
    Row row;
    row.row = whole ? CLCBase::Clone(source) : CLCBase::Clone(source->FindByName(titleName));
    if (!row.row)
        return {};
    row.row->setVisible(true);
    // In a body-only row both pointers name the same node, so the code below can fill the title
    // without asking which kind was cloned.
    row.title = whole ? row.row->FindByName(titleName) : row.row;
    if (!row.title)
        return {};
    if (state == kReleased && removed) {
        Write(row.row, "Label_46", GetRscString("@news_have_delete", ""));
        row.removeButton = row.row->FindByName("Button_19_0");
    } else if (state == kRejected) {
        Write(row.row, "Label_99", std::string(GetRscString("@wrong_new_type", "")) + item.failCause);
        // Rejected and draft articles share their templates, so the button that deletes drafts has
        // to come off a rejected row.
        if (CLCBase* deleteButton = row.title->FindByName("Button_54"))
            deleteButton->removeFromParent();
    } else {
        Hide(row.title, "Panel_104");
        if (state == kDraft)
            row.deleteButton = row.title->FindByName("Button_54");
    }
    if (state == kInReview)
        Write(row.title, "Label_46_0", GetRscString("@rsc_auditing", ""));
    else
        Hide(row.title, "Label_46_0");
    if (three)
        ShowPictureSet(row.title, item.titleImage);
    else
        ShowFirstPicture(row.title, item.titleImage);
    Hide(row.title, "Image_35");
    if (three && item.abstract.empty())
        Shorten(row.title, whole ? row.row : nullptr);
    if (CLCText* heading = TextOf(row.title, "Label_34"); heading && state != kReleased)
        heading->multiLine = false;
    Write(row.title, "Label_34", item.title);
    Write(row.title, "Label_34_1_0", item.abstract);
    Write(row.title, "Label_34_0",
          std::string(GetRscString("@news_send_column", "")) + item.channelName + "-" + item.columnName);
    Write(row.title, "Label_34_0_0_1_2_3_0", TimeText(item.releaseDate), state == kRejected);
    if (state == kReleased)
        Write(row.title, "Label_34_0_0", NewsFormatStatLine(item));
    else
        Hide(row.title, "Label_34_0_0");
    list->AddItem(row.row, -1);
    return row;
}
