#include "browser/bridge/vqAppJsCallDownloadVideoInfo.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqVideoDownload.h"
#include "runtime/vqVideoToolServices.h"

#include <memory>

namespace {

// The folder the platform's pictures and videos stand for.
constexpr const char* kAlbumFolder = "/system/image";

vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("code", code);
    result->setString("msg", message);
    return result;
}

}  // namespace

vqAppJsCallDownloadVideoInfo::vqAppJsCallDownloadVideoInfo(vqAppJsCallObject* worker, std::string callback)
    : m_pWorker(worker), m_strCallback(std::move(callback)) {
    m_pWorker->retain();
}

vqAppJsCallDownloadVideoInfo::~vqAppJsCallDownloadVideoInfo() {
    m_pDownload.reset();
    m_pWorker->release();
}

bool vqAppJsCallDownloadVideoInfo::Configure(vqJson* params) {
    m_strUrl = params ? params->getString("url", "") : "";
    m_strLocalFile = params ? params->getString("localfile", "") : "";
    vqJson* options = params ? params->getObject("param", false) : nullptr;
    if (options) {
        m_strWorkFolder = options->getString("workpath", "");
        m_strResName = options->getString("resname", "");
        m_fStartPosition = options->getFloat("startpos", 0);
    }
    if (!m_strLocalFile.empty() && !m_pWorker->MayWritePath(m_strLocalFile))
        return false;
    if (m_strWorkFolder.empty()) {
        const size_t slash = m_strLocalFile.rfind('/');
        if (slash != std::string::npos && slash > 0)
            m_strWorkFolder = m_strLocalFile.substr(0, slash);
    } else if (m_strLocalFile.empty() && m_strWorkFolder == kAlbumFolder) {
        m_bSaveToAlbum = true;
        m_strWorkFolder = GetAppFolderServices().GetUserTmpDir() + "doc";
        vq_make_dirs(m_strWorkFolder.c_str());
        return !GetAppFolderServices().GetUserTmpDir().empty();
    } else if (!m_pWorker->MayWritePath(m_strWorkFolder + "/")) {
        return false;
    }
    return true;
}

bool vqAppJsCallDownloadVideoInfo::Run() {
    if (m_bStarted || m_bFinished)
        return false;
    m_bStarted = true;
    m_pDownload = GetVideoToolServices().CreateVideoDownload(
        [this](int event, int value) { OnVideoEvent(event, value); });
    if (!m_pDownload) {
        std::unique_ptr<vqJson> failure(answer(-1, "start error!"));
        Finish(failure.get());
        return false;
    }
    m_pDownload->Start(m_strWorkFolder, m_strResName, m_strUrl, m_fStartPosition);
    return true;
}

void vqAppJsCallDownloadVideoInfo::OnVideoEvent(int event, int value) {
    if (m_bFinished)
        return;
    if (event == vqVideoDownload::kProgress) {
        std::unique_ptr<vqJson> progress(answer(1, "success"));
        progress->setInt("percent", value);
        m_pWorker->ReturnResult(m_strCallback, progress.get());
        return;
    }
    if (event != vqVideoDownload::kComplete) {
        std::unique_ptr<vqJson> failure(answer(-1, "download failed!"));
        Finish(failure.get());
        return;
    }
    const std::string output = m_pDownload->GetOutputPath();
    std::unique_ptr<vqJson> done(answer(2, "success"));
    if (m_bSaveToAlbum) {
        GetPlatformInterface().SaveVideoToAlbum(output);
    } else if (!m_strLocalFile.empty()) {
        if (!MoveToLocalFile(output))
            done.reset(answer(-1, "download failed!"));
        else
            done->setStdString("filepath", m_strLocalFile);
    } else {
        done->setStdString("filepath", output);
    }
    Finish(done.get());
}

// Renames the complete file over the page's file; across file systems a copy beside it is renamed over
// it. The page's file stays as it was when that fails, and the partial copy goes.
bool vqAppJsCallDownloadVideoInfo::MoveToLocalFile(const std::string& output) {
    if (output.empty() || !vq_file_exists(output.c_str()))
        return false;
    if (output == m_strLocalFile || vq_rename(output.c_str(), m_strLocalFile.c_str()))
        return true;
    const std::string partial = m_strLocalFile + ".part";
    if (vq_copy_file(output.c_str(), partial.c_str()) && vq_rename(partial.c_str(), m_strLocalFile.c_str())) {
        vq_remove(output.c_str());
        return true;
    }
    vq_remove(partial.c_str());
    return false;
}

void vqAppJsCallDownloadVideoInfo::Finish(vqJson* result) {
    m_bFinished = true;
    m_pWorker->ReturnResult(m_strCallback, result);
    release();
}
