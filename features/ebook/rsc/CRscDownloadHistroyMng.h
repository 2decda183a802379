#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One file this computer downloaded: its reference, the name it was saved under and when.
class CRscDownloadHistroy : public cocos2d::CCObject {
public:
    static CRscDownloadHistroy* create(const std::string& rsc, const std::string& pathname, int64_t time);
    // False unless both texts are there.
    bool ParseJson(vqJson& json);

    std::string rsc;
    std::string pathname;
    int64_t time = 0;  // seconds

private:
    CRscDownloadHistroy() = default;
};

// The computer's download history ("rschistroy.json" in the shared folder), sorted by reference; read on
// first use and written when something was added.
class CRscDownloadHistroyMng {
public:
    static constexpr size_t kCutAbove = 800;
    static constexpr size_t kKeptAfterCut = 500;
    static CRscDownloadHistroyMng& Get();

    ~CRscDownloadHistroyMng();
    const char* GetPath();
    bool Load();
    CRscDownloadHistroy* Find(const char* path);
    // Known references take the new name and time; new ones join the history.
    bool AddAll(const std::vector<CRscDownloadHistroy*>& entries);
    // Writes the file when something changed.
    bool Save();
    // Forgets what was read, so that the next use reads the file again (a new sign-in, a test).
    void Reset();
    size_t GetCount() const { return m_entries.size(); }

private:
    void Sort();
    void Clear();

    std::string m_strPath;
    bool m_bChanged = false;
    bool m_bLoaded = false;
    std::vector<CRscDownloadHistroy*> m_entries;  // retained
};
