#pragma once

#include <string>

// The campaign service's newer calls all live under one root of the API server.
inline constexpr const char* kCampaignApiRoot = "/rest/activity/api/";

// The address of one of those calls ("template/info/paging", ...), a query appended by the caller.
inline std::string CampaignApiPath(const char* call) {
    return std::string(kCampaignApiRoot) + call;
}
