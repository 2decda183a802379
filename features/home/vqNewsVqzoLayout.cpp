/*
 * Loads one page of a news column and hands it to the home page as finished rows. LoadPage asks
 * for the article ids, OnListReply requests the details of each id, and OnInfoReply turns the
 * replies into rows. When the last one is counted, Answer passes the rows to OnNewsPage. The
 * request number travels with every request, so replies to an earlier LoadPage are ignored.
 */
#include "features/home/vqNewsVqzoLayout.h"

#include "features/home/vqHomePageScene.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr char kDetailPath[] = "/information/Detail.ashx";
constexpr float kRowWidth = 1080;
constexpr float kRowHeight = 200;
constexpr float kTextLeft = 48;

// Packs the request number above 16 bits of row index: request 3 and index 2 give 196610. An index
// of 65536 or more would run into the request number.
intptr_t InfoTicket(int request, size_t index) {
    return (static_cast<intptr_t>(request) << 16) | static_cast<intptr_t>(index);
}

// The page's controls are in window units: the layout's design sizes times its scales.
CCPoint Scales() {
    return GetScreenStateServices().GetLayoutScales();
}

CLCText* MakeText(const char* value, float fontSize, const ccColor3B& colour, float y, float lineWidth) {
    const CCPoint scales = Scales();
    CLCText* text = CLCText::create();
    if (!text || !text->InitText("", fontSize * scales.y, 0, colour, lineWidth))
        return nullptr;
    // The row's own white shows behind the words, and the words take their own size, not the window's
    // that a new layer starts with.
    text->setOpacity(0);
    text->setContentSize(CCSizeZero);
    text->SetText(value);
    text->setPosition(ccp(kTextLeft * scales.x, y * scales.y));
    return text;
}

}  // namespace

vqNewsVqzoLayout::vqNewsVqzoLayout(int columnId, vqHomePageScene* page) : m_nColumnId(columnId), m_pPage(page) {}

vqNewsVqzoLayout::~vqNewsVqzoLayout() {
    DropRows();
}

// Rows of a page still loading are null until their article arrives.
void vqNewsVqzoLayout::DropRows() {
    for (CCNode* row : m_rows) {
        if (row)
            row->release();
    }
    m_rows.clear();
}

vqNewsVqzoLayout* vqNewsVqzoLayout::create(int columnId, vqHomePageScene* page) {
    auto* loader = new vqNewsVqzoLayout(columnId, page);
    loader->autorelease();
    return loader;
}

bool vqNewsVqzoLayout::Post(vqJson* fields, void (vqNewsVqzoLayout::*callback)(int, vqHttpResponse*, void*),
                            void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    form.addJsonFields(fields);
    return client->PostForm(kDetailPath, this, static_cast<SEL_HttpResponse>(callback), userData, true, &form);
}

// Starting a page abandons the one in progress: its tickets no longer match, and OnNewsPage is not
// called for it. With no client this returns false and no answer follows.
bool vqNewsVqzoLayout::LoadPage(int page, int generation) {
    ++m_nRequest;
    m_nGeneration = generation;
    m_ids.clear();
    DropRows();
    m_nAnswered = 0;
    vqJson fields;
    fields.setString("m", "GetInformationList");
    fields.setInt("columnid", m_nColumnId);
    fields.setInt("begin", page * kPageSize);
    fields.setInt("count", kPageSize);
    return Post(&fields, &vqNewsVqzoLayout::OnListReply, reinterpret_cast<void*>(InfoTicket(m_nRequest, 0)));
}

void vqNewsVqzoLayout::OnListReply(int status, vqHttpResponse* response, void* userData) {
    if (reinterpret_cast<intptr_t>(userData) != InfoTicket(m_nRequest, 0))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    std::vector<vqJsonNode*>* ids = reply ? reply->getArray("data") : nullptr;
    // Entries that are empty or not strings are skipped and do not count towards the limit.
    for (size_t i = 0; ids && i < ids->size() && m_ids.size() < kMaxIdsPerPage; ++i) {
        const vqJsonNode* id = (*ids)[i];
        if (id->kind == vqJsonNode::kString && id->text && *id->text)
            m_ids.emplace_back(id->text);
    }
    if (m_ids.empty()) {
        Answer(0);
        return;
    }
    // One slot per id keeps the list's order, whichever article arrives first.
    m_rows.assign(m_ids.size(), nullptr);
    for (size_t i = 0; i < m_ids.size(); ++i) {
        vqJson fields;
        fields.setString("m", "GetInformationInfo");
        fields.setString("informationid", m_ids[i].c_str());
        // No reply comes for a request that was not sent, so it counts as answered now, or the
        // page would never be complete. With 5 ids and 2 such failures, the replies count on from
        // 2 to 5.
        if (!Post(&fields, &vqNewsVqzoLayout::OnInfoReply, reinterpret_cast<void*>(InfoTicket(m_nRequest, i))))
            ++m_nAnswered;
    }
    if (m_nAnswered == m_ids.size())
        Answer(0);
}

void vqNewsVqzoLayout::OnInfoReply(int status, vqHttpResponse* response, void* userData) {
    const intptr_t ticket = reinterpret_cast<intptr_t>(userData);
    const size_t index = static_cast<size_t>(ticket & 0xffff);
    // Answer empties m_rows, so a further reply to a finished request fails the index test.
    if ((ticket >> 16) != m_nRequest || index >= m_rows.size())
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    vqJson* article = reply ? reply->getObject("data", false) : nullptr;
    if (CCNode* row = article ? MakeRow(article, m_fRowWidth) : nullptr) {
        row->retain();
        m_rows[index] = row;
    }
    // Counted even when no row could be made: a failed article leaves its slot null and does not
    // hold up the page.
    if (++m_nAnswered == m_ids.size())
        Answer(1);
}

void vqNewsVqzoLayout::Answer(int result) {
    CCArray* rows = CCArray::create();
    for (CCNode* row : m_rows) {
        if (row)
            rows->addObject(row);
    }
    // The array has its own references, so the rows survive this release. The state is emptied
    // before the page is called, so a LoadPage from within OnNewsPage does not lose its own state
    // here.
    DropRows();
    m_ids.clear();
    // Articles may have been answered without giving a single row, which is reported as 0.
    if (result == 1 && rows->count() == 0)
        result = 0;
    if (m_pPage)
        m_pPage->OnNewsPage(result, rows, m_nGeneration);
}

CCNode* vqNewsVqzoLayout::MakeRow(vqJson* article, float width) {
    const char* title = article->getString("title", "");
    if (!*title)
        return nullptr;
    const CCPoint scales = Scales();
    if (width <= 0)
        width = kRowWidth * scales.x;
    // At a scale of 1 a width of 1080 leaves 1080 - 96 = 984 for the lines. A row narrower than
    // its margins gets 0, not a negative width.
    const float lineWidth = std::max(0.0f, width - 2 * kTextLeft * scales.x);
    CLCLayout* row = CLCLayout::create();
    if (!row || !row->InitWithSize(CCSize(width, kRowHeight * scales.y), CCPointZero, ccWHITE))
        return nullptr;
    row->name = "news_row";
    // The article a tap opens.
    row->setUserObject(CCString::create(article->getString("informationid", "")));
    // The heights are design units, scaled in MakeText: 200 * 0.52 = 104 for the title and 28 for
    // the source. A text that cannot be made is left out and the row stays.
    if (CLCText* text = MakeText(title, 46, ccc3(33, 33, 33), kRowHeight * 0.52f, lineWidth))
        row->addChild(text);
    if (CLCText* text = MakeText(article->getString("source", ""), 34, ccc3(150, 150, 150),
                                 kRowHeight * 0.14f, lineWidth))
        row->addChild(text);
    CLCLayout* line = CLCLayout::create();
    if (line && line->InitWithSize(CCSize(lineWidth, 2 * scales.y), ccp(kTextLeft * scales.x, 0),
                                   ccc3(235, 235, 235)))
        row->addChild(line);
    return row;
}
