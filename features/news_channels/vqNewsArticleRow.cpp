/*
 * Builds article rows by cloning one of two templates taken from the layout's list and filling its
 * labels from the record. TakeTemplates has to succeed before Make is called. Both kinds of row
 * share the same templates, so Make writes an empty text into the labels the other kind uses,
 * which hides them.
 */
#include "features/news_channels/vqNewsArticleRow.h"

#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsMyNewsCells.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

namespace {

// Labels the template lacks are skipped. Empty text hides the label, and other text shows it
// again, cut with ".." where it is too long.
void Write(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
        label->setVisible(!text.empty());
    }
}

}  // namespace

vqNewsArticleRow::~vqNewsArticleRow() {
    CC_SAFE_RELEASE(m_pOneRow);
    CC_SAFE_RELEASE(m_pThreeRow);
}

bool vqNewsArticleRow::TakeTemplates(CLCListView* list) {
    m_pOneRow = CLCBase::TakeTemplate(list->FindByName("Panel_64"), "Button_31");
    m_pThreeRow = CLCBase::TakeTemplate(list->FindByName("Panel_54"), "Button_31_1_0");
    // The panels go only after both templates have been taken, since the templates are found
    // inside them.
    for (const char* name : {"Panel_64_0", "Panel_64", "Panel_54"})
        if (cocos2d::CCNode* node = list->FindByName(name))
            node->removeFromParent();
    return m_pOneRow && m_pThreeRow;
}

std::string vqNewsArticleRow::SentToText(const vqNewsItemInfo& item) {
    std::string text = GetRscString("@news_send_column", "") + item.channelName + "-" + item.columnName;
    // Trimming touches the ends only, so the dash stays even when both names are empty.
    vq_trim(&text, true, true);
    return text;
}

CLCBase* vqNewsArticleRow::Make(const vqNewsItemInfo& item, Kind kind) const {
    const vqNewsTitleImages images = vqNewsTitleImages::Read(item.titleImage);
    // The third slot decides, not the number of pictures: a set with slots 1 and 2 gets the
    // one-picture row and shows its first picture.
    const bool three =
        images.isSet && std::any_of(images.pictures.begin(), images.pictures.end(),
                                    [](const vqNewsTitleImages::Picture& p) { return p.slot == 3; });
    CLCBase* row = CLCBase::Clone(three ? m_pThreeRow : m_pOneRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (three)
        vqNewsMyNewsCells::ShowPictureSet(row, item.titleImage);
    else
        vqNewsMyNewsCells::ShowFirstPicture(row, item.titleImage);
    std::string author = item.creatorName + " " + item.creatorZoneName;
    // Removes the joining blank when either the name or the zone is empty.
    vq_trim(&author, true, true);
    char date[kVqDateTextSize] = "";
    // Without a positive release date the text stays empty and Write hides the label.
    if (item.releaseDate > 0)
        vq_format_relative_time(date, &item.releaseDate, true, false);
    const bool audited = kind == Kind::Audited;
    Write(row, "Label_34", item.title);
    Write(row, "Label_34_1_0", item.abstract);
    Write(row, "Label_34_0", audited ? SentToText(item) : "");
    Write(row, "Label_34_0_0", author);
    Write(row, "Label_34_0_0_1_2_3_0", date);
    Write(row, "Label_34_0_0_1_2_3", audited ? "" : NewsFormatStatLine(item));
    if (CLCBase* mark = row->FindByName("Image_35"))
        mark->setVisible(false);
    return row;
}
