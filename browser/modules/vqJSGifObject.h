#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CDownloadTask;
class vqJson;
namespace cocos2d {
class vqGIFMovie;
}

// One GIF picture a page opened with GifObject.open: fetched first when it is not cached, decoded, and on
// request its frame count, its size and single frames written as PNG files into the object's own folder
// under the per-login temporary folder. Every report goes to the callback of the open call. UI thread.
class vqJSGifObject : public cocos2d::CCObject {
public:
    vqJSGifObject();
    ~vqJSGifObject() override;

    // Always true: every failure reaches the page as the open error.
    bool Open(int64_t browserId, const std::string& resource, const std::string& callback);
    // Deletes the decoded picture and its frame folder; with report, the page hears "close" first.
    void Close(bool report);
    void ReportFrameCount();
    void ReportDimension();
    void WriteFrameImage(int index);

    // The page's name for the object: unique in the process, never reused; it also names the frame folder.
    const std::string& GetId() const { return m_strId; }
    int64_t GetBrowserId() const { return m_nBrowserId; }

    bool OnDownloadEvent(int state, void* progress, void* task, void* userData);

private:
    void LoadMovie();
    std::string FrameFolder() const;
    // The report gets "id" last and goes out while the web view and its bridge exist.
    void Report(vqJson* report);
    void ReportOpen(bool success);

    std::unique_ptr<cocos2d::vqGIFMovie> m_pMovie;
    std::string m_strCacheName;
    std::string m_strResource;
    std::string m_strCallback;
    int64_t m_nBrowserId = 0;
    CDownloadTask* m_pDownload = nullptr;  // retained
    std::string m_strId;
    std::string m_strTmpDir;  // the temporary folder the frames went to
};
