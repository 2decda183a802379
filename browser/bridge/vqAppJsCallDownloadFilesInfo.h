#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>
#include <vector>

class CDownloadTask;
class vqAppJsCallObject;
class vqJson;

// A page's list of files to download, one after another, with the overall progress; the final answer
// lists each file's reference, local path and address. Holds itself and the worker until its final
// answer. A task that ends while it is being started is answered on the next frame. UI thread.
class vqAppJsCallDownloadFilesInfo : public vqAppJSDelayCallObject {
public:
    // Made with one reference, which the object gives up after its final answer.
    vqAppJsCallDownloadFilesInfo(vqAppJsCallObject* worker, std::string callback);
    ~vqAppJsCallDownloadFilesInfo() override;

    void AddItem(const std::string& url);
    // 1 an item started, 0 all done, -1 failure.
    int StartNext();
    // Answers the last task event.
    bool Run() override;

private:
    struct Item {
        std::string url;
        CDownloadTask* task = nullptr;  // one reference held
    };
    bool OnTaskEvent(int type, void* value, void* task, void* userData);
    void Finish(vqJson* answer);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strCallback;
    int m_nIndex = -1;
    bool m_bStarting = false;
    bool m_bFinished = false;
    std::vector<Item> m_items;
    int m_nType = 0;
    int m_nValue = 0;
};
