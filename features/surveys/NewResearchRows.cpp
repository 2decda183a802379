/*
 * Turns a survey record into a list row: a prototype widget is cloned and the record's fields are
 * written into children looked up by name, a child that is not there being skipped. Create fills
 * the title and the cover first, both of which can change the row's height, then the text panel in
 * the way its tab needs, and calls Build last. StateKey and FormatDate depend on no row, so they
 * can be used without one.
 */
#include "features/surveys/NewResearchRows.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kDateParts = 0x437;
// Tab 2, published, has no constant because it is what the else branches of Create and
// FillPublished handle.
constexpr int kReceived = 1;
constexpr int kDraft = 3;
constexpr int kTemplate = 4;

CLCText* TextIn(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (CLCText* label = TextIn(parent, name))
        label->SetText(text.c_str());
}

void SetVisible(CLCBase* parent, const char* name, bool visible) {
    if (CLCBase* node = parent ? parent->FindByName(name) : nullptr)
        node->setVisible(visible);
}

std::string Formatted(const char* key, const std::string& value) {
    std::string out;
    FormatRscString(&out, key, value.c_str());
    return out;
}

std::string Formatted(const char* key, int value) {
    std::string out;
    FormatRscString(&out, key, value);
    return out;
}

// The record's signature is shown as typed, never read for name codes; only the client's own fallback,
// the creator's display name, follows name updates.
void FillPublisher(CLCBase* texts, const NewResearchInfo& record) {
    CLCText* label = TextIn(texts, "fabu");
    if (!label)
        return;
    const char* format = GetRscString("@research_show_publish_user", "%s");
    // An id below 1 cannot be looked up, so it takes the plain text branch even when creatorName
    // is empty; the format is then filled with an empty string.
    if (!record.creatorName.empty() || record.creator < 1) {
        std::string text;
        FormatRscString(&text, format, record.creatorName.c_str());
        label->SetText(text.c_str());
        return;
    }
    label->SetNickName(record.creator, false, format);
}

// A title that needs more room than the prototype's label makes label, panel and row grow by the
// same amount. With a label 30 high and a measured height of 75, grown is 45 and a row of 200
// becomes 245. A title that fits leaves all sizes alone; nothing shrinks here.
void FillTitle(CLCBase* row, const NewResearchInfo& record, int tab) {
    CLCBase* panel = row->FindByName("biaoti");
    CLCText* label = TextIn(panel, "Labe");
    if (!label)
        return;
    std::string title = record.name;
    if (title.empty() && tab == kDraft)
        title = GetRscString("@labeltxt_research_answer_empty", "");
    // Read before the label is made multi-line and given its text, as either could resize it and
    // spoil the base from which the growth is taken.
    const float before = label->getContentSize().height;
    label->multiLine = true;
    label->fixedSize = false;
    label->SetText(title.c_str());
    const float grown = label->MeasureHeight(title.c_str()) - before;
    if (grown <= 0)
        return;
    CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height + grown));
    panel->setContentSize(CCSize(panel->getContentSize().width, panel->getContentSize().height + grown));
    // Uses the saved height rather than the label's current one, so the result is the same whether
    // or not SetText has already resized the label.
    label->setContentSize(CCSize(label->getContentSize().width, before + grown));
}

// A record without a cover loses the picture node, and the row closes the gap. With a row of 300,
// a picture of 120 and the title at y 250, the row becomes 180 and the title moves to y 130,
// because y counts up from the bottom edge.
void FillCover(CLCBase* row, const NewResearchInfo& record) {
    CLCBase* picture = row->FindByName("tupian");
    if (!picture)
        return;
    if (!record.cover.empty()) {
        if (auto* cover = dynamic_cast<CLCImage*>(picture->FindByName("cover")))
            cover->SetImageURL(record.cover.c_str());
        return;
    }
    const float height = picture->getContentSize().height;
    CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height - height));
    if (CLCBase* title = row->FindByName("biaoti"))
        title->setPositionY(title->getPositionY() - height);
    // Comes last, since removal can free the picture; its height has been read by then.
    picture->removeFromParent();
}

void FillState(CLCBase* texts, const char* name, const NewResearchInfo& record, int tab) {
    CLCText* label = TextIn(texts, name);
    if (!label)
        return;
    // Left unset here because StateKey writes it on each of its return paths.
    ccColor3B colour;
    label->SetText(GetRscString(NewResearchRows::StateKey(record, tab, vq_now(), &colour), ""));
    label->SetTextColor(colour);
}

void FillPrize(CLCBase* texts, const NewResearchInfo& record) {
    const char* parts[] = {"Label_45", "Image_52", "Label5", "Labe", "ProgressBar", "pdise"};
    for (const char* part : parts)
        SetVisible(texts, part, record.hasPrize);
    if (!record.hasPrize)
        return;
    SetText(texts, "Label_45", Formatted("@research_prize_title", record.prizeCoin));
    SetText(texts, "Label5", Formatted("@research_show_prize_count", record.prizeTotal));
    SetText(texts, "Labe", std::to_string(record.prizeCount) + "/" + std::to_string(record.prizeTotal));
    if (auto* bar = dynamic_cast<CLCProgress*>(texts->FindByName("ProgressBar")))
        bar->SetPercent(record.PrizePercent());
}

void FillPublished(CLCBase* texts, const NewResearchInfo& record, int tab) {
    SetText(texts, "Label6",
            Formatted("@research_show_date_start", NewResearchRows::FormatDate(record.startTime)));
    SetText(texts, "Label7",
            Formatted("@research_show_date_end", NewResearchRows::FormatDate(record.endTime)));
    // A draft shows no state word, so its label is hidden instead of being filled from the dates.
    if (tab == kDraft)
        SetVisible(texts, "Label8", false);
    else
        FillState(texts, "Label8", record, tab);
    FillPrize(texts, record);
}

void FillReceived(CLCBase* texts, const NewResearchInfo& record) {
    FillPublisher(texts, record);
    std::string dates;
    FormatRscString(&dates, "@research_show_data", NewResearchRows::FormatDate(record.startTime).c_str(),
                    NewResearchRows::FormatDate(record.endTime).c_str());
    SetText(texts, "shijian", dates);
    // Passing kReceived is what makes StateKey tell answered surveys from unanswered ones.
    FillState(texts, "zhuangtai", record, kReceived);
    SetText(texts, "tijiao", Formatted("@research_show_submit_cnt", record.submitCount));
    SetVisible(texts, "youjiang", false);
    SetVisible(texts, "niming", record.anonymous);
}

void FillTemplate(CLCBase* texts, const NewResearchInfo& record) {
    FillPublisher(texts, record);
    SetText(texts, "liulan", Formatted("@research_template_read_cnt", record.readCount));
    SetText(texts, "shiyong", Formatted("@research_template_use_cnt", record.useCount));
    SetText(texts, "shijian",
            Formatted("@research_template_publish_time", NewResearchRows::FormatDate(record.templateTime)));
}

}  // namespace

// Also returns null for a null record. The row keeps the record as its user object, which cocos2d
// retains, so the record lives at least as long as the row does.
CLCBase* NewResearchRows::Create(CLCBase* prototype, NewResearchInfo* record, int tab) {
    CLCBase* row = CLCBase::Clone(prototype);
    if (!row || !record)
        return nullptr;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    FillTitle(row, *record, tab);
    FillCover(row, *record);
    CLCBase* texts = row->FindByName("wenzi");
    if (texts) {
        if (tab == kReceived)
            FillReceived(texts, *record);
        else if (tab == kTemplate)
            FillTemplate(texts, *record);
        else
            FillPublished(texts, *record, tab);
    }
    SetVisible(row, "Button_47", tab == kDraft);
    row->setUserObject(record);
    row->Build();
    return row;
}

// The end is tested first, and both limits belong to the running time: with start 100 and end 200,
// 99 is not started, 100 and 200 are running and 201 is finished. A survey not yet started shares
// the running colour. The colour pointer must not be null.
const char* NewResearchRows::StateKey(const NewResearchInfo& record, int tab, int64_t now,
                                      ccColor3B* colour) {
    if (now > record.endTime) {
        *colour = kEndedColour;
        return "@labeltxt_research_finished";
    }
    *colour = kRunningColour;
    if (now < record.startTime)
        return "@labeltxt_research_notstarted";
    if (tab != kReceived)
        return "@labeltxt_research_doing";
    if (record.userSubmitted)
        return "@labeltxt_research_filled";
    *colour = kNotAnsweredColour;
    return "@labeltxt_research_notfill";
}

std::string NewResearchRows::FormatDate(int64_t time) {
    // Starts as an empty string, so a call that writes nothing gives an empty date rather than
    // stray bytes.
    char text[kVqDateTextSize] = "";
    vq_format_date(text, time, kDateParts);
    return text;
}
