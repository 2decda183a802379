/*
 * Runs the search screen: a word from the input or a chip becomes a JSON query, and the replies
 * become cells in the list. Search trims the word, SearchKeyword records it and resets the paging,
 * and RequestPage posts the query. OnSearchReply lists the rows directly, except for blogs, where
 * the rows give just ids and a second request fetches the records. Both paths end in FinishPage,
 * which decides whether the list may ask for more. The number in m_nSearch travels with each
 * request, so replies to an older search are dropped. The history panel and the result list take
 * turns being visible.
 */
#include "features/search/vqSearchScene.h"

#include "app/public/vqClassMomentsServices.h"
#include "app/public/vqTalentShowServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/search/vqSearchHistory.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kClearBoxFlags = 0x20003;
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr const char* kCut = "..";

vqJson* Clause(const char* type, const char* field) {
    auto* clause = new vqJson();
    clause->setString("Type", type);
    clause->setString("FieldName", field);
    return clause;
}

// For example, Match("title", "abc") gives {"Type": "Match", "FieldName": "title", "Text": "abc"}.
// The clause is a heap object that BuildQuery hands on to the query.
vqJson* Match(const char* field, const std::string& keyword) {
    vqJson* clause = Clause("Match", field);
    clause->setStdString("Text", keyword);
    return clause;
}

vqJson* BoolTerm(const char* field, bool value) {
    vqJson* clause = Clause("Term", field);
    clause->setBool("Term", value);
    return clause;
}

vqJson* IntTerm(const char* field, int value) {
    vqJson* clause = Clause("Term", field);
    clause->setInt("Term", value);
    return clause;
}

// The query of each app; the keyword reaches the body only through the JSON writer.
void BuildQuery(vqJson* body, int appId, const std::string& keyword, int classId, int begin) {
    const char* table = nullptr;
    auto* query = new vqJson();
    query->setString("Type", "Bool");
    switch (appId) {
        case vqSearch::kTalentApp:
            table = "talent";
            query->appendObjectToArray("Must", Match("title", keyword), true);
            query->appendObjectToArray("Must", BoolTerm("del", false), true);
            break;
        case vqSearch::kClassMomentsApp:
            table = "classroom_content";
            query->appendObjectToArray("Must", Match("content_text", keyword), true);
            query->appendObjectToArray("Must", IntTerm("class_id", classId), true);
            query->appendObjectToArray("Must", BoolTerm("del", false), true);
            break;
        case vqSearch::kBlogApp:
            table = "blog";
            query->appendObjectToArray("Should", Match("title", keyword), true);
            query->appendObjectToArray("Should", Match("summary", keyword), true);
            query->appendObjectToArray("Must", IntTerm("is_private", 0), true);
            query->appendObjectToArray("Must", BoolTerm("del", false), true);
            break;
        default:
            // Nothing has taken the query over yet, so it is freed here, and the body stays as it
            // came. The other cases each set the table name used below.
            delete query;
            return;
    }
    body->setObject("Query", query, true);
    body->setInt("Count", vqSearchScene::kPageSize);
    body->setInt("Begin", begin);
    body->setString("TableName", table);
    // Blog rows serve just to collect ids for RequestBlogs, so no other column is asked for.
    if (appId == vqSearch::kBlogApp) {
        std::vector<const char*> columns{"id"};
        body->addStringVector("ReturnColumn", &columns);
    }
}

// The pointers are borrowed from the nodes and valid as long as the reply that holds them. A
// missing array gives an empty result, so callers can loop without a check of their own.
std::vector<vqJson*> ObjectsOf(std::vector<vqJsonNode*>* nodes) {
    std::vector<vqJson*> objects;
    if (nodes) {
        for (vqJsonNode* node : *nodes) {
            if (node->kind == vqJsonNode::kObject)
                objects.push_back(node->value.object);
        }
    }
    return objects;
}

// A number the server may send as text.
int64_t NumberOf(vqJson* row, const char* key) {
    vqJsonNode* node = row->findNode(key, false);
    // The text "17" gives 17, and text that does not start with a number gives 0, the same as a
    // missing key.
    if (node && node->kind == vqJsonNode::kString)
        return std::strtoll(row->getString(key, "0"), nullptr, 10);
    return row->getInt64(key, 0);
}

// The class-moments post of a "classroom_content" row; null for a row without publisher, pictures or video.
std::unique_ptr<vqJson> MakeClassMomentsPost(vqJson* row) {
    const int64_t publisher = NumberOf(row, "publisher_uid");
    vqJson content;
    // The row's "content" is itself JSON written as text, so it needs a parse of its own before
    // its text, pictures and video can be read.
    if (publisher == 0 || !content.parse(row->getString("content", "")))
        return nullptr;
    const std::string text = content.getString("content", "");
    const std::string pictures = content.getString("img", "");
    vqJson* video = content.getObject("video", false);
    if (pictures.empty() && !video)
        return nullptr;
    auto post = std::unique_ptr<vqJson>(new vqJson());
    post->setInt64("row_id", NumberOf(row, "id"));
    post->setInt64("user_id", publisher);
    post->setInt64("class_id", NumberOf(row, "class_id"));
    const std::string created = row->getString("create_time", "");
    // Cuts fractions of a second: "10:20:30.45" becomes "10:20:30". Without a dot, find gives npos
    // and substr keeps the whole text.
    post->setStdString("publish_time", created.substr(0, created.find('.')));
    post->setInt64("thumb_up_num", NumberOf(row, "thumb_num"));
    std::vector<int> thumbs;
    row->getIntVector("thumb_up_list", &thumbs);
    post->addIntVector("thumb_up_list", &thumbs);
    post->setInt64("cnt_comment", NumberOf(row, "comment_num"));
    post->setInt64("category", NumberOf(row, "type"));
    if (!text.empty()) {
        auto* item = new vqJson();
        item->setInt("type", 1);
        item->setStdString("text", text);
        post->appendObjectToArray("object", item, true);
    }
    // A post can carry up to three objects, in the order text, video, pictures. The text is
    // repeated in the video and picture objects, and the video goes in as JSON text rather than as
    // a nested object.
    if (video) {
        auto* item = new vqJson();
        item->setInt("type", 6);
        item->setStdString("text", text);
        std::string videoText;
        video->toString(&videoText);
        item->setStdString("video", videoText);
        post->appendObjectToArray("object", item, true);
    }
    if (!pictures.empty()) {
        auto* item = new vqJson();
        item->setInt("type", 2);
        item->setStdString("text", text);
        item->setStdString("images", pictures);
        post->appendObjectToArray("object", item, true);
    }
    return post;
}

// Drops the last whole UTF-8 character.
void DropLastCharacter(std::string* text) {
    while (!text->empty()) {
        // Bytes of the form 10xxxxxx continue a character, so the loop goes on until it has
        // removed a lead byte or a plain ASCII one. From "aé" (61 C3 A9) it takes A9, then C3, and
        // leaves "a".
        const unsigned char last = static_cast<unsigned char>(text->back());
        text->pop_back();
        if ((last & 0xC0) != 0x80)
            return;
    }
}

// Carries a small number in the void* of a handler or request. The receivers cast it back through
// intptr_t, and it must not be dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqSearchScene* vqSearchScene::create() {
    auto* scene = new vqSearchScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    // The scene is returned autoreleased, so the opener has to push or retain it before the pool
    // drains.
    scene->autorelease();
    return scene;
}

vqSearchScene::~vqSearchScene() {
    // m_pArtShowTemplate stays null outside the talent search, and the others do when the screen
    // was never entered or lacked its widgets.
    for (CLCBase* held : {m_pChipTemplate, m_pRowTemplate, m_pHeader, m_pArtShowTemplate}) {
        if (held)
            held->release();
    }
}

// Checks just the two buttons needed to leave and to search. The remaining widgets wait for Build
// in onEnter, because the app id that Build reads is set after create.
bool vqSearchScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("back"));
    CLCBase* search = CLCBase::AsControl(FindControl("sosuo"));
    if (!back || !search) {
        CCLog("search screen: %s lacks its buttons", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqSearchScene::OnControlEvent), AsData(0));
    search->event.SetHandler(this, event_selector(vqSearchScene::OnControlEvent), AsData(1));
    return true;
}

void vqSearchScene::onEnter() {
    // onEnter runs again when a scene pushed on top is popped, and a second Build would reset the
    // input and the panel. The flag is set before Build, so a failed one is not repeated either.
    if (!m_bBuilt) {
        m_bBuilt = true;
        if (!Build())
            CCLog("search screen: %s lacks its widgets", kLayout);
    }
    CEasyScene::onEnter();
}

bool vqSearchScene::Build() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("listv"));
    m_pHistoryPanel = CLCBase::AsControl(FindControl("jieguo"));
    m_pInput = dynamic_cast<CLCEdit*>(FindControl("shuru"));
    m_pClearInput = CLCBase::AsControl(FindControl("chu"));
    if (!m_pList || !m_pHistoryPanel || !m_pInput || !m_pClearInput)
        return false;
    m_pList->event.SetHandler(this, event_selector(vqSearchScene::OnListEvent), nullptr);
    m_pInput->SetText("");
    m_pInput->event.SetHandler(this, event_selector(vqSearchScene::OnInputEvent), nullptr);
    m_pClearInput->setVisible(false);
    m_pClearInput->event.SetHandler(this, event_selector(vqSearchScene::OnControlEvent), AsData(2));
    // The templates are taken out of the panel and held by this scene, because BuildHistoryPanel
    // removes all the panel's children on each rebuild and still needs these three afterwards.
    m_pChipTemplate = CLCBase::TakeOut(m_pHistoryPanel->FindByName("bt01"));
    m_pRowTemplate = CLCBase::TakeOut(m_pHistoryPanel->FindByName("jil"));
    m_pHeader = CLCBase::TakeOut(m_pHistoryPanel->FindByName("lis"));
    // The clear button sits inside the header, so a missing header also makes this null, and the
    // check below covers both.
    CLCBase* clear = m_pHeader ? m_pHeader->FindByName("qingk") : nullptr;
    if (!m_pChipTemplate || !m_pRowTemplate || !clear)
        return false;
    clear->event.SetHandler(this, event_selector(vqSearchScene::OnControlEvent), AsData(3));
    // Other apps do not use this template. A layout without the panel leaves it null and does not
    // fail the build.
    if (m_nAppId == vqSearch::kTalentApp) {
        CLCBase* cells = CLCBase::AsControl(LoadLayoutControlTree(kArtShowLayout));
        m_pArtShowTemplate = CLCBase::TakeOut(cells ? cells->FindByName("Panel_28") : nullptr);
    }
    // Never beside the root: without the user's folder the words are kept for this screen only.
    std::string shareDir = GetAppFolderServices().GetUserShareDir();
    if (!shareDir.empty() && shareDir.back() != '/')
        shareDir += '/';
    // The history must exist before BuildHistoryPanel, which reads its words.
    m_history = std::make_unique<vqSearchHistory>(shareDir.empty() ? shareDir : shareDir + vqSearchHistory::kFileName);
    BuildHistoryPanel();
    ShowHistory(true);
    return true;
}

float vqSearchScene::GetRowWidth() const {
    return m_pRowTemplate ? m_pRowTemplate->getContentSize().width : 0;
}

void vqSearchScene::BuildHistoryPanel() {
    m_pHistoryPanel->removeAllChildren();
    // Both containers hold plain pointers to chips that lived in the panel, so they are emptied
    // together with it.
    m_chips.clear();
    m_chipKeywords.clear();
    const float panelHeight = m_pHistoryPanel->getContentSize().height;
    m_pHeader->setPositionY(panelHeight - m_pHeader->getContentSize().height);
    m_pHistoryPanel->addChild(m_pHeader);
    const float gap = m_pChipTemplate->getPositionX();
    const float rowWidth = GetRowWidth();
    const float rowHeight = m_pRowTemplate->getContentSize().height;
    // The first row is added even when there are no words, so an empty history shows the header
    // and one blank row.
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return;
    m_pHistoryPanel->addChild(row);
    float x = gap;
    for (const std::string& keyword : m_history->Keywords()) {
        CLCButton* chip = MakeChip(keyword);
        if (!chip)
            continue;
        const float width = chip->getContentSize().width;
        // Starts a new row when the chip would reach the row's end. With a gap of 10, a row of 300
        // and chips of 120, the first two stand at 10 and 140; the third would span 270 to 390, so
        // it moves down to 10. The test x > gap keeps a chip that is too wide even for an empty
        // row from leaving that row blank.
        if (rowWidth <= x + width && x > gap) {
            CLCBase* next = CLCBase::Clone(m_pRowTemplate);
            if (!next)
                return;
            // Positions grow upwards, so the next row lies one row height lower.
            next->setPositionY(row->getPositionY() - rowHeight);
            m_pHistoryPanel->addChild(next);
            row = next;
            x = gap;
        }
        chip->setPosition(CCPoint(x, m_pChipTemplate->getPositionY()));
        row->addChild(chip);
        m_chips.push_back(chip);
        x += width + gap;
    }
}

CLCButton* vqSearchScene::MakeChip(const std::string& keyword) {
    auto* chip = dynamic_cast<CLCButton*>(CLCBase::Clone(m_pChipTemplate));
    if (!chip || !chip->titleLabel)
        return chip;
    // Size and label width are read before the text changes, since their difference is the chip's
    // padding. A template 100 wide with a label of 60 has 40 of padding, so a text 90 wide needs a
    // chip of 130.
    const CCSize size = chip->getContentSize();
    const float gap = m_pChipTemplate->getPositionX();
    const float labelWidth = chip->titleLabel->getContentSize().width;
    std::string shown = keyword;
    chip->SetText(shown.c_str());
    if (size.width + chip->titleLabel->getContentSize().width - labelWidth >= GetRowWidth()) {
        // Cut whole characters until the chip with the cut text fits the row less a gap at each end.
        const float room = GetRowWidth() - 2 * gap;
        // With a row of 300 and a gap of 10, a chip of 299 stays whole, while one of 300 is cut
        // until it takes at most 280. The loop ends at the latest with ".." alone, even if that is
        // still too wide.
        while (!shown.empty()) {
            DropLastCharacter(&shown);
            chip->SetText((shown + kCut).c_str());
            if (size.width + chip->titleLabel->getContentSize().width - labelWidth <= room)
                break;
        }
        chip = dynamic_cast<CLCButton*>(CLCBase::Clone(m_pChipTemplate));
        if (!chip)
            return nullptr;
        chip->SetText((shown + kCut).c_str());
    }
    chip->SetButtonSize(CCSize(size.width + chip->titleLabel->getContentSize().width - labelWidth, size.height));
    chip->event.SetHandler(this, event_selector(vqSearchScene::OnChipEvent), nullptr);
    // Holds the uncut word, so tapping a shortened chip searches for what was typed and not for
    // the text with "..".
    m_chipKeywords[chip] = keyword;
    return chip;
}

void vqSearchScene::ShowHistory(bool history) {
    m_pHistoryPanel->setVisible(history);
    m_pList->setVisible(!history);
}

bool vqSearchScene::IsHistoryShown() const {
    return m_pHistoryPanel && m_pHistoryPanel->isVisible();
}

void vqSearchScene::Search() {
    if (!m_pInput)
        return;
    ShowHistory(false);
    // The input may give a null text, which counts as empty. Spaces alone are trimmed to empty as
    // well; then the message appears and the previous search, with its paging and results, stays
    // as it was.
    std::string keyword = m_pInput->GetText() ? m_pInput->GetText() : "";
    vq_trim(&keyword, true, true);
    if (keyword.empty()) {
        GetDialogServices().ShowMessageBox(GetMsgString("@search_keyword_empty"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    SearchKeyword(keyword);
}

void vqSearchScene::SearchKeyword(const std::string& keyword) {
    // Add answers false for a word already listed, and the chips then need no rebuild.
    if (m_history->Add(keyword))
        BuildHistoryPanel();
    m_strKeyword = keyword;
    // Raising the number makes replies still on their way stale. The old cells stay in the list
    // until the first page of the new search arrives.
    ++m_nSearch;
    m_nBegin = 0;
    m_nLoaded = 0;
    m_bMorePages = false;
    RequestPage();
}

bool vqSearchScene::RequestPage() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    vqJson body;
    BuildQuery(&body, m_nAppId, m_strKeyword, m_nClassId, m_nBegin);
    // The box goes up before the request and comes down here if queuing fails, because no reply
    // would then arrive to hide it.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
    m_bRequesting = client->RequestJsonBody(kSearchPath, this, httpresponse_selector(vqSearchScene::OnSearchReply),
                                            AsData(m_nSearch), true, &body);
    if (!m_bRequesting)
        GetDialogServices().HideWaitingBox();
    return m_bRequesting;
}

vqJson* vqSearchScene::TakeReply(int status, vqHttpResponse* response, void* userData) {
    // A reply to an earlier search or page belongs to no list shown now.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nSearch)
        return nullptr;
    // Cleared after the check above on purpose: a stale reply must not mark the newer search's
    // request as finished, or the list could ask for the same page twice.
    m_bRequesting = false;
    return CheckHttpResult(status, response, 0, nullptr, nullptr);
}

void vqSearchScene::OnSearchReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = TakeReply(status, response, userData);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    const int rows = data && data->getArray("rows") ? static_cast<int>(data->getArray("rows")->size()) : 0;
    // m_nBegin is still 0 just for a first page, so this empties the list for a new search and
    // keeps it when further pages are added. The works go with their cells.
    if (m_nBegin == 0 && m_pList->listView) {
        m_pList->listView->RemoveAllCells();
        m_artShowWorks.clear();
    }
    // Counts the rows the server sent, including those that give no cell. Counting cells instead
    // would make the next page overlap this one.
    m_nBegin += rows;
    // Once the blog request is queued, the page is finished in OnBlogsReply, and the waiting box
    // stays up until then. If it cannot be queued, control falls through and the page ends without
    // cells, but with paging still set from the row count.
    if (m_nAppId == vqSearch::kBlogApp && rows > 0 && RequestBlogs(data)) {
        m_bMorePages = rows >= kPageSize;
        return;
    }
    GetDialogServices().HideWaitingBox();
    if (m_nAppId == vqSearch::kTalentApp)
        AddTalentRows(data);
    else if (m_nAppId == vqSearch::kClassMomentsApp)
        AddClassMomentsRows(data);
    FinishPage(rows);
}

void vqSearchScene::AddTalentRows(vqJson* data) {
    for (vqJson* row : ObjectsOf(data ? data->getArray("rows") : nullptr)) {
        // The service is given the list itself, so unlike in the other two apps there is no
        // AddItem here. The returned record is kept in m_artShowWorks as long as its cell is
        // listed.
        if (CCObject* work = GetTalentShowServices().MakeArtShowCell(row, m_pList, m_pArtShowTemplate)) {
            m_artShowWorks.append(work);
            ++m_nLoaded;
        }
    }
}

void vqSearchScene::AddClassMomentsRows(vqJson* data) {
    const float width = m_pList->getContentSize().width;
    for (vqJson* row : ObjectsOf(data ? data->getArray("rows") : nullptr)) {
        std::unique_ptr<vqJson> post = MakeClassMomentsPost(row);
        // A skipped row is missing from m_nLoaded but was already counted in m_nBegin.
        if (!post)
            continue;
        if (CCNode* cell = GetClassMomentsServices().MakeClassMomentsCell(post.get(), width)) {
            m_pList->AddItem(cell, -1);
            ++m_nLoaded;
        }
    }
}

bool vqSearchScene::RequestBlogs(vqJson* data) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    vqJson body;
    std::vector<std::string> ids;
    for (vqJson* row : ObjectsOf(data->getArray("rows")))
        ids.push_back(std::to_string(NumberOf(row, "id")));
    // The pointers are collected after all ids are in place, because a growing vector moves its
    // strings and could leave earlier c_str() results dangling.
    std::vector<const char*> texts;
    for (const std::string& id : ids)
        texts.push_back(id.c_str());
    body.addStringVector("id_list", &texts);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
    m_bRequesting = client->RequestJsonBody(kBlogsPath, this, httpresponse_selector(vqSearchScene::OnBlogsReply),
                                            AsData(m_nSearch), true, &body);
    if (!m_bRequesting)
        GetDialogServices().HideWaitingBox();
    return m_bRequesting;
}

void vqSearchScene::OnBlogsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = TakeReply(status, response, userData);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const float width = m_pList->getContentSize().width;
    // Here "data" is the array of records itself, whereas in the search reply it is an object that
    // holds "rows".
    for (vqJson* record : ObjectsOf(reply->getArray("data"))) {
        if (CCNode* cell = GetTalentShowServices().MakeBlogCell(record, width)) {
            m_pList->AddItem(cell, -1);
            ++m_nLoaded;
        }
    }
    // The second reply may bring fewer records than the search had rows, so its size says nothing
    // about further pages. The answer kept by OnSearchReply is turned back into a row count that
    // FinishPage reads the same way.
    FinishPage(m_bMorePages ? kPageSize : 0);
}

void vqSearchScene::FinishPage(int rowCount) {
    // A full page means there may be more: 5 rows keep paging on, 4 end it. With exactly 10
    // matches, a third request returns 0 rows and ends it.
    m_bMorePages = rowCount >= kPageSize;
    m_pList->Relayout(0);
    if (m_pList->listView)
        m_pList->listView->EnableShowNext(m_bMorePages);
}

bool vqSearchScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        // The list can report its end again while a page is loading. Without the m_bRequesting
        // test the same m_nBegin would be requested twice and its rows listed double.
        if (m_bMorePages && !m_bRequesting)
            RequestPage();
        return true;
    }
    if (id == CListView::kRowTapped && m_nAppId == vqSearch::kBlogApp)
        return GetTalentShowServices().OpenBlogCell(static_cast<CCNode*>(p1));
    return id == CListView::kShowPrev;
}

bool vqSearchScene::OnInputEvent(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventChanged) {
        const char* text = m_pInput->GetText();
        m_pClearInput->setVisible(text && *text);
    } else if (id == CLCEdit::kEventFocus) {
        // Entering the input brings the recent words back over the results, which stay in the
        // hidden list for GoBack.
        BuildHistoryPanel();
        ShowHistory(true);
    }
    return false;
}

bool vqSearchScene::OnChipEvent(int id, void* p1, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    auto found = m_chipKeywords.find(static_cast<CLCButton*>(p1));
    if (found == m_chipKeywords.end())
        return false;
    // Copied, since Search can add a word and rebuild the panel, which clears the map that holds
    // the original string.
    const std::string keyword = found->second;
    m_pInput->SetText(keyword.c_str());
    Search();
    return true;
}

bool vqSearchScene::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The numbers are those given to AsData in init and Build: 0 back, 1 search, 2 empty the
    // input, and 3, which lands in default, clear the history.
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case 0:
            GoBack();
            break;
        case 1:
            Search();
            break;
        case 2:
            m_pInput->SetText("");
            m_pClearInput->setVisible(false);
            break;
        default:
            AskClearHistory();
            break;
    }
    return true;
}

void vqSearchScene::AskClearHistory() {
    GetDialogServices().ShowMsgBox(GetMsgString("@search_history_clean"), "", kClearBoxFlags, this,
                                   msgbox_selector(vqSearchScene::OnClearAnswer));
}

void vqSearchScene::OnClearAnswer(int eventId, int buttonId, void*, void*) {
    // Closing the box in some other way than with OK leaves the history untouched.
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    m_history->Clear();
    BuildHistoryPanel();
}

void vqSearchScene::GoBack() {
    // While the recent words cover a list that has cells, going back uncovers those results. From
    // the results, or with nothing listed, it leaves the screen. The back key takes the same path.
    if (IsHistoryShown() && m_pList && m_pList->GetCellCount() > 0) {
        ShowHistory(false);
        return;
    }
    CCDirector::sharedDirector()->popScene();
}

void vqSearchScene::keyBackClicked() {
    GoBack();
}
