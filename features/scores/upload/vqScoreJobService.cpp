/*
 * Posts the two job requests as forms through the shared API client and returns what PostForm
 * reports; the answer itself reaches the caller's callback. No state is kept between calls.
 */
#include "features/scores/upload/vqScoreJobService.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"

bool vqScoreJobService::RegisterJob(int kind, const std::string& args, cocos2d::CCObject* target,
                                    SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqHttpParams params;
    // "job" carries the kind of job here, but the id of a registered job in RequestProgress.
    params.addInt("job", kind);
    params.add("args", args.c_str());
    return client->PostForm(kRegisterPath, target, callback, userData, true, &params);
}

bool vqScoreJobService::RequestProgress(int jobId, int lastRecordId, cocos2d::CCObject* target,
                                        SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqHttpParams params;
    params.addInt("job", jobId);
    // Passes on the caller's last record id.
    params.addInt("rcdid", lastRecordId);
    return client->PostForm(kProgressPath, target, callback, userData, true, &params);
}
