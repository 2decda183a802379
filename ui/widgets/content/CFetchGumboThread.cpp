/*
 * Carries one import through its states by callbacks. The worker only posts kBegin; Begin then
 * either asks the blog's parser, which leads straight to kFinished, or gets the site rules and the
 * page, which rests at kPageFetched until the owner calls ParsePage. That walk yields pieces, and
 * each picture among them becomes a request whose reply finds its piece by index; BuildResult
 * finishes once no picture is pending. A failed page or blog post also ends in kPageFetched, with
 * a status other than 200. Once m_bStopped is set, the callbacks for rules, page and pictures
 * change nothing.
 */
#include "ui/widgets/content/CFetchGumboThread.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppContentParser.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLinkServices.h"
#include "ui/common/vqOutsidePageRequest.h"

#include <strings.h>

#include <new>
#include <utility>

namespace {

constexpr int kBlogContentKind = 0;

// The site rules of this run; written on the UI thread only.
std::vector<CWebSiteProperty>& SiteRules() {
    static std::vector<CWebSiteProperty> rules;
    return rules;
}

bool IsHttpSuccess(int status) {
    return status >= 200 && status <= 210;
}

const char* PictureExtension(const std::string& address) {
    const size_t dot = address.rfind('.');
    return dot != std::string::npos && strcasecmp(address.c_str() + dot, ".png") == 0 ? ".png" : ".jpg";
}

// The index itself travels in the user pointer, so there is nothing to allocate or free;
// OnImageReply casts it back.
void* IndexData(size_t index) {
    return reinterpret_cast<void*>(index);
}

}  // namespace

CFetchGumboThread* CFetchGumboThread::create() {
    auto* fetcher = new (std::nothrow) CFetchGumboThread();
    if (fetcher)
        fetcher->autorelease();
    return fetcher;
}

CFetchGumboThread::CFetchGumboThread() {
    SetHandler(this, event_selector(CFetchGumboThread::OnWorkerEvent), nullptr);
}

CFetchGumboThread::~CFetchGumboThread() {
    JoinThread();
    if (m_pParser) {
        // This release need not be the last one, so the target is dropped first: a parser that
        // lives on must not call a destroyed importer.
        m_pParser->ForgetTarget();
        m_pParser->release();
    }
}

void CFetchGumboThread::ClearSiteRules() {
    SiteRules().clear();
}

bool CFetchGumboThread::Start(const char* url) {
    // One import per object: the state returns to kNotStarted only when the worker could not be
    // started.
    if (!url || !*url || m_nState != kNotStarted)
        return false;
    m_url = url;
    m_nStatus = kStatusOk;
    m_nState = kStarted;
    if (CThreadObject::Start(false))
        return true;
    m_nState = kNotStarted;
    return false;
}

void CFetchGumboThread::Run() {
    PostResult(kBegin, nullptr, this, 0);
}

bool CFetchGumboThread::OnWorkerEvent(int id, void*, void*, void*) {
    // The owner may have stopped the import between the worker's post and its delivery here.
    if (id == kBegin && !m_bStopped)
        Begin();
    return true;
}

bool CFetchGumboThread::Stop() {
    // Set before the cancelling, so that a reply delivered meanwhile returns at its first test.
    m_bStopped = true;
    if (CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient())
        client->CancelRequestsOf(this);
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pParser)
        m_pParser->ForgetTarget();
    CC_SAFE_RELEASE_NULL(m_pParser);
    return CThreadObject::Stop();
}

void CFetchGumboThread::Begin() {
    int appId = 0;
    std::string postId;
    // A link to another app falls through to FetchPage, which turns it down because it is not a
    // web address.
    if (GetAppLinkServices().ParseAppLink(m_url, &appId, &postId) && appId == kBlogApp) {
        if (!StartBlogImport(postId))
            Fail(kStatusFailed);
        return;
    }
    // Rules that came back empty or not at all leave this list empty, so the next import asks for
    // them again.
    if (!SiteRules().empty()) {
        FetchPage();
        return;
    }
    // The store answers every request, also one it cannot send; the page is fetched whatever it says.
    if (!GetApiServerServices().GetServerValue(
            kSiteRulesKey, this, (vqApiServerServices::SEL_ServerValue)&CFetchGumboThread::OnSiteRules,
            nullptr))
        FetchPage();
}

bool CFetchGumboThread::StartBlogImport(const std::string& postId) {
    m_pParser = vqAppContentParser::CreateForApp(kBlogApp);
    if (!m_pParser)
        return false;
    m_pParser->retain();
    const bool started = m_pParser->RequestContent(
        kBlogContentKind, postId, this, contentparsed_selector(CFetchGumboThread::OnContentParsed), nullptr);
    // An answer inside the call has already cleared m_pParser; the macro accepts null.
    if (!started)
        CC_SAFE_RELEASE_NULL(m_pParser);
    return started;
}

// The blog's data: its record as text, {"title", "content": the content document as JSON text}.
void CFetchGumboThread::OnContentParsed(int, const char*, void* data, void*) {
    const auto* record = static_cast<const std::string*>(data);
    vqJson parsed;
    auto content = std::make_unique<vqJson>();
    const bool read = record && !record->empty() && parsed.parse(record->c_str()) &&
                      content->parse(parsed.getString("content", ""));
    // The parser may still be inside the call that answered.
    if (m_pParser)
        m_pParser->autorelease();
    m_pParser = nullptr;
    if (!read) {
        Fail(kStatusFailed);
        return;
    }
    // The record's own title replaces the one in the content document, unless it is empty.
    const std::string title = parsed.getString("title", "");
    if (!title.empty())
        content->setStdString("title", title);
    m_pResult = std::move(content);
    m_nStatus = kStatusOk;
    m_nState = kFinished;
}

void CFetchGumboThread::OnSiteRules(int result, void*, const char* text) {
    if (m_bStopped)
        return;
    // Without usable rules the page is still read; the walk then takes the whole body.
    if (result == 0 && text && *text)
        SiteRules() = CWebSiteProperty::ParseRules(text);
    FetchPage();
}

bool CFetchGumboThread::Get(const std::string& url, int64_t maxBytes, int seconds,
                            void (CFetchGumboThread::*callback)(int, vqHttpResponse*, void*), void* userData) {
    return vqSendOutsidePageGet(url, maxBytes, seconds, -1, this, static_cast<SEL_HttpResponse>(callback), userData);
}

void CFetchGumboThread::FetchPage() {
    // Only web pages are fetched: the link box also lets the client's own app links through.
    const bool web = strncasecmp(m_url.c_str(), "http://", 7) == 0 || strncasecmp(m_url.c_str(), "https://", 8) == 0;
    if (!web || !Get(m_url, kLargestPageBytes, kPageSeconds, &CFetchGumboThread::OnPageReply, nullptr))
        Fail(kStatusFailed);
}

void CFetchGumboThread::Fail(int status) {
    // kPageFetched serves failures too: the status tells them apart, and ParsePage refuses any but
    // 200.
    m_nStatus = status;
    m_nState = kPageFetched;
}

void CFetchGumboThread::OnPageReply(int status, vqHttpResponse* response, void*) {
    if (m_bStopped)
        return;
    // A 404 is passed on as 404, while a transfer code such as 7 becomes 400.
    if (!IsHttpSuccess(status)) {
        // Transfers that failed before an answer report their own small codes.
        Fail(status >= 100 ? status : kStatusFailed);
        return;
    }
    if (!response || response->body.empty() || !m_reader.Parse(response->body)) {
        Fail(kStatusFailed);
        return;
    }
    m_nStatus = kStatusOk;
    m_nState = kPageFetched;
}

bool CFetchGumboThread::ParsePage() {
    if (m_bStopped || m_nState != kPageFetched || m_nStatus != kStatusOk || !m_reader.HasDocument())
        return false;
    // Leaving kPageFetched first makes a second call return false, so the pictures are requested
    // once.
    m_nState = kCollectingPictures;
    m_reader.Walk(m_url, SiteRules());
    m_pieces = std::move(m_reader.GetPieces());
    // Runs parallel to m_pieces. Replies carry an index into both, so neither may be resized or
    // reordered while pictures are pending.
    m_failed.assign(m_pieces.size(), false);
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i].kind != CGumboContentInfo::kPicture)
            continue;
        // A refused request brings no reply, so it is marked failed at once and not counted as
        // pending.
        if (Get(m_pieces[i].imageRef, kLargestPictureBytes, kPictureSeconds, &CFetchGumboThread::OnImageReply,
                IndexData(i)))
            ++m_nPendingImages;
        else
            m_failed[i] = true;
    }
    // With no picture pending, as on a page of text alone, this call already finishes the import.
    BuildResult();
    return true;
}

void CFetchGumboThread::OnImageReply(int status, vqHttpResponse* response, void* userData) {
    if (m_bStopped)
        return;
    const auto index = reinterpret_cast<size_t>(userData);
    --m_nPendingImages;
    CGumboContentInfo& piece = m_pieces[index];
    bool kept = false;
    if (IsHttpSuccess(status) && response && !response->body.empty()) {
        cocos2d::CCImage image;
        std::string name;
        // Decoding proves that the body is a picture and gives its size; if it fails, nothing is
        // written to the folder.
        kept = image.initWithImageData(response->body.data(), static_cast<int>(response->body.size())) &&
               GetAppFolderServices().DupDataToDownloadDir(response->body, PictureExtension(piece.imageRef),
                                                           "imfile", &name);
        if (kept) {
            // From here on the piece names the stored resource instead of the web address, which
            // was still needed above for the extension.
            piece.imageRef = name;
            piece.width = image.getWidth();
            piece.height = image.getHeight();
        }
    }
    m_failed[index] = !kept;
    BuildResult();
}

// Runs after ParsePage's loop and after each picture reply. With three pictures of which one was
// refused, the calls see 2, 1 and 0 pending, and the last one builds. Failed pictures are left out
// and the rest keeps its page order.
void CFetchGumboThread::BuildResult() {
    m_pResult.reset();
    if (m_nPendingImages > 0)
        return;
    std::vector<CGumboContentInfo> kept;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (!m_failed[i])
            kept.push_back(m_pieces[i]);
    }
    m_pResult = std::make_unique<vqJson>();
    CGumboPageReader::BuildContent(m_reader.GetTitle(), kept, m_pResult.get());
    m_nStatus = kStatusOk;
    m_nState = kFinished;
}
