#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqVideoDownload.h"

class CDownloadVideo;

// The application's video downloader as the layers below it see one: a CDownloadVideo whose events go to
// the caller's function, without a progress box of its own. UI thread.
class vqAppVideoDownload : public vqVideoDownload, public cocos2d::CCObject {
public:
    explicit vqAppVideoDownload(Events events);
    ~vqAppVideoDownload() override;

    void Start(const std::string& folder, const std::string& name, const std::string& url,
               float startPosition) override;
    std::string GetOutputPath() const override;

private:
    bool OnEvent(int id, void* value, void* sender, void* userData);

    CDownloadVideo* m_pDownload;  // one reference held
    Events m_events;
};
