#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CUploadTask;
class vqAppJsCallObject;
class vqJson;

// A page's upload: its files, uploaded one after another, with the overall progress by bytes and, at the
// end, each file's resource name, local path and server address. Holds the worker until it ends. UI thread.
class vqAppJsUploadFilesInfo {
public:
    enum Kind : int { kImage = 0, kVideo = 2, kOther = 100 };

    vqAppJsUploadFilesInfo(vqAppJsCallObject* worker, int sequence, std::string callback);
    ~vqAppJsUploadFilesInfo();
    vqAppJsUploadFilesInfo(const vqAppJsUploadFilesInfo&) = delete;
    vqAppJsUploadFilesInfo& operator=(const vqAppJsUploadFilesInfo&) = delete;

    // The page's array of {"type","res","appid","appsubid"}; params that are no array give no items. False
    // at an element that is no object or names a file the page may not upload (the items before stay).
    bool AddItems(vqJson* params);
    // 1 an item started, 0 none left, -1 failure.
    int StartNext();
    // The overall percent while the current item is at itemPercent; 0 while the job's files are all empty.
    int GetPercent(int itemPercent) const;
    // Appends "urls" to the final answer and registers the uploaded videos.
    void AddUrls(vqJson* answer);

    int GetSequence() const { return m_nSequence; }
    const std::string& GetCallback() const { return m_strCallback; }
    bool IsStarting() const { return m_bStarting; }
    size_t GetItemCount() const { return m_items.size(); }

private:
    struct Item {
        int kind = kOther;
        std::string localPath;
        std::string resource;
        int appId = 0;
        int appSubId = 0;
        // Videos: the picture size and duration the file tells.
        int width = 0, height = 0;
        float duration = 0;
        int64_t size = 0;
        CUploadTask* task = nullptr;  // one reference held
    };

    vqAppJsCallObject* m_pWorker;  // retained
    int m_nSequence;
    std::string m_strCallback;
    int m_nIndex = -1;
    int64_t m_nTotal = 0;
    bool m_bStarting = false;
    std::vector<std::unique_ptr<Item>> m_items;
};
