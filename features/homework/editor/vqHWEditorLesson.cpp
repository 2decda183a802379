/*
 * Runs the pick-and-show cycle for one video in a homework's question content. Add and
 * OnVideoEvent each build an edit request and hand it to Start, which keeps it in m_pRequest and
 * schedules Check. Check polls until the request is done, drops it through Stop and passes a
 * usable result to SetVideo. SetVideo makes the control once and reloads that same control
 * afterwards, so the list and the content editor keep a single entry for it. When a homework is
 * edited again, create fills the control straight from the stored JSON.
 */
#include "features/homework/editor/vqHWEditorLesson.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kLibraryFlag = CCommonEditParamInfo::kFlagLibrary;

CCScheduler* Scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

// The first video of a stored content, which the lesson shows.
vqJson* FirstVideo(vqJson* content) {
    // Null entries and entries that are not objects are skipped, and a null content or a missing
    // list gives null. The result points into the content's own JSON, so the caller must not
    // delete it.
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* item = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (item && item->getInt("type", 0) == CCommonEditParamInfo::kVideo)
            return item;
    }
    return nullptr;
}

}  // namespace

vqHWEditorLesson::vqHWEditorLesson(CLCListView* list, vqTopicObject* content, CLCButton* add)
    : m_pList(list), m_pContent(content), m_pAdd(add) {
    m_pContent->retain();
}

vqHWEditorLesson::~vqHWEditorLesson() {
    Stop();
    m_pContent->release();
}

vqHWEditorLesson* vqHWEditorLesson::create(CLCListView* list, vqTopicObject* content, CLCButton* add,
                                           bool reediting) {
    if (!list || !content || !add)
        return nullptr;
    auto* lesson = new vqHWEditorLesson(list, content, add);
    lesson->autorelease();
    vqJson* stored = reediting ? FirstVideo(content->GetContentJson(vqTopicObject::kQuestion)) : nullptr;
    if (stored) {
        // What the record brought is outside content: no local file of it is shown or uploaded.
        CLCContentOriginScope origin(content->OriginOf(vqTopicObject::kQuestion));
        // SetVideo takes a writable pointer, so it gets a clone and the content record's stored
        // JSON is not the object it works on.
        std::unique_ptr<vqJson> copy(stored->clone());
        if (copy && lesson->SetVideo(copy.get()))
            add->SetText(GetRscString("@hw_txt_changeweike", ""));
    }
    return lesson;
}

bool vqHWEditorLesson::Add() {
    CCommonEditParamInfo* request = CCommonEditParamInfo::create();
    request->flags = kLibraryFlag;
    return request->EditNew(CCommonEditParamInfo::kVideo, nullptr, false, true) && Start(request);
}

bool vqHWEditorLesson::Start(CCommonEditParamInfo* request) {
    if (!request->OpenEditor())
        return false;
    // Stop comes only after the editor has opened, so a request that fails to open leaves an
    // earlier one still polling. The new request is retained because Check needs it in later
    // frames.
    Stop();
    request->retain();
    m_pRequest = request;
    // An interval of 0 runs Check on every frame.
    Scheduler()->scheduleSelector(schedule_selector(vqHWEditorLesson::Check), this, 0, false);
    return true;
}

void vqHWEditorLesson::Stop() {
    Scheduler()->unscheduleSelector(schedule_selector(vqHWEditorLesson::Check), this);
    CC_SAFE_RELEASE_NULL(m_pRequest);
}

void vqHWEditorLesson::Check(float) {
    if (!m_pRequest || !m_pRequest->done) {
        if (!m_pRequest)
            Stop();
        return;
    }
    CCommonEditParamInfo* request = m_pRequest;
    // Stop releases m_pRequest, yet resultJson and target are read after it, so this extra
    // reference keeps the request alive until the end.
    request->retain();
    Stop();
    vqJson* result = request->resultJson;
    // An image list is dropped like a missing result, and the video shown so far stays.
    const bool imageList = result && result->getInt("type", 0) == CCommonEditParamInfo::kImageList;
    if (result && !imageList) {
        if (!request->target)
            result->setInt("showmode", 1);
        // The video the teacher chose now is the teacher's own: its local file is uploaded at publish.
        CLCContentOriginScope own(vqContentOrigin::Own);
        if (SetVideo(result))
            m_pAdd->SetText(GetRscString("@hw_txt_changeweike", ""));
    }
    request->release();
}

bool vqHWEditorLesson::SetVideo(vqJson* json) {
    const float width = m_pList->GetViewSize().width;
    if (!m_pVideo) {
        // A control that cannot be made leaves m_pVideo null with nothing added to the list, so
        // the next call tries again.
        m_pVideo = CLCBase::CreateFromJson(json, width);
        if (!m_pVideo)
            return false;
        m_pVideo->SetLayoutOrder(kVideoOrder, 0, 0);
        m_pVideo->event.SetHandler(this, event_selector(vqHWEditorLesson::OnVideoEvent), nullptr);
        m_pList->AddItem(m_pVideo, -1);
        if (CMultiContentEdit* editor = m_pContent->GetContentEditor(vqTopicObject::kQuestion, false))
            editor->items->addObject(m_pVideo);
    } else {
        m_pVideo->InitFromJson(json, width);
    }
    m_pVideo->BuildContent();
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    return true;
}

bool vqHWEditorLesson::OnVideoEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventItemTouch || !m_pVideo)
        return false;
    auto* json = new vqJson();
    if (!m_pVideo->SaveToJsonForUpload(json, nullptr)) {
        delete json;
        return true;
    }
    CCommonEditParamInfo* request = CCommonEditParamInfo::create();
    request->flags = kLibraryFlag;
    if (request->EditJson(json, m_pVideo, false, true))
        Start(request);
    return true;
}
