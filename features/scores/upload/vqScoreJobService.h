#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

// The job service of the API server: registering a check or save job of an uploaded score sheet and asking
// for its progress. Form posts; each call is false, with nothing sent, when there is no API client.
class vqScoreJobService {
public:
    static constexpr const char* kRegisterPath = "/tracejob/handler/registerjob.ashx";
    static constexpr const char* kProgressPath = "/tracejob/handler/joberror.ashx";

    static bool RegisterJob(int kind, const std::string& args, cocos2d::CCObject* target,
                            SEL_HttpResponse callback, void* userData);
    static bool RequestProgress(int jobId, int lastRecordId, cocos2d::CCObject* target,
                                SEL_HttpResponse callback, void* userData);
};
