/*
 * Builds a GET on the API server's client, sets its trace flag and queues it for the target's
 * handler. The flag is set before Enqueue, so the request is already marked when the client takes
 * it over. The waiting box follows only after a successful Enqueue.
 */
#include "features/evaluation/first/common/vqEvaluationRequest.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpRequest.h"
#include "runtime/vqDialogServices.h"

bool EvaluationGet(cocos2d::CCObject* target, const std::string& path, SEL_HttpResponse handler, void* userData,
                   vqEvaluationTrace trace) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpRequest* request = client ? client->NewRequest(path.c_str()) : nullptr;
    if (!request)
        return false;
    // A request that carries a credential is kept out of every trace and log.
    request->hideData = trace == vqEvaluationTrace::Hidden;
    if (!client->Enqueue(request, target, handler, userData, CVQHttpClient::kQueueNormal, false))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}
