#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <memory>
#include <string>

class vqAppJsCallObject;
class vqJson;
class vqVideoDownload;

// A page's download of a server video as one MP4 file, started on the next frame. The file the page
// names is replaced only once the download is complete, and kept when the move fails. Holds itself and
// the worker until its last answer. UI thread.
class vqAppJsCallDownloadVideoInfo : public vqAppJSDelayCallObject {
public:
    // Made with one reference, which the object gives up after its last answer.
    vqAppJsCallDownloadVideoInfo(vqAppJsCallObject* worker, std::string callback);
    ~vqAppJsCallDownloadVideoInfo() override;

    // {"url","localfile","param":{"workpath","resname","startpos"}}; false when the page names a file or
    // folder it may not write.
    bool Configure(vqJson* params);
    bool Run() override;

private:
    void OnVideoEvent(int event, int value);
    bool MoveToLocalFile(const std::string& output);
    void Finish(vqJson* answer);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strCallback;
    bool m_bStarted = false;
    bool m_bFinished = false;
    std::unique_ptr<vqVideoDownload> m_pDownload;
    std::string m_strUrl;
    std::string m_strLocalFile;
    std::string m_strWorkFolder;
    std::string m_strResName;
    float m_fStartPosition = 0;
    bool m_bSaveToAlbum = false;
};
