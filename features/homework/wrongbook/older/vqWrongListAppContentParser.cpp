/*
 * Resolves a reference to one question through the book's read request and reports it to the
 * target kept by RequestContent. The reported JSON goes into ParseContent, whose record then
 * serves GetTitle and GetImage until FreeContent gives it up. OpenContentScene works apart from
 * this path and needs only the reference.
 */
#include "features/homework/wrongbook/older/vqWrongListAppContentParser.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/CWrongList.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

using namespace cocos2d;

namespace {

// The question's own text: its note and pictures.
bool ReadContent(void* record, vqJson* content) {
    // The pointer must come from ParseContent, as the cast cannot check its type. A null record
    // reads as no content.
    return record && content->parse(static_cast<CWrongInfo*>(record)->content.c_str());
}

}  // namespace

bool vqWrongListAppContentParser::RequestContent(int, std::string reference, CCObject* target,
                                                 SEL_ContentParsed callback, void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    int questionId = 0;
    // Both checks stand before KeepTarget, so false means that no callback was stored and none
    // will come.
    if (!client || !ReadReferenceId(reference, &questionId))
        return false;
    KeepTarget(target, callback, userData);
    vqHttpParams form;
    // The first page, counted from 0 and one entry long, narrowed to the question by comm_id.
    form.addInt("page_index", 0);
    form.addInt("page_size", 1);
    form.addInt("comm_id", questionId);
    return client->PostForm(kReadPath, this, httpresponse_selector(vqWrongListAppContentParser::OnQuestion),
                            nullptr, true, &form);
}

void vqWrongListAppContentParser::OnQuestion(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Missing or empty "data" and a null first entry all end as a null question, with nothing
    // dereferenced on the way.
    std::vector<vqJsonNode*>* questions = reply ? reply->getArray("data") : nullptr;
    vqJson* question =
        questions && !questions->empty() && questions->front() ? questions->front()->getObject() : nullptr;
    // A reply that did not pass the check is a failure derived from the status, while a good reply
    // without a question means the question is gone. The order matters, because `question` is null
    // in both cases.
    if (!reply)
        NotifyResult(FailedResult(status), "", nullptr, GetUserData());
    else if (!question)
        NotifyResult(kResultGone, "", nullptr, GetUserData());
    else
        NotifyResult(kResultFound, "", question, GetUserData());
}

void* vqWrongListAppContentParser::ParseContent(int, void* data) {
    CWrongInfo* question = CWrongInfo::create();
    // A record that fails to parse needs no release here: create() leaves it to the autorelease
    // pool.
    if (!data || !question || !question->ParseJson(static_cast<vqJson*>(data), vqWrongViewer::Current()))
        return nullptr;
    // Keeps the record beyond the autorelease pool, since the caller holds it only as a void
    // pointer. FreeContent releases exactly this reference, so it has to be called once for each
    // record returned.
    question->retain();
    return question;
}

bool vqWrongListAppContentParser::FreeContent(void* record) {
    if (record)
        static_cast<CWrongInfo*>(record)->release();
    return true;
}

// Content that does not parse gives an empty title.
std::string vqWrongListAppContentParser::GetTitle(void* record) {
    vqJson content;
    return ReadContent(record, &content) ? content.getString("note", "") : "";
}

// The array sits in an object of the same name: {"imagelist":{"imagelist":[{"rsc":"a.png"}]}}
// gives "a.png". A missing level gives an empty text.
std::string vqWrongListAppContentParser::GetImage(void* record) {
    vqJson content;
    vqJson* pictures = ReadContent(record, &content) ? content.getObject("imagelist", false) : nullptr;
    std::vector<vqJsonNode*>* list = pictures ? pictures->getArray("imagelist") : nullptr;
    vqJson* first = FirstObject(list);
    return first ? first->getString("rsc", "") : "";
}

bool vqWrongListAppContentParser::OpenContentScene(const std::string& reference, int, int, int,
                                                   const std::string&) {
    int questionId = 0;
    if (!ReadReferenceId(reference, &questionId))
        return false;
    // The id reaches the book through a global parameter that exists only while create() runs. It
    // is removed before the scene is pushed, so that a book opened later in another way does not
    // start at this question.
    SetGlobalParam("wrong_id", GlobalParamInt(questionId));
    CWrongList* book = CWrongList::create();
    RemoveGlobalParam("wrong_id");
    if (book)
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(book));
    return true;
}
