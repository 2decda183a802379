/*
 * Joins the configured score service base and a path into one address.
 */
#include "features/evaluation/second/common/vqEvaScoreService.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"

std::string vqEvaScoreServiceAddress(const char* path) {
    vqJson* settings = vqApp::GetShareSettings();
    std::string base = settings ? settings->getChildString("setting", "ScoreServer", "") : "";
    // A base ending in "/v1//" and the path "/list" join as "/v1/list".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}
