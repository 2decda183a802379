/*
 * Takes one document from a first load through registration and timed reloads to a page list or a
 * message. Start stores the callback and sends the load; OnPagesReply picks the next step from the
 * reply's state, and the scheduler leads a wait back to LoadPages. Finish gives the callback up as
 * it calls it, so one Start yields at most one answer.
 */
#include "features/ebook/preview/vqDocPreviewPages.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/ebook/book/vqEbookApi.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

namespace {

constexpr int kNotConverted = 0, kUnknown = 4, kNoSource = 9, kConverted = 200;

// The first element of "data" of a good reply, or null.
vqJson* StateOf(int status, vqHttpResponse* response) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    return data && !data->empty() ? data->front()->getObject() : nullptr;
}

}  // namespace

vqDocPreviewPages* vqDocPreviewPages::create() {
    auto* pages = new vqDocPreviewPages();
    pages->autorelease();
    return pages;
}

vqDocPreviewPages::~vqDocPreviewPages() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    vqApp::CancelRequestsOf(this);
}

void vqDocPreviewPages::Start(const std::string& resourceId, Done done) {
    m_strId = resourceId;
    m_done = std::move(done);
    m_bRegistered = false;
    m_nPolls = 0;
    LoadPages();
}

// The text is a bare array, so it is wrapped as member "d" of an object for getArray to reach it.
// From [{"file":"a.png","w":800,"h":600},{"w":5}] comes one page of 800 by 600, as entries without
// a file are skipped. An empty array still gives true.
bool vqDocPreviewPages::ReadPages(const std::string& info, std::vector<Page>* pages) {
    vqJson wrapped;
    if (!wrapped.parse(("{\"d\":" + info + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* list = wrapped.getArray("d");
    if (!list)
        return false;
    for (vqJsonNode* node : *list) {
        vqJson* page = node->getObject();
        const char* file = page ? page->getString("file", "") : "";
        if (!*file)
            continue;
        pages->push_back({file, page->getInt("w", 0), page->getInt("h", 0)});
        if (pages->size() == kMaxPages)
            break;
    }
    return true;
}

void vqDocPreviewPages::LoadPages(float) {
    CVQHttpClient* client = EbookApiClient();
    if (!client ||
        !client->Request(("/rest/resource/load.ashx?res_id=" + vq_url_encode_component(m_strId)).c_str(),
                         this, httpresponse_selector(vqDocPreviewPages::OnPagesReply), nullptr))
        Finish({}, "@docpreview_fail");
}

void vqDocPreviewPages::LoadLater() {
    // A repeat count of 0 makes this fire once after the delay; a further wait is scheduled only
    // by the next reply.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqDocPreviewPages::LoadPages), this, kPollSeconds, 0, kPollSeconds, false);
}

void vqDocPreviewPages::OnPagesReply(int status, vqHttpResponse* response, void*) {
    vqJson* state = StateOf(status, response);
    const int code = state ? state->getInt("res_state", 2) : kUnknown;
    // A failed reply or one without data counts as unknown too and leads to registration; the flag
    // allows only one per Start.
    if (code == kUnknown) {
        if (m_bRegistered) {
            Finish({}, "can not preview");
            return;
        }
        m_bRegistered = true;
        m_nPolls = 0;
        RegisterForConversion();
        return;
    }
    if (code == kNoSource) {
        Finish({}, "@docpreview_nosrcfile");
        return;
    }
    // Waiting applies only once this object has registered the document; before that the same
    // state fails below. Replies 1 to 3 schedule another load, the fourth raises m_nPolls to 4 and
    // gives up.
    if (code == kNotConverted && m_bRegistered) {
        if (++m_nPolls > kPollLimit)
            Finish({}, "@docpreview_fail");
        else
            LoadLater();
        return;
    }
    if (code != kConverted) {
        Finish({}, "@docpreview_fail");
        return;
    }
    std::vector<Page> pages;
    // A null state has already left through the unknown branch. A page count of 0 or an empty text
    // finishes with no pages and no message.
    const std::string info = state->getString("img_info", "");
    if (state->getInt("img_pg", 0) > 0 && !info.empty() && !ReadPages(info, &pages)) {
        Finish({}, "@docpreview_fail");
        return;
    }
    Finish(pages, std::string());
}

void vqDocPreviewPages::RegisterForConversion() {
    CVQHttpClient* client = EbookApiClient();
    if (!client ||
        !client->Request(("/rest/resource/register.ashx?res_id=" + vq_url_encode_component(m_strId)).c_str(),
                         this, httpresponse_selector(vqDocPreviewPages::OnRegisterReply), nullptr))
        Finish({}, "@docpreview_fail");
}

void vqDocPreviewPages::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, false))
        LoadLater();
    else
        Finish({}, "@docpreview_fail");
}

void vqDocPreviewPages::Finish(const std::vector<Page>& pages, const std::string& message) {
    // Cleared before the call, so that the callback may Start again without its new callback being
    // lost.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(pages, message);
}
