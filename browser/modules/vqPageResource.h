#pragma once

#include "runtime/CVQEvent.h"

#include <string>

class CDownloadTask;
class vqWebViewContext;

// A page's "res" for the sound and picture modules: an absolute local path, taken only where the local
// server serves files anyway, or a resource reference of the platform, whose cached copy is used or
// fetched first.
class vqPageResource {
public:
    static bool IsPath(const std::string& res) { return !res.empty() && res[0] == '/'; }
    // The file the text stands for; "" for a path the page may not name or a reference that names no file.
    static std::string LocalPath(vqWebViewContext* context, const std::string& res);
    // Fetches a reference into its cache; the task, retained into *task before it starts (it may report at
    // once), reports its states to the target's handler. False when it cannot start.
    static bool StartDownload(const std::string& res, cocos2d::CCObject* target, SEL_EventHandler handler,
                              CDownloadTask** task);
    // Lets a download go without reporting to anyone.
    static void DropDownload(CDownloadTask** task);
};
