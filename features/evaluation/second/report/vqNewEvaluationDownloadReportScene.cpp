/*
 * Drives one report run at a time. A tap raises run, and the report request carries that number as
 * its user data; a good reply stores the job id and schedules Poll, which asks about the job until
 * OnReportChecked gets an address and passes it to Download. SetProgress keeps the box, the
 * percentage and the button in step with the run. Class, term and school id go into the request,
 * so they must be set before the tap. Each reply handler compares its number with run before it
 * changes any state here.
 */
#include "features/evaluation/second/report/vqNewEvaluationDownloadReportScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

const ccColor3B kBusyText = {200, 200, 200};
const ccColor3B kNormalText = {255, 255, 255};

// The number itself travels in the pointer, so nothing is allocated or freed for a request.
// IsCurrent casts it back the same way.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// With position 0, rfind tests only the start of the text. The test is case-sensitive, so a scheme
// in capitals is refused.
bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// strchr also finds the terminating zero, so a zero byte is dropped too. The cast keeps bytes from
// 0x80 up, which are negative where char is signed; without it the letters of UTF-8 names would be
// lost.
std::string WithoutUnsafeCharacters(const std::string& name) {
    std::string kept;
    for (const char c : name)
        if (!std::strchr("\\/:*?\"<>|", c) && static_cast<unsigned char>(c) >= 0x20)
            kept += c;
    return kept;
}

}  // namespace

CCScene* vqNewEvaluationDownloadReportScene::scene(int school) {
    if (school <= 0)
        return nullptr;
    auto* screen = new vqNewEvaluationDownloadReportScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    // Set after init, so init cannot use the school id.
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

CCScene* vqNewEvaluationDownloadReportScene::ForTerm(int school, const vqClassMgrClassEntry& entry,
                                                     const vqEvaTermInfo& term) {
    CCScene* made = scene(school);
    // Relies on the scene holding the screen as its user object. If the cast fails, the scene is
    // still returned, but without class and term.
    if (auto* screen =
            made ? dynamic_cast<vqNewEvaluationDownloadReportScene*>(made->getUserObject()) : nullptr) {
        screen->SetClass(entry);
        screen->SetTerm(term);
    }
    return made;
}

// Copies what it needs, so the term object may go away afterwards. Both setters rebuild the whole
// title from the stored parts, so they can be called in either order.
void vqNewEvaluationDownloadReportScene::SetTerm(const vqEvaTermInfo& term) {
    termTitle = term.title;
    termBegin = term.begin;
    termEnd = term.end;
    SetText(Root(), "t1", classEntry.name + " " + termTitle);
}

void vqNewEvaluationDownloadReportScene::SetClass(const vqClassMgrClassEntry& entry) {
    classEntry = entry;
    SetText(Root(), "t1", classEntry.name + " " + termTitle);
}

bool vqNewEvaluationDownloadReportScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* top = root->FindByName("ding");
    button = FindChildAs<CLCButton>(root, "xiazhai");
    if (!top || !button)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    button->event.SetHandler(this, event_selector(vqNewEvaluationDownloadReportScene::OnDownload), nullptr);
    for (const char* name : {"t2", "t3", "hui", "jind"})
        Hide(root, name);
    return true;
}

void vqNewEvaluationDownloadReportScene::onExit() {
    // Replies after the screen left reach no run.
    ++run;
    StopPolling();
    if (boxShown)
        GetDialogServices().CloseMsgBoxOf(this);
    boxShown = false;
    CNewEvaluationBaseScene::onExit();
}

// "/r/7.zip?k=1" is cut at "?" and gives "7.zip". A path ending in "/" or an address with only a
// host leaves no name, so class "3A", term "Autumn" and 20240901 give "3A-Autumn20240901.zip". The
// filter runs last, so it also covers characters that come from the class or term title.
std::string vqNewEvaluationDownloadReportScene::FileNameFor(const std::string& address,
                                                            const std::string& className,
                                                            const std::string& termTitle, int today) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    const size_t scheme = path.find("://");
    // The host is no part of the path.
    if (scheme != std::string::npos) {
        const size_t pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    }
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash == std::string::npos || name.empty() || name == "." || name == "..")
        name = className + "-" + termTitle + std::to_string(today) + ".zip";
    return WithoutUnsafeCharacters(name);
}

// Only the flag and the text colour change. The button still takes taps while busy, and such a tap
// starts a new run.
void vqNewEvaluationDownloadReportScene::ShowBusy(bool shown) {
    busy = shown;
    button->SetTextColor(shown ? kBusyText : kNormalText);
}

bool vqNewEvaluationDownloadReportScene::OnDownload(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // A new tap starts a new report: the earlier run's replies are dropped.
    ++run;
    StopPolling();
    ShowBusy(true);
    RequestReport();
    return true;
}

void vqNewEvaluationDownloadReportScene::RequestReport() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string path =
        "/evaluation2/History/GetScoreStatic?termBegin=" + std::to_string(termBegin) +
        "&termEnd=" + std::to_string(termEnd) + "&cls_id=" + std::to_string(classEntry.classId) +
        "&sch_id=" + std::to_string(schoolId) + "&grade=" + std::to_string(classEntry.grade);
    if (!client ||
        !client->Request(path.c_str(), this,
                         httpresponse_selector(vqNewEvaluationDownloadReportScene::OnReportStarted),
                         AsData(run))) {
        ShowBusy(false);
        return;
    }
    ShowWaiting();
}

bool vqNewEvaluationDownloadReportScene::IsCurrent(void* userData) const {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData)) == run;
}

void vqNewEvaluationDownloadReportScene::OnReportStarted(int status, vqHttpResponse* response,
                                                         void* userData) {
    // A stale reply is checked with its failure message switched off, then dropped, so an
    // abandoned run does not disturb the user.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, IsCurrent(userData), 0);
    if (!IsCurrent(userData))
        return;
    if (!reply) {
        ShowBusy(false);
        return;
    }
    jobId = reply->getInt("data", 0);
    // The old address must go before SetProgress(0), which would otherwise jump to 100 percent.
    address.clear();
    progress = 0;
    failedChecks = 0;
    // The timer starts full, so the first check goes out on the first Poll call and not 3 seconds
    // later.
    timer = kCheckSeconds;
    if (jobId < 1) {
        ShowBusy(false);
        vqNewEvaluationHelper::ShowNoEvaluation(getParent());
        return;
    }
    SetProgress(0);
    polling = true;
    schedule(schedule_selector(vqNewEvaluationDownloadReportScene::Poll));
}

void vqNewEvaluationDownloadReportScene::Poll(float elapsed) {
    timer += elapsed;
    if (timer < kCheckSeconds)
        return;
    timer = 0;
    // At most one check is on its way; a check time that falls meanwhile is skipped.
    if (checkPending)
        return;
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string path = "/evaluation2/History/CheckClassStatic?id=" + std::to_string(jobId);
    // A request that could not be sent leaves the flag false, so the next check time tries again.
    checkPending =
        client && client->Request(path.c_str(), this,
                                  httpresponse_selector(vqNewEvaluationDownloadReportScene::OnReportChecked),
                                  AsData(run));
}

void vqNewEvaluationDownloadReportScene::OnReportChecked(int status, vqHttpResponse* response,
                                                         void* userData) {
    // The polling test covers EndRun after too many failures: it stops the checks without raising
    // run, so the number alone would still match.
    if (!IsCurrent(userData) || !polling)
        return;
    checkPending = false;
    // A run of failures shows its message once.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, failedChecks == 0, 0);
    if (!reply) {
        // Only failures in a row count, since a good reply resets the counter. At one check every
        // 3 seconds, 20 of them take about a minute or more.
        if (++failedChecks >= kMaxFailedChecks)
            EndRun();
        return;
    }
    failedChecks = 0;
    address = reply->getString("data", "");
    // An overlong address counts as none, so the checks go on as if the report were not ready.
    if (address.size() > kMaxAddressBytes)
        address.clear();
    if (address.empty()) {
        SetProgress(1);
        return;
    }
    // Stopped before the download starts, so Poll cannot ask about a finished job again.
    StopPolling();
    SetProgress(100);
    Download();
}

void vqNewEvaluationDownloadReportScene::Download() {
    // The address comes from the server: only a web address is fetched, and the file is never opened or run.
    if (!IsWebAddress(address)) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_evaluation_report_address_bad"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    const std::string name = FileNameFor(address, classEntry.name, termTitle, vq_date_number(nullptr));
    CDownloadDocs::Get()->DownloadOne({address, name, false}, true);
}

void vqNewEvaluationDownloadReportScene::SetProgress(int step) {
    // The step is not the percentage shown: without an address each call adds one. SetProgress(0)
    // therefore shows 1%, and after 93 empty replies the value stays at 94 until the address
    // arrives.
    progress = address.empty() ? std::min(progress + 1, kWaitingCap) : 100;
    if (step > 99) {
        SetText(Root(), "t3", "100%");
        ShowBusy(false);
        if (boxShown)
            GetDialogServices().CloseMsgBoxOf(this);
        boxShown = false;
        if (step == 100)
            StopPolling();
        return;
    }
    // The box is opened by the first call of a run and reused by later ones. If it could not be
    // shown, the next call tries again.
    if (!boxShown)
        boxShown = GetDialogServices().ShowProgressBoxFor(
            GetMsgString("@organization_generate_report"), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqNewEvaluationDownloadReportScene::OnProgressBox));
    GetDialogServices().SetMsgBoxProgress(this, progress);
    SetText(Root(), "t3", std::to_string(progress) + "%");
    if (CLCBase* percent = Root()->FindByName("t3"))
        percent->setVisible(true);
}

void vqNewEvaluationDownloadReportScene::OnProgressBox(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kCancel)
        return;
    // Cleared first, so EndRun does not try to close the box whose button was just pressed.
    // Raising run drops a reply still on its way.
    boxShown = false;
    ++run;
    EndRun();
}

void vqNewEvaluationDownloadReportScene::StopPolling() {
    polling = false;
    checkPending = false;
    unschedule(schedule_selector(vqNewEvaluationDownloadReportScene::Poll));
}

void vqNewEvaluationDownloadReportScene::EndRun() {
    StopPolling();
    if (boxShown)
        GetDialogServices().CloseMsgBoxOf(this);
    boxShown = false;
    ShowBusy(false);
}
