/*
 * Fills a book from its book-list entry, fetches the pages and table of contents it lacks, answers
 * page and chapter queries, and writes the book back to the server. An entry carries title and
 * content as JSON text inside strings; the title is read first because chapters turn printed
 * labels into page numbers through it. A load runs on a counter of open steps, a save on two
 * flags. Pages, chapters and resource lists are held by one reference per vector entry.
 */
#include "features/ebook/book/CBookInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/book/vqPageLabels.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool ParseText(vqJson* into, const char* text) {
    return text && *text && into->parse(text);
}

// The drawings document is applied only when its view sizes are real numbers above 0.
bool DrawingsUsable(vqJson* drawings) {
    // A key that is absent passes; one size that is zero, negative, infinite or not a number
    // rejects the whole document.
    for (const char* key : {"vw", "vh", "w", "h"}) {
        vqJsonNode* node = drawings->findNode(key, false);
        if (!node)
            continue;
        const double value = node->getNumberAsDouble();
        if (!std::isfinite(value) || value <= 0)
            return false;
    }
    return true;
}

}  // namespace

CBookInfo* CBookInfo::create() {
    auto* book = new CBookInfo();
    book->autorelease();
    return book;
}

// Starts with an empty description so that m_labels is never null and label queries work before a
// title is read.
CBookInfo::CBookInfo() : m_labels(std::make_unique<vqPageLabels>("")) {}

CBookInfo::~CBookInfo() {
    // The requests name this book as their target, so they are cancelled before the members their
    // handlers touch are torn down.
    vqApp::CancelRequestsOf(this);
    delete m_pLoadCallback;
    ClearPages();
    ClearChapters();
    for (CBookKPRscFromKV* list : m_kpLists)
        list->release();
}

void CBookInfo::ClearPages() {
    for (CBookPageInfo* page : m_pages)
        page->release();
    m_pages.clear();
}

void CBookInfo::ClearChapters() {
    for (CBookKPInfo* chapter : m_chapters)
        chapter->release();
    m_chapters.clear();
}

void CBookInfo::SetPageDescription(const std::string& description) {
    pagedesc = description;
    m_labels = std::make_unique<vqPageLabels>(description);
}

bool CBookInfo::CopyFrom(const CBookInfo* other) {
    // Copying a book onto itself must stop here: clearing the lists below would empty the source
    // as well.
    if (!other || other == this)
        return other != nullptr;
    index_id = other->index_id;
    stage_id = other->stage_id;
    subject_id = other->subject_id;
    publisher_id = other->publisher_id;
    grade = other->grade;
    publisher_name = other->publisher_name;
    subject_name = other->subject_name;
    grade_name = other->grade_name;
    book_name = other->book_name;
    poster = other->poster;
    pw = other->pw;
    ph = other->ph;
    SetPageDescription(other->pagedesc);
    ClearPages();
    ClearChapters();
    // Pages and chapters are shared, not cloned: both books hold references to the same objects,
    // so a page renumbered by InsertPage in one is renumbered in the other.
    for (CBookPageInfo* page : other->m_pages)
        AddPage(page);
    for (CBookKPInfo* chapter : other->m_chapters) {
        chapter->retain();
        m_chapters.push_back(chapter);
    }
    return true;
}

void CBookInfo::ReadTitle(vqJson* title) {
    poster = title->getString("poster", "");
    pw = title->getInt("pw", 0);
    ph = title->getInt("ph", 0);
    SetPageDescription(title->getString("pagedesc", ""));
}

// Fills whatever the entry has and judges it only at the end, so a false result leaves fields set.
// An unreadable title or content does not fail the entry.
bool CBookInfo::ParseJson(vqJson* entry) {
    if (!entry)
        return false;
    status = entry->getInt("status", 200);
    index_id = static_cast<uint64_t>(entry->getInt64("index_id", 0));
    stage_id = entry->getInt("stage_id", 0);
    subject_id = entry->getInt("subject_id", 0);
    publisher_id = entry->getInt("publisher_id", 0);
    grade = entry->getInt("grade", 0);
    is_read = entry->getInt("is_read", 0) == 1;
    publisher_name = entry->getString("publisher_name", "");
    subject_name = entry->getString("subject_name", "");
    grade_name = entry->getString("grade_name", "");
    book_name = entry->getString("book_name", "");
    vqJson document;
    // Title before content: ParseChapterList asks the labels for page numbers, and those come from
    // the description that ReadTitle sets.
    if (ParseText(&document, entry->getString("title", "")))
        ReadTitle(&document);
    const char* content = entry->getString("content", "");
    if (content && *content) {
        document.clear(true);
        if (document.parse(content)) {
            ParsePageList(&document);
            ParseChapterList(&document);
        }
    }
    return index_id != 0 && stage_id != 0 && subject_id != 0 && publisher_id != 0 && grade != 0 &&
           !publisher_name.empty() && !subject_name.empty() && !grade_name.empty() && !book_name.empty();
}

void CBookInfo::WriteTitle(vqJson* out, bool withDescription) const {
    vqJson title;
    title.setStdString("poster", poster);
    title.setInt("pw", pw);
    title.setInt("ph", ph);
    if (withDescription)
        title.setStdString("pagedesc", pagedesc);
    std::string text;
    title.toString(&text);
    out->setStdString("title", text);
}

bool CBookInfo::ToJson(vqJson* out, bool withChapters, bool withPages, bool withPageLabels) const {
    out->setInt64("index_id", static_cast<int64_t>(index_id));
    out->setInt("stage_id", stage_id);
    out->setInt("subject_id", subject_id);
    out->setInt("publisher_id", publisher_id);
    out->setInt("grade", grade);
    out->setStdString("publisher_name", publisher_name);
    out->setStdString("subject_name", subject_name);
    out->setStdString("grade_name", grade_name);
    out->setStdString("book_name", book_name);
    WriteTitle(out, true);
    vqJson content;
    if (withChapters)
        ChapterListToJson(&content);
    if (withPages)
        PageListToJson(&content, withPageLabels);
    std::string text;
    content.toString(&text);
    out->setStdString("content", text);
    return true;
}

bool CBookInfo::AddPage(CBookPageInfo* page) {
    if (!page)
        return false;
    page->retain();
    m_pages.push_back(page);
    return true;
}

// With pages numbered 1, 2, 3 and a new page numbered 2, the old 2 and 3 become 3 and 4 and the
// new one lands at index 1. Renumbering goes by position in the vector, so the pages must stand in
// ascending order for their numbers to stay distinct. A null page also gives -1.
int CBookInfo::InsertPage(CBookPageInfo* page) {
    if (!page || m_pages.size() >= kMaxPages)
        return -1;
    auto at = std::find_if(m_pages.begin(), m_pages.end(),
                           [&](const CBookPageInfo* other) { return other->no == page->no; });
    for (auto later = at; later != m_pages.end(); ++later)
        ++(*later)->no;
    page->retain();
    return static_cast<int>(m_pages.insert(at, page) - m_pages.begin());
}

bool CBookInfo::ParsePageList(vqJson* content) {
    ClearPages();
    std::vector<vqJsonNode*>* elements = content ? content->getArray("pagelist") : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        if (m_pages.size() >= kMaxPages) {
            cocos2d::CCLog("ebook: book %llu has more than %zu pages; the rest are skipped",
                           static_cast<unsigned long long>(index_id), kMaxPages);
            break;
        }
        CBookPageInfo* page = CBookPageInfo::create();
        if (page->ParseJson(this, (*elements)[i]->getObject()))
            AddPage(page);
    }
    return true;
}

// These nodes are made without a parent, so one without a usable page label is kept if it has a
// name. kMaxChapters counts the top-level nodes, not their sub-chapters.
bool CBookInfo::ParseChapterList(vqJson* content) {
    ClearChapters();
    std::vector<vqJsonNode*>* elements = content ? content->getArray("chapterlist") : nullptr;
    for (size_t i = 0; elements && i < elements->size() && m_chapters.size() < kMaxChapters; ++i) {
        CBookKPInfo* chapter = CBookKPInfo::create(this, nullptr);
        if (chapter->ParseJson((*elements)[i]->getObject())) {
            chapter->retain();
            m_chapters.push_back(chapter);
        }
    }
    return true;
}

bool CBookInfo::PageListToJson(vqJson* out, bool withLabels) const {
    out->setEmptyArray("pagelist");
    for (const CBookPageInfo* page : m_pages) {
        auto* element = new vqJson();
        const std::string label = withLabels ? PageNumberToLabel(page->no) : std::string();
        page->ToJson(element, label.c_str());
        out->appendObjectToArray("pagelist", element, true);
    }
    return true;
}

bool CBookInfo::ChapterListToJson(vqJson* out) const {
    out->setEmptyArray("chapterlist");
    for (const CBookKPInfo* chapter : m_chapters) {
        auto* element = new vqJson();
        chapter->ToJson(element);
        out->appendObjectToArray("chapterlist", element, true);
    }
    return true;
}

// Requests only the half that is missing, so a call after a partly failed load asks for just that
// half again. When nothing can be queued, the callback fires before this returns, so the caller
// must be ready for it by then.
bool CBookInfo::LoadDetail(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData) {
    if (index_id == 0 || m_nPendingLoads != 0)
        return false;
    delete m_pLoadCallback;
    m_pLoadCallback = nullptr;
    if (target && callback) {
        m_pLoadCallback = new _vqCallBackParam();
        m_pLoadCallback->Set(target, callback, userData, true);
    }
    // Held at one until both requests are queued, so that no reply ends the load early.
    m_nPendingLoads = 1;
    CVQHttpClient* client = EbookApiClient();
    const unsigned long long id = index_id;
    if (client && m_pages.empty() &&
        client->Request(("/ebook/book_detail?index_id=" + std::to_string(id)).c_str(), this,
                        httpresponse_selector(CBookInfo::OnBookDetail), nullptr))
        ++m_nPendingLoads;
    if (client && m_chapters.empty() &&
        client->Request(("/ebook/book_index?index_id=" + std::to_string(id)).c_str(), this,
                        httpresponse_selector(CBookInfo::OnBookIndex), nullptr))
        ++m_nPendingLoads;
    // Gives up the hold: with both requests queued the count stands at 3, falls to 2 here, and the
    // two replies bring it to 0.
    FinishLoadStep();
    return true;
}

void CBookInfo::FinishLoadStep() {
    if (--m_nPendingLoads > 0)
        return;
    m_nPendingLoads = 0;
    _vqCallBackParam* callback = m_pLoadCallback;
    // Detached before it fires, so a callback that starts another LoadDetail does not delete the
    // object it is running from.
    m_pLoadCallback = nullptr;
    if (callback)
        callback->Fire(IsDetailLoaded() ? 1 : 0);
}

// A failed reply leaves the pages as they are but still counts as a finished step; otherwise the
// count would stay above 0 and LoadDetail would refuse later calls.
void CBookInfo::OnBookDetail(int status, vqHttpResponse* response, void*) {
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false)) {
        vqJson content;
        if (vqJson* data = reply->getObject("data", false);
            data && ParseText(&content, data->getString("content", "")))
            ParsePageList(&content);
    }
    FinishLoadStep();
}

// The reply is one root node whose children become the top-level chapters. Parsed below that root,
// they need a usable page label, unlike those of ParseChapterList.
void CBookInfo::OnBookIndex(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        CBookKPInfo* root = CBookKPInfo::create(this, nullptr);
        if (root->ParseJson(data)) {
            ClearChapters();
            for (CBookKPInfo* chapter : root->children) {
                // The root is autoreleased and parent is not retained, so the link is cut before
                // the root goes. It also puts these nodes at depth 0 and makes NextChapter look
                // for their siblings in m_chapters.
                chapter->parent = nullptr;
                chapter->retain();
                m_chapters.push_back(chapter);
            }
        }
    }
    FinishLoadStep();
}

bool CBookInfo::SaveBook() {
    // One save at a time, so the server's copy follows the edits in order: a later one waits for the
    // reply and then sends the book as it is then.
    if (m_bSaving) {
        m_bSaveAgain = true;
        return true;
    }
    vqJson body;
    body.setInt64("index_id", static_cast<int64_t>(index_id));
    body.setInt("is_voice", HasChant() ? 1 : 0);
    WriteTitle(&body, !pagedesc.empty());
    vqJson content;
    PageListToJson(&content, false);
    std::string text;
    content.toString(&text);
    body.setStdString("content", text);
    CVQHttpClient* client = EbookApiClient();
    // Stays false when there is no client or the request is not accepted, so the next SaveBook
    // tries again instead of waiting for a reply.
    m_bSaving =
        client && client->RequestJsonBody("/ebook/add_book", this,
                                          httpresponse_selector(CBookInfo::OnSaveBook), nullptr, true, &body);
    return true;
}

void CBookInfo::OnSaveBook(int status, vqHttpResponse* response, void*) {
    // Cleared before the resend below, which would otherwise only set m_bSaveAgain again and send
    // nothing.
    m_bSaving = false;
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false)) {
        const int64_t id = reply->getInt64("data", 0);
        // A book saved with index_id 0 and answered with 57 becomes book 57, and a save waiting
        // behind it goes out with that id. Zero or less changes nothing.
        if (id > 0)
            index_id = static_cast<uint64_t>(id);
        ShowAutoClearMsg("save book data succeed");
    } else {
        ShowAutoClearMsg("save book data fail");
    }
    if (m_bSaveAgain) {
        m_bSaveAgain = false;
        SaveBook();
    }
}

// Id 42 gives darw42.json in the share folder. The spelling of the prefix is part of the file
// name: changing it would lose sight of files already written.
void CBookInfo::GetDrawingsPath(std::string& out) const {
    out = vqApp::GetUserShareDir();
    if (!out.empty() && out.back() != '/')
        out += '/';
    out += "darw" + std::to_string(static_cast<unsigned long long>(index_id)) + ".json";
}

bool CBookInfo::LoadDrawings() {
    // Set before the early returns, so GetDrawings gives an empty document rather than null when
    // autosave is off, the file is absent or it does not read.
    m_pDrawings = std::make_unique<vqJson>();
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (!menu.IsRunning() || !menu.IsDrawingAutosaveOn())
        return true;
    std::string path;
    GetDrawingsPath(path);
    if (!vq_file_exists(path.c_str()))
        return true;
    auto read = std::make_unique<vqJson>();
    if (read->loadFromFile(path.c_str()) && DrawingsUsable(read.get())) {
        m_pDrawings = std::move(read);
        return true;
    }
    // Kept aside rather than written over, so that what the teacher drew may still be found.
    cocos2d::CCLog("ebook: the drawings file %s does not read; it is kept as .bad", path.c_str());
    vq_rename(path.c_str(), (path + ".bad").c_str());
    return true;
}

bool CBookInfo::SaveDrawings() {
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (!m_pDrawings || !menu.IsRunning() || !menu.IsDrawingAutosaveOn())
        return true;
    std::string path;
    GetDrawingsPath(path);
    std::string text;
    m_pDrawings->toString(&text);
    return vq_write_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

CBookKPInfo* CBookInfo::FindChapterById(uint64_t id) const {
    for (CBookKPInfo* chapter : m_chapters) {
        if (CBookKPInfo* found = chapter->FindById(id))
            return found;
    }
    return nullptr;
}

// Relies on chapters and sub-chapters standing in ascending page order. With a leaf chapter at 3,
// a chapter at 10 with subs at 10 and 14, and a third chapter at 20, page 12 first takes the leaf,
// then the sub at 10, breaks off at the sub at 14 and returns the sub at 10 on meeting the third
// chapter. A page before the first chapter gives null.
CBookKPInfo* CBookInfo::FindChapterByPage(int number) const {
    CBookKPInfo* result = nullptr;
    for (CBookKPInfo* chapter : m_chapters) {
        if (chapter->pageNo > number)
            return result;
        if (chapter->children.empty()) {
            result = chapter;
            continue;
        }
        CBookKPInfo* last = nullptr;
        for (CBookKPInfo* child : chapter->children) {
            CBookKPInfo* found = child->FindByPage(number);
            if (!found)
                break;
            last = found;
        }
        if (!last)
            return result ? result : chapter;
        result = last;
    }
    return result;
}

// Does not go down into children: the answer is the next sibling or, for a last child, that of the
// nearest ancestor that has one. After the last sub-chapter of chapter 1 comes chapter 2; after
// the last chapter, null.
CBookKPInfo* CBookInfo::NextChapter(CBookKPInfo* node) const {
    while (node) {
        const std::vector<CBookKPInfo*>& siblings = node->parent ? node->parent->children : m_chapters;
        for (size_t i = 0; i + 1 < siblings.size(); ++i) {
            if (siblings[i] == node)
                return siblings[i + 1];
        }
        node = node->parent;
    }
    return nullptr;
}

// Walks the tree with its own stack. Lists are pushed in reverse, so chapters A and B lie as B, A
// and A is taken first, which keeps reading order. Top-level chapters have depth 0; out is
// appended to, not cleared.
void CBookInfo::GetChaptersAtDepth(int depth, std::vector<CBookKPInfo*>* out) const {
    std::vector<CBookKPInfo*> stack(m_chapters.rbegin(), m_chapters.rend());
    while (!stack.empty()) {
        CBookKPInfo* node = stack.back();
        stack.pop_back();
        if (node->Depth() == depth)
            out->push_back(node);
        else
            stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
    }
}

int CBookInfo::FirstChapterPage() const {
    for (const CBookKPInfo* chapter : m_chapters) {
        const int first = chapter->FirstPage();
        if (first >= 0)
            return first;
    }
    return -1;
}

// Counts the pages before printed page 1. If the first chapter is labelled 3 and has number 7 in a
// book whose pages start at 1, this is 7 - 1 - 3 + 1 = 4, as printed page 1 is number 5. A label
// such as iv counts as 0.
int CBookInfo::GetFrontPageCount() const {
    if (m_chapters.empty() || m_pages.empty())
        return 0;
    const CBookKPInfo* first = m_chapters.front();
    return first->pageNo - m_pages.front()->no - std::atoi(first->page.c_str()) + 1;
}

CBookPageInfo* CBookInfo::FindPageOfFixRsc(const CPageFixRscBase* rsc) const {
    for (CBookPageInfo* page : m_pages) {
        for (const CPageFixRscBase* held : page->GetFixRsc()) {
            if (held == rsc)
                return page;
        }
    }
    return nullptr;
}

int CBookInfo::PageLabelToNumber(const char* label) const {
    return m_labels->LabelToNumber(label);
}

std::string CBookInfo::PageNumberToLabel(int number) const {
    return m_labels->NumberToLabel(number);
}

bool CBookInfo::AnyChant(bool (*test)(const CPageFixRscChant*)) const {
    for (const CBookPageInfo* page : m_pages) {
        for (const CPageFixRscBase* rsc : page->GetFixRsc()) {
            // The type is tested first because the cast is valid only for a chant.
            if (rsc->GetType() == CPageFixRscBase::kChant && test(static_cast<const CPageFixRscChant*>(rsc)))
                return true;
        }
    }
    return false;
}

bool CBookInfo::HasChant() const {
    return AnyChant([](const CPageFixRscChant*) { return true; });
}

bool CBookInfo::HasChantText() const {
    return AnyChant([](const CPageFixRscChant* chant) { return !chant->org.empty(); });
}

bool CBookInfo::HasChantTranslation() const {
    return AnyChant([](const CPageFixRscChant* chant) { return !chant->text.empty(); });
}

bool CBookInfo::HasDictation() const {
    for (const CBookPageInfo* page : m_pages) {
        if (page->HasKind(CPageFixRscBase::kDictation))
            return true;
    }
    return false;
}

// Lists are cached by chapter id: pages of one chapter share a list, and the book holds it until
// destroyed, so FlushKPResources can still reach its changes. A chapter with id 0 gets none, as it
// has no key.
CBookKPRscFromKV* CBookInfo::GetKPResourceOfPage(const CBookPageInfo* page) {
    CBookKPInfo* chapter = page ? FindChapterByPage(page->no) : nullptr;
    if (!chapter || !chapter->index_id)
        return nullptr;
    for (CBookKPRscFromKV* list : m_kpLists) {
        if (list->id == chapter->index_id)
            return list;
    }
    CBookKPRscFromKV* list = CBookKPRscFromKV::create();
    list->SetKPId(chapter->index_id, CBookKPRscFromKV::kSelection, 0);
    list->retain();
    m_kpLists.push_back(list);
    return list;
}

bool CBookInfo::FlushKPResources(bool idleOnly) {
    constexpr int64_t kIdleSeconds = 9;
    const int64_t now = vq_now();
    for (CBookKPRscFromKV* list : m_kpLists) {
        // The difference must exceed 9 whole seconds: a list changed at second 100 is left alone
        // at 109 and saved at 110.
        if (list->changed && (!idleOnly || now - list->changeTime > kIdleSeconds))
            list->Save(false);
    }
    return true;
}
