/*
 * Posts a school's evaluation flags and months and reports the outcome to the caller. SetConfigs
 * builds one JSON body, with an "action" object for the flags and a "date" entry per month and
 * role, and sends it with a request object that retains the target. When the reply comes, that
 * object hides the waiting box, shows the server's message on a refusal, runs the callback and
 * releases itself.
 */
#include "features/evaluation/second/data/vqEvalutionConfigMgrData.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <utility>

namespace {

constexpr int kParentRole = 2;
constexpr int kTeacherRole = 3;

// One settings post: keeps the caller alive until its answer.
class vqEvaConfigsRequest : public cocos2d::CCObject {
public:
    vqEvaConfigsRequest(cocos2d::CCObject* target, std::function<void(int)> done)
        : target(target), done(std::move(done)) {
        CC_SAFE_RETAIN(target);
    }
    ~vqEvaConfigsRequest() override { CC_SAFE_RELEASE(target); }

    void OnReply(int status, vqHttpResponse* response, void*) {
        vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
        // Without a readable reply the result is -1: done gets 400 but no message box appears, as
        // there is no server text to show.
        const int result = reply ? NormalizeReplyResult(reply) : -1;
        GetDialogServices().HideWaitingBox();
        if (reply && result != 0) {
            GetDialogServices().CloseCurrentPopup();
            GetDialogServices().ShowMessageBox(GetMsgString(reply->getString("msg", "")),
                                               {{"@btntxt_ok", vqAnswers::kOk}});
        }
        if (done)
            done(result == 0 ? 200 : 400);
        // Held by the request's own record until here.
        release();
    }

private:
    cocos2d::CCObject* target;
    std::function<void(int)> done;
};

void AppendMonths(vqJson* body, const std::vector<int>& months, int role, int year) {
    for (int month : months) {
        auto* date = new vqJson();
        // Month 9 in 2024 becomes 2024 * 100 + 9 = 202409.
        date->setInt("appraise_date", year * 100 + month);
        date->setInt("role", role);
        body->appendObjectToArray("date", date, true);
    }
}

}  // namespace

bool vqEvalutionConfigMgrData::SetConfigs(const std::vector<int>& parents, const std::vector<int>& teachers,
                                          bool canStu, bool canPar, bool canTec, cocos2d::CCObject* target,
                                          std::function<void(int)> done) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqJson body;
    vqJson* action = body.getObject("action", true);
    action->setBool("can_stu_invalid", canStu);
    action->setBool("can_par_invalid", canPar);
    action->setBool("can_tec_invalid", canTec);
    action->setInt("school_id", schoolId);
    // Every month carries this year, also month 1 in December.
    const int year = vq_date_number(nullptr) / 10000;
    AppendMonths(&body, parents, kParentRole, year);
    AppendMonths(&body, teachers, kTeacherRole, year);
    // The creation reference stays with the request until OnReply releases it; if the post is not
    // sent, no reply will do so and the failure branch must.
    auto* request = new vqEvaConfigsRequest(target, std::move(done));
    if (!client->RequestJsonBody("/evaluation2/Config/SetConfigs", request,
                                 httpresponse_selector(vqEvaConfigsRequest::OnReply), nullptr, true, &body)) {
        request->release();
        return false;
    }
    // Shown only once the post is out, since OnReply is what hides it.
    vqNewEvaluationRows::ShowWaiting();
    return true;
}
