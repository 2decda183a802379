/*
 * Runs up to two requests in a row for one item and hands the filled item to a callback. Start
 * skips the answers request when the record's itemShows already holds the item, and
 * LoadPupilsOrFinish asks for the class's pupils only when their list is empty. A load ends in
 * Finish, which clears the state so that Start accepts the next one. The shown pointer doubles as
 * the busy flag.
 */
#include "features/homework_v1/teacher/HWItemResultsLoader.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <new>

HWItemResultsLoader* HWItemResultsLoader::create() {
    auto* loader = new (std::nothrow) HWItemResultsLoader();
    if (loader != nullptr)
        loader->autorelease();
    return loader;
}

// Requests are cancelled first so that no reply reaches a destroyed loader. The two pointers are
// non-null here only when a load was still running.
HWItemResultsLoader::~HWItemResultsLoader() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(shown);
    CC_SAFE_RELEASE(record);
}

// The waiting box goes up before the request and comes down again if it can't be sent. After a
// successful send, the reply handlers take it down.
bool HWItemResultsLoader::Get(const std::string& url, void (HWItemResultsLoader::*callback)(int, vqHttpResponse*, void*)) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    if (!client->Request(url.c_str(), this, static_cast<SEL_HttpResponse>(callback), nullptr)) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    return true;
}

// With everything already loaded, whenDone runs before Start returns. After a failure it is
// dropped without being called.
bool HWItemResultsLoader::Start(CHWInfo* homework, CHWItemShowInfo* item, int classId, Done whenDone) {
    if (IsBusy() || homework == nullptr || item == nullptr)
        return false;
    record = homework;
    record->retain();
    shown = item;
    shown->retain();
    done = std::move(whenDone);
    if (record->itemShows->containsObject(shown))
        return LoadPupilsOrFinish();
    const std::string url = "/hw2/list_view_hw_item_stu.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                            "&class_id=" + std::to_string(classId != 0 ? classId : -1) +
                            "&item_id=" + std::to_string(shown->item->item_id);
    if (!Get(url, &HWItemResultsLoader::OnAnswersReply)) {
        // Releases the record and the item again; otherwise IsBusy would stay true and block later
        // loads.
        Finish(false);
        return false;
    }
    return true;
}

void HWItemResultsLoader::OnAnswersReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr) {
        Finish(false);
        return;
    }
    GetDialogServices().HideWaitingBox();
    HWReplyRows::ReadAnswers(reply, shown->answers);
    if (!record->itemShows->containsObject(shown))
        record->itemShows->addObject(shown);
    LoadPupilsOrFinish();
}

// Nothing is fetched when the item has no class row or its pupils are already there. True means
// finished or on its way, not necessarily loaded.
bool HWItemResultsLoader::LoadPupilsOrFinish() {
    if (shown->classStat == nullptr || shown->classStat->pupils->count() > 0) {
        Finish(true);
        return true;
    }
    const int classId = shown->classStat->class_id;
    const std::string url = "/hw2/list_view_hw_stu_stat.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                            "&class_id=" + std::to_string(classId != 0 ? classId : -1);
    if (!Get(url, &HWItemResultsLoader::OnPupilsReply)) {
        Finish(false);
        return false;
    }
    return true;
}

void HWItemResultsLoader::OnPupilsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr) {
        Finish(false);
        return;
    }
    GetDialogServices().HideWaitingBox();
    HWReplyRows::AddPupils(shown->classStat, reply);
    Finish(true);
}

// The members are moved to locals and cleared first, so the callback may start another load on
// this loader. The item and the record stay retained until the callback has returned, and no
// member is touched after it.
void HWItemResultsLoader::Finish(bool ok) {
    CHWItemShowInfo* finished = shown;
    CHWInfo* homework = record;
    Done whenDone = std::move(done);
    shown = nullptr;
    record = nullptr;
    done = nullptr;
    if (ok && whenDone)
        whenDone(finished);
    CC_SAFE_RELEASE(finished);
    CC_SAFE_RELEASE(homework);
}
