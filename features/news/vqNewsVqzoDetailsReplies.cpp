/*
 * Handles the server's replies for the news article screen and sends the follow-up requests they
 * lead to. An article opened by id arrives in two steps, its record and then its text, after which
 * the page is built. The hot and similar lists arrive as ids; each id not held yet is fetched
 * through the same record handler, which tells the cases apart by a number carried in the
 * request's user data. Records and their rows sit in parallel vectors, so one index fits both.
 * Every reply handler first lowers the outstanding count that sending raised.
 */
#include "app/public/CAreaInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqDateTime.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Added to a row index before it travels as a pointer: -1, which stands for the screen's own
// article, becomes 15 and row 0 becomes 16. OnStatistics subtracts it again.
constexpr int kHotIndexOffset = 16;
// Both ends of the school and class ranges count as inside. OnAuthorZone takes the school id from
// a different field for each range.
constexpr int kSchoolFormFirst = 100;
constexpr int kSchoolFormLast = 103;
constexpr int kClassFormFirst = 200;
constexpr int kClassFormLast = 203;
constexpr const char* kCustomUrlMark = "%%customurl%%";

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Linear search by article id, the key that keeps an article from being listed twice in one
// section.
bool Holds(const std::vector<vqNewsArticle>& records, const std::string& id) {
    return std::any_of(records.begin(), records.end(),
                       [&](const vqNewsArticle& held) { return held.informationid == id; });
}

// Fills the first %s of the table's text. With the fallback "%s" the result is the bare value; a
// text without %s comes back unchanged and the value is dropped.
std::string FormatWith(const char* key, const std::string& value) {
    std::string format = GetRscString(key, "%s");
    const size_t at = format.find("%s");
    return at == std::string::npos ? format : format.replace(at, 2, value);
}

}  // namespace

// Gives the body back unchanged when there is no address or it cannot be written as JSON.
std::string vqNewsVqzoDetailsScene::InsertCustomUrl(const std::string& body, const std::string& customUrl) {
    if (customUrl.empty())
        return body;
    // The address stands inside a string of the body's JSON: escaped, it stays that string's content.
    vqJson holder;
    holder.setStdString("u", customUrl);
    std::string written;
    if (!holder.toString(&written))
        return body;
    // Cuts the escaped value out of {"u":"..."}, which must be written without spaces. For
    // {"u":"x"} the size is 9 and the colon is at 4, so the cut starts at 6, past the colon and
    // quote, and takes 9 - 4 - 4 = 1 character, leaving off the closing quote and brace.
    const size_t open = written.find(':');
    std::string escaped = written.substr(open + 2, written.size() - open - 4);
    std::string text = body;
    // The search goes on behind the inserted address, so an address that itself contains the mark
    // cannot make the loop run for ever.
    for (size_t at = text.find(kCustomUrlMark); at != std::string::npos;
         at = text.find(kCustomUrlMark, at + escaped.size()))
        text.replace(at, std::char_traits<char>::length(kCustomUrlMark), escaped);
    return text;
}

// Shared by the screen's own article and by both kinds of related row; the user data says which
// one was asked for.
void vqNewsVqzoDetailsScene::OnArticleInfo(int status, vqHttpResponse* response, void* userData) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    GetDialogServices().HideWaitingBox();
    vqNewsArticle article = vqNewsArticle::Parse(data);
    const intptr_t related = reinterpret_cast<intptr_t>(userData);
    if (article.deletestate > 0) {
        // A deleted hot or similar article just gets no row. For the screen's own article there is
        // nothing to show, so closing the box leaves the screen.
        if (related == kOwnArticle)
            GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, this,
                                           msgbox_selector(vqNewsVqzoDetailsScene::OnPopAfterBox));
        return;
    }
    if (related == kHotRow) {
        AddHotRow(article);
        return;
    }
    if (related == kSimilarRow) {
        AddSimilarRow(article);
        return;
    }
    // Replaces the stub that was known by its id. The page is not built yet, because the text
    // comes with a request of its own.
    m_article = article;
    if (!m_uriTitle.empty())
        if (auto* heading = dynamic_cast<CLCText*>(CLCBase::AsControl(FindControl("Label_6"))))
            heading->SetText(vq_url_decode(m_uriTitle).c_str());
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText")
             .Text("informationid", m_article.informationid),
         &vqNewsVqzoDetailsScene::OnArticleText, nullptr, true);
}

void vqNewsVqzoDetailsScene::OnArticleText(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    if (!reply)
        return;
    const std::string text = reply->getString("data", "");
    if (text.empty()) {
        // Nothing to lay out: an empty page would leave the reader guessing.
        GetDialogServices().HideWaitingBox();
        GetDialogServices().ShowMsgBox("@msg_news_no_text", nullptr, kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqNewsVqzoDetailsScene::OnPopAfterBox));
        return;
    }
    // The address has to go in before LoadedBuild, since AddBody lays out m_article.text as it
    // stands at that moment.
    m_article.text = InsertCustomUrl(text, m_customUrl);
    LoadedBuild();
}

// A negative index asks for the screen's own article and brings up the waiting box; a hot row's
// figures load without one.
void vqNewsVqzoDetailsScene::RequestStatistics(const std::string& id, intptr_t hotIndex) {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationStat").Text("informationid", id),
         &vqNewsVqzoDetailsScene::OnStatistics, AsData(hotIndex + kHotIndexOffset), hotIndex < 0);
}

void vqNewsVqzoDetailsScene::OnStatistics(int status, vqHttpResponse* response, void* userData) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    GetDialogServices().HideWaitingBox();
    const intptr_t hotIndex = reinterpret_cast<intptr_t>(userData) - kHotIndexOffset;
    if (hotIndex < 0) {
        m_article.TakeStatistics(data);
        if (m_pReadCount) {
            // Made visible first, because ShowReadCount writes nothing into a hidden label.
            m_pReadCount->setVisible(true);
            ShowReadCount();
        }
        return;
    }
    // The index comes back from an earlier request, so it is checked against both vectors. The row
    // itself is not null here: AddHotRow asks for figures only after its clone succeeded.
    if (static_cast<size_t>(hotIndex) >= m_hot.size() || static_cast<size_t>(hotIndex) >= m_hotRows.size())
        return;
    m_hot[hotIndex].TakeStatistics(data);
    if (auto* label = FindChildAs<CLCText>(m_hotRows[hotIndex], "Label_34_0_0_1"))
        label->SetText(vqNewsFormatStat(m_hot[hotIndex]).c_str());
}

// Goes straight to the API client instead of through Post, so it has to raise the outstanding
// count itself, and does so only once the client has taken the request. Author 42 gives the path
// /rest/user/42/zone/all.
void vqNewsVqzoDetailsScene::RequestAuthorZone(int authorId) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string path = "/rest/user/" + std::to_string(authorId) + "/zone/all";
    if (!client ||
        !client->Request(path.c_str(), this,
                         static_cast<SEL_HttpResponse>(&vqNewsVqzoDetailsScene::OnAuthorZone), nullptr))
        return;
    ++m_nOutstanding;
    vqNewsScreens::ShowWaiting();
}

// The author's school when the zones name one, else the author's area.
void vqNewsVqzoDetailsScene::OnAuthorZone(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    std::vector<vqJsonNode*>* zones = reply ? reply->getArray("zone") : nullptr;
    if (!zones || !m_pZone)
        return;
    // The loop runs through all zones and a later match overwrites an earlier one, even with 0
    // when the field is absent. School and area are gathered independently, so the area is ready
    // if no school turns up.
    int64_t school = 0;
    int province = 0, city = 0, county = 0;
    for (vqJsonNode* element : *zones) {
        vqJson* zone = element ? element->getObject() : nullptr;
        if (!zone)
            continue;
        const int form = zone->getInt("mode_form", 0);
        if (form >= kSchoolFormFirst && form <= kSchoolFormLast)
            school = zone->getInt64("school_id", 0);
        else if (form >= kClassFormFirst && form <= kClassFormLast)
            school = zone->getInt64("parent_zone_id", 0);
        // One positive level is enough to take all three from this zone together, so levels of
        // different zones are never mixed.
        if (zone->getInt("city", 0) > 0 || zone->getInt("county", 0) > 0 || zone->getInt("province", 0) > 0) {
            province = zone->getInt("province", 0);
            city = zone->getInt("city", 0);
            county = zone->getInt("county", 0);
        }
    }
    // SetNickName is given an int here. A larger school id would be cut to a different number, so
    // it falls through to the area instead.
    if (school > 0 && school <= INT32_MAX) {
        m_pZone->SetNickName(static_cast<int>(school), true, "%s");
        return;
    }
    if (CAreaInfo* area = GetSessionDataServices().GetAreaByLevels(province, city, county))
        m_pZone->SetText(area->GetFullName().c_str());
}

void vqNewsVqzoDetailsScene::RequestHotList() {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetHotList").Text("informationid", m_article.informationid),
         &vqNewsVqzoDetailsScene::OnHotList, nullptr, true);
}

void vqNewsVqzoDetailsScene::OnHotList(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const std::vector<std::string> ids = vqNewsParseIdList(reply);
    // Without ids neither spacer nor heading is added, so the section leaves no trace on the page.
    if (ids.empty())
        return;
    // Index -2 for the spacer and -1 for the heading put both ahead of the article rows, which
    // count from 0.
    if (CLCEmpty* spacer = CLCEmpty::CreateSeparator(m_fBodyFontSize * 0.25f, ccc3(255, 255, 255)))
        AddRow(spacer, kHotGroup, -2);
    CloneRow(m_pHotHeadShape, kHotGroup, -1);
    Reorder();
    // An id that occurs twice in the list may be requested twice, as its record is not held yet;
    // AddRelatedRow then drops the second reply.
    for (const std::string& id : ids)
        if (!Holds(m_hot, id))
            RequestRelated(id, kHotRow);
}

// A row for an article that is not shown yet, at its index among the records; null for one shown.
CLCBase* vqNewsVqzoDetailsScene::AddRelatedRow(std::vector<vqNewsArticle>* records,
                                               std::vector<CLCBase*>* rows, CLCBase* shape, int group,
                                               const vqNewsArticle& article) {
    if (Holds(*records, article.informationid))
        return nullptr;
    // The record is kept even if the clone fails. Its slot in the row vector is then null, which
    // keeps both vectors the same length and the later indexes aligned. Rows are numbered in the
    // order the replies arrive, not in the order of the id list.
    records->push_back(article);
    const size_t index = records->size() - 1;
    CLCBase* row = CloneRow(shape, group, static_cast<int>(index));
    rows->resize(records->size(), nullptr);
    (*rows)[index] = row;
    return row;
}

void vqNewsVqzoDetailsScene::RequestRelated(const std::string& id, intptr_t related) {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo").Text("informationid", id),
         &vqNewsVqzoDetailsScene::OnArticleInfo, AsData(related), false);
}

void vqNewsVqzoDetailsScene::AddHotRow(const vqNewsArticle& article) {
    CLCBase* row = AddRelatedRow(&m_hot, &m_hotRows, m_pHotShape, kHotGroup, article);
    if (!row)
        return;
    // AddRelatedRow has just appended the record, so the last index is this row's. The figures
    // come in a separate reply, which finds the row again by this index.
    const size_t index = m_hot.size() - 1;
    if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
        title->SetText(article.title.c_str());
    RequestStatistics(article.informationid, static_cast<intptr_t>(index));
    Reorder();
}

void vqNewsVqzoDetailsScene::RequestSimilarList() {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetSimilarList").Text("informationid", m_article.informationid),
         &vqNewsVqzoDetailsScene::OnSimilarList, nullptr, true);
}

void vqNewsVqzoDetailsScene::OnSimilarList(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    if (!reply)
        return;
    const std::vector<vqNewsRecommendedId> entries = vqNewsRecommendedId::ParseList(reply);
    // Unlike the hot list, this section gets its heading even when it is empty; the heading's text
    // then says so.
    if (CLCBase* heading = CloneRow(m_pSectionShape, kSimilarGroup, -1)) {
        auto* label = FindChildAs<CLCText>(heading, "Label_34");
        if (label)
            label->SetText(
                GetRscString(entries.empty() ? "@news_no_similar_news" : "@news_similar_news", ""));
        // With no rows below it, the label moves up by half its font size; y grows upward in
        // cocos2d.
        if (label && entries.empty())
            label->setPositionY(label->getPositionY() + label->fontSize / 2);
    }
    Reorder();
    for (const vqNewsRecommendedId& entry : entries) {
        // The rate is part of this list and not of the article's record, so it is stored before
        // the request for AddSimilarRow to look up. If an id is listed twice, the first rate is
        // the one found.
        m_similarRates.emplace_back(entry.informationid, entry.rate);
        if (!Holds(m_similar, entry.informationid))
            RequestRelated(entry.informationid, kSimilarRow);
    }
}

void vqNewsVqzoDetailsScene::AddSimilarRow(const vqNewsArticle& article) {
    CLCBase* row = AddRelatedRow(&m_similar, &m_similarRows, m_pSimilarShape, kSimilarGroup, article);
    if (!row)
        return;
    auto rate = std::find_if(m_similarRates.begin(), m_similarRates.end(),
                             [&](const auto& entry) { return entry.first == article.informationid; });
    if (auto* title = FindChildAs<CLCText>(row, "Label_34_0"))
        title->SetText(article.title.c_str());
    if (auto* time = FindChildAs<CLCText>(row, "Label_34_0_0"))
        time->SetText(vqNewsFormatTime(article.updatetime).c_str());
    if (auto* label = FindChildAs<CLCText>(row, "Label_34_0_0_1"))
        label->SetText(rate == m_similarRates.end()
                           ? ""
                           : FormatWith("@news_similar_range", std::to_string(rate->second)).c_str());
    Reorder();
}

// Reads the stored reasons from a JSON text with an array "reason" of objects holding "time" and
// "text". An empty or unreadable text leads to the heading that says there are none.
void vqNewsVqzoDetailsScene::AddReasons() {
    if (CLCEmpty* spacer = CLCEmpty::CreateSeparator(m_fBodyFontSize * 0.25f, ccc3(255, 255, 255)))
        AddRow(spacer, kReasonHeadGroup, -2);
    vqJson reasons;
    std::vector<vqJsonNode*>* list = !m_article.reason.empty() && reasons.parse(m_article.reason.c_str())
                                         ? reasons.getArray("reason")
                                         : nullptr;
    // These point into the tree owned by the local reasons object, so they must not be used after
    // this method returns.
    std::vector<vqJson*> entries;
    for (vqJsonNode* element : list ? *list : std::vector<vqJsonNode*>())
        if (vqJson* entry = element ? element->getObject() : nullptr)
            entries.push_back(entry);
    if (CLCBase* heading = CloneRow(m_pSectionShape, kReasonHeadGroup, 0))
        if (auto* label = FindChildAs<CLCText>(heading, "Label_34"))
            label->SetText(
                GetRscString(entries.empty() ? "@news_no_unpass_reason" : "@news_unpass_reason", ""));
    for (vqJson* entry : entries) {
        const int64_t time = entry->getInt64("time", 0);
        // The negated time puts the newest reason first: times 1000 and 2000 become -1000 and
        // -2000, and the lower one sorts ahead. The heading has a group of its own because these
        // negative indexes would otherwise sort before it. The order holds while the time fits an
        // int.
        CLCBase* row = CloneRow(m_pReasonShape, kReasonGroup, static_cast<int>(-time));
        if (!row)
            continue;
        if (auto* text = FindChildAs<CLCText>(row, "Label_34"))
            text->SetText(entry->getString("text", ""));
        char when[kVqDateTextSize] = {};
        vq_format_date_time(when, &time, true);
        if (auto* label = FindChildAs<CLCText>(row, "Label_34_0_0_0"))
            label->SetText(when);
    }
    Reorder();
}

// The related number names the record again when the text arrives: 0 and up is a place in the hot
// list, below 0 a place in the similar list.
void vqNewsVqzoDetailsScene::OpenRelated(const vqNewsArticle& article, intptr_t related) {
    if (article.deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText")
             .Text("informationid", article.informationid),
         &vqNewsVqzoDetailsScene::OnRelatedText, AsData(related), true);
}

void vqNewsVqzoDetailsScene::OnRelatedText(int status, vqHttpResponse* response, void* userData) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    const std::string text = reply ? reply->getString("data", "") : "";
    const intptr_t index = reinterpret_cast<intptr_t>(userData);
    std::vector<vqNewsArticle>& records = index >= 0 ? m_hot : m_similar;
    // Undoes the encoding for similar articles: -1 is entry 0 and -3 is entry 2. Zero stays free
    // for the first hot article.
    const size_t at = static_cast<size_t>(index >= 0 ? index : -index - 1);
    if (!reply || at >= records.size())
        return;
    if (text.empty()) {
        GetDialogServices().HideWaitingBox();
        vqNewsScreens::ShowNotice("@msg_news_no_text");
        return;
    }
    vqNewsArticle& record = records[at];
    record.text = InsertCustomUrl(text, m_customUrl);
    // Counts this reading at once in the held record. A negative count is treated as 0, so -1
    // becomes 1 and 7 becomes 8.
    record.readcount = std::max(record.readcount, 0) + 1;
    CCScene* next = scene(nullptr);
    auto* screen = next ? dynamic_cast<vqNewsVqzoDetailsScene*>(next->getUserObject()) : nullptr;
    if (!screen)
        return;
    // The article must be set before the scene is pushed, because onEnter builds the page from it.
    // It goes along with its text, so the new screen can lay it out directly.
    screen->SetArticle(record, kReading, nullptr);
    CCDirector::sharedDirector()->pushScene(next);
}
