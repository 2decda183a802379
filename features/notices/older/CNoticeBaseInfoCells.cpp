// The three list rows of a notice of the older design.
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/older/CNoticeListView.h"
#include "features/notices/NoticeUser.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CRichAnalyse.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCCreatorInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFontSize = 35;
constexpr float kStatusFontFactor = 0.9f;
constexpr float kSideGap = 40;
constexpr float kTopGap = 15;
constexpr float kSpacerHeight = 40;
constexpr float kDotOffset = 3;
constexpr int kAppId = 1005;
// The rows of one notice take the sub-keys base, base + 1 and base + 2; the step leaves room for
// 100 rows before the next possible base.
constexpr int kSubKeyStep = 100;
// Sub-keys stay below this, so that differences of two keys never overflow.
constexpr unsigned kSubKeySpan = 10'000'000;

struct BodySummary {
    std::string plainText;
    int attachments = 0;
};

// Markup begins with a tag; anything else is plain text.
void AddText(const std::string& text, BodySummary* summary) {
    if (text.empty() || text[0] != '<') {
        summary->plainText += text;
        return;
    }
    CRichAnalyse* analyser = CRichAnalyse::create();
    analyser->Parse(text.c_str());
    summary->plainText += analyser->GetPlainText();
    summary->attachments += analyser->otherCount;
}

// The plain text of the body and how many non-text items it holds (its topics' attachments too).
BodySummary Summarise(const std::string& body) {
    BodySummary summary;
    const std::string jsonText = CNoticeBaseInfo::FindBodyJson(body);
    auto json = std::make_unique<vqJson>();
    // JSON that fails to parse matches neither branch, so the summary stays empty and ShownText
    // turns it into the @notext label. Only a body in which no JSON is found is read as text
    // itself.
    if (!jsonText.empty() && json->parse(jsonText.c_str())) {
        std::vector<vqJsonNode*>* topics = json->getArray("topiclist");
        for (size_t i = 0; topics && i < topics->size(); ++i) {
            vqJson* topic = (*topics)[i] ? (*topics)[i]->getObject() : nullptr;
            if (!topic)
                continue;
            // Topics are joined without a separator. Items inside the markup and entries of the
            // attachment list go into one count: one item in the text and two attachments give 3.
            AddText(topic->getString("content", ""), &summary);
            if (std::vector<vqJsonNode*>* attachments = topic->getArray("attachmentlist"))
                summary.attachments += static_cast<int>(attachments->size());
        }
    } else if (jsonText.empty()) {
        AddText(body, &summary);
    }
    return summary;
}

// Puts the comma in only when both parts exist, so a lone part has no stray separator. The label
// text is itself the format string and receives a single int.
std::string StatusLine(const CNoticeBaseInfo* record, int attachments) {
    std::string line;
    if (attachments > 0) {
        char text[256];
        std::snprintf(text, sizeof text, GetRscString("@labeltxt_notice_nicknamewithattachment", "%d"),
                      attachments);
        line = text;
    }
    const std::string status = record->GetStatusText();
    if (!line.empty() && !status.empty())
        line += ", ";
    return line + status;
}

// The limit counts characters, not bytes, so a multi-byte UTF-8 character counts once. The dots
// come on top of it: a cut text has kMaxTextChars + 4 characters.
std::string ShownText(const std::string& plain) {
    if (plain.empty())
        return GetRscString("@notext", "");
    if (vq_utf8_char_count(plain.c_str()) <= CNoticeListView::kMaxTextChars)
        return plain;
    // A shortened copy never needs more bytes than its source, so the source size plus a
    // terminator is enough. The resize drops the unused zero bytes, which would otherwise stand
    // between the text and the dots.
    std::string cut(plain.size() + 1, '\0');
    vq_utf8_copy_chars(cut.data(), plain.c_str(), CNoticeListView::kMaxTextChars);
    cut.resize(std::char_traits<char>::length(cut.c_str()));
    return cut + " ...";
}

void SetGaps(CLCBase* control, float scale) {
    control->lrBorderGap = kSideGap * scale;
    control->tbBorderGap = kTopGap * scale;
}

}  // namespace

// The dot hangs on the session's unread entry for this notice id; when there is none, the row
// stays as it is.
void CNoticeBaseInfo::AddUnreadDot(CCNode* senderRow) {
    // A notice the user sent himself is nothing new to him.
    if (dynamic_cast<const CNoticeInboxInfo*>(this) && publisher == NoticeUserId())
        return;
    if (CReminderObject* unread = GetSessionDataServices().GetSubNotice(kAppId, notice_id, true))
        CReminderNode::CreateOnNode(senderRow, unread, GetScreenStateServices().GetDesignScale(), false,
                                    kDotOffset, kDotOffset);
}

// Rows go into the list only after the sender row has been initialised, so a false result leaves
// no partial notice behind.
bool CNoticeBaseInfo::BuildCells(CNoticeListView* list) {
    if (!list)
        return false;
    listView = list;
    const float scale = GetScreenStateServices().GetDesignScale();
    const float width = list->getViewSize().width;
    const BodySummary summary = Summarise(body);

    CLCCreatorInfo* creator = CLCCreatorInfo::create();
    const std::string status = StatusLine(this, summary.attachments);
    if (!creator->Init(publisher, pub_time, status.c_str(), kFontSize * kStatusFontFactor * scale,
                       GetStatusColor(), width))
        return false;
    const auto* inbox = dynamic_cast<const CNoticeInboxInfo*>(this);
    if (inbox && !inbox->IsRead())
        creator->tagBoxText = "@notice_list_view";
    SetGaps(creator, scale);

    CLCText* text = CLCText::create();
    text->multiLine = true;
    text->InitText(ShownText(summary.plainText).c_str(), kFontSize * scale, 0, GetTextColor(), width);
    SetGaps(text, scale);

    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(kSpacerHeight * scale, width);

    // Newest first; the three rows of a notice stay together.
    const int orderKey = -static_cast<int>(pub_time & 0x7FFFFFFF);
    const unsigned hash = vq_string_hash(notice_id.c_str(), static_cast<int>(notice_id.size()));
    // Rounds the hash down to a multiple of the step within a fixed span: 1234567890 becomes
    // 12345678, then 2345678, then 234567800. The largest base is 999999900, which fits an int.
    // This keeps notices with equal pub_time apart unless their bases collide.
    const int baseSubKey = static_cast<int>((hash / kSubKeyStep) % kSubKeySpan) * kSubKeyStep;
    CLCBase* rows[] = {creator, text, spacer};
    for (int i = 0; i < 3; ++i) {
        // cocos2d retains a user object, so the record lives at least as long as its rows.
        rows[i]->setUserObject(this);
        // The mask keeps the time from 0 to 2147483647, so negating it cannot overflow; a time of
        // 200 gives -200, which comes before the -100 of an older notice.
        rows[i]->SetLayoutOrder(orderKey, baseSubKey + i, 0);
        // The sender row names itself: its dot is put back whenever it is built.
        rows[i]->event.SetHandler(list, event_selector(CNoticeListView::OnRowEvent),
                                  i == 0 ? creator : nullptr);
        list->AddNode(rows[i]);
    }
    return true;
}
