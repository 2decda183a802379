/*
 * Starts the upload-log manager on demand and hands it the watch records. Sign-in and Queue both
 * go through EnsureManager, which tries again on the next call after a failure. The user id is
 * kept here as well, so that a manager started later still learns who is signed in.
 */
#include "app/video/vqWatchProgress.h"

#include "app/video/CUploadLog.h"
#include "app/video/CUploadLogMng.h"
#include "base/vqJson.h"

#include <new>

namespace {

// The manager's thread ends within a poll; a longer wait means it hangs in a file.
constexpr int kStopWaitMs = 5000;

}  // namespace

vqWatchProgress::vqWatchProgress(std::function<std::string()> folder,
                                 std::function<CVQHttpClient*()> apiClient, std::function<int64_t()> clock)
    : m_folder(std::move(folder)), m_apiClient(std::move(apiClient)), m_clock(std::move(clock)) {}

vqWatchProgress::~vqWatchProgress() {
    if (!m_pManager)
        return;
    // The manager's thread is asked to stop before this object's reference is given up.
    m_pManager->StopAndWait(kStopWaitMs);
    m_pManager->release();
}

void vqWatchProgress::SetSignedInUser(int userId) {
    m_nUserId = userId;
    // Signing out does not start a manager, but one already running is told.
    if (userId > 0)
        EnsureManager();
    if (m_pManager)
        m_pManager->SetSignedInUser(userId);
}

bool vqWatchProgress::EnsureManager() {
    if (m_pManager)
        return true;
    const std::string folder = m_folder();
    if (folder.empty())
        return false;
    auto* manager = new (std::nothrow) CUploadLogMng(folder + "UploadLog.json", m_apiClient, m_clock);
    if (!manager)
        return false;
    if (!manager->Start(false)) {
        manager->release();
        return false;
    }
    // Stored only after a successful start, so m_pManager never points to a manager that failed to
    // start.
    m_pManager = manager;
    m_pManager->SetSignedInUser(m_nUserId);
    return true;
}

bool vqWatchProgress::Queue(CUploadLogBase* record) {
    if (!record)
        return false;
    if (!EnsureManager()) {
        // The caller's reference is used up on failure too, so the caller must not release the
        // record after a false.
        record->release();
        return false;
    }
    m_pManager->Queue(record);
    return true;
}

bool vqWatchProgress::ReportWatchVideo(const std::string& videoId, const std::string& progress,
                                       int viewIncrement, bool sendNow, int lastProgress, int userId) {
    if (videoId.empty())
        return false;
    vqJson fields;
    fields.setInt("UserID", userId != 0 ? userId : m_nUserId);
    fields.setStdString("VideoID", videoId);
    fields.setStdString("Progress", progress);
    fields.setInt("ViewIncrement", viewIncrement);
    fields.setInt("LastProgress", lastProgress);
    return Queue(CUploadLogBase::New(CUploadLogBase::kWatchVideo, &fields, sendNow));
}
