#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class vqHttpResponse;

// The platform-wide download and favourite counts of one resource file.
class CRscCountInfo : public cocos2d::CCObject {
public:
    static CRscCountInfo* create();
    bool Init(const char* path);
    // One more download (never below 0).
    void AddDownload();
    // Changes the counts and the update time only when they differ.
    void SetCounts(int downloads, int favourites);
    void AddFavourite(int change);

    std::string path;
    int downloads = 0;
    int favourites = 0;
    int64_t updateTime = 0;  // milliseconds; views redraw a cell drawn before it

private:
    CRscCountInfo() = default;
};

// The counters of every resource file the views asked about in this run; new paths are fetched together,
// one request for all asked within a tenth of a second.
class CRscCountMsg : public cocos2d::CCObject {
public:
    static constexpr float kBatchDelay = 0.1f;
    static CRscCountMsg* Get();

    // Null for a null or empty path; a new path's counter starts at zero until the server answers.
    CRscCountInfo* GetCounter(const char* path);
    // The known counter of the path, asking nothing.
    CRscCountInfo* FindCounter(const char* path) const;

private:
    CRscCountMsg() = default;
    void SendPending(float);
    void OnStats(int status, vqHttpResponse* response, void* userData);

    std::vector<CRscCountInfo*> m_all;  // retained
    std::unordered_map<std::string, CRscCountInfo*> m_byPath;
    std::vector<std::string> m_pending;
};
