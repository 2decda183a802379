/*
 * Shows one pupil's answers, straight from the record when it has them and otherwise after a
 * request. Open stores the pupil as the record's selection, and asked holds his id while the
 * request runs. The reply handler puts the answers on the record and then opens the view through
 * ShowPupilAnswers. The record is retained for the loader's whole life.
 */
#include "features/homework_v1/teacher/HWPupilAnswersLoader.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

#include <new>

// The record must not be null; create checks that before it calls this.
HWPupilAnswersLoader::HWPupilAnswersLoader(CHWInfo* shown) : record(shown) {
    record->retain();
}

// Cancelling comes before the release because the reply handler uses the record.
HWPupilAnswersLoader::~HWPupilAnswersLoader() {
    vqApp::CancelRequestsOf(this);
    record->release();
}

HWPupilAnswersLoader* HWPupilAnswersLoader::create(CHWInfo* record) {
    if (record == nullptr)
        return nullptr;
    auto* loader = new (std::nothrow) HWPupilAnswersLoader(record);
    if (loader != nullptr)
        loader->autorelease();
    return loader;
}

bool HWPupilAnswersLoader::HasAnswersOf(int pupil) const {
    for (cocos2d::CCObject* object : *record->userAnswers)
        if (static_cast<CUserAnswer*>(object)->user_id == pupil)
            return true;
    return false;
}

bool HWPupilAnswersLoader::Open(int pupil) {
    if (pupil <= 0 || IsBusy())
        return false;
    // Set before either path, since ShowPupilAnswers takes the pupil from the record and not from
    // a parameter. The selection stays changed even if the request then fails.
    record->selectedPupil = pupil;
    if (HasAnswersOf(pupil))
        return ShowPupilAnswers();
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    const int classId = record->selectedClass != 0 ? record->selectedClass : -1;
    const std::string url = "/hw2/list_view_hw_stu_item.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                            "&class_id=" + std::to_string(classId) + "&user_id=" + std::to_string(pupil);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    // The pupil's id itself travels as the user data, packed into the pointer value, so the reply
    // knows whose answers it brings.
    if (!client->Request(url.c_str(), this, httpresponse_selector(HWPupilAnswersLoader::OnPupilAnswersReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(pupil)))) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    // Set only once the request is accepted, so a refused one doesn't leave the loader busy.
    asked = pupil;
    return true;
}

void HWPupilAnswersLoader::OnPupilAnswersReply(int status, vqHttpResponse* response, void* userData) {
    const int pupil = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    const bool latest = pupil == asked;
    // Cleared before the reply is checked, so a failed request lets the next Open through.
    if (latest)
        asked = 0;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    cocos2d::CCArray* answers = cocos2d::CCArray::create();
    if (std::vector<vqJsonNode*>* elements = reply->getArray("item_array"))
        for (vqJsonNode* element : *elements) {
            if (element == nullptr || element->kind != vqJsonNode::kObject)
                continue;
            CHWItemAnswer* answer = CHWItemAnswer::create();
            if (answer->ParseJson(element->getObject()))
                answers->addObject(answer);
        }
    // Stored whichever pupil is selected by now. A reply without "item_array" hands over an empty
    // array, and entries that are no objects or don't parse are left out.
    record->SetUserAnswers(pupil, answers);
    if (latest && record->selectedPupil == pupil)
        ShowPupilAnswers();
}

bool HWPupilAnswersLoader::ShowPupilAnswers() {
    if (!record->AttachUserAnswers(record->selectedPupil))
        return false;
    // The parameter exists only during the push, so the new view has to pick the record up before
    // Push returns.
    SetGlobalParam("HomeWorkInfo", record);
    const bool pushed = HWV1Screens::Push(HWV1Screens::Get().pupilAnswers);
    RemoveGlobalParam("HomeWorkInfo");
    return pushed;
}
