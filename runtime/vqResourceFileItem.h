#pragma once

#include "runtime/CDownloadResourceFileInfo.h"
#include "runtime/vqPartialFile.h"
#include "runtime/vqResourcePlaceServices.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CBackgroundTask;
class vqDownloadCache;
class vqHttpConnect;

// One distinct file the download cache fetches, with every task that waits for it. The transfer is a HEAD
// that learns the server's lengths, Last-Modified and e-tag, then a GET that resumes the partial file.
class vqResourceFileItem {
public:
    // Result codes of a transfer.
    enum Result { kOk = 0, kFailed = 400, kArchived = 403, kExiting = 474 };

    struct Waiter {
        CBackgroundTask* task;  // retained
        CDownloadResourceFileInfo* info;
        int jobId;
    };

    // The first task's request decides the URL, the size level and the key.
    vqResourceFileItem(int id, const CDownloadResourceFileInfo& first);

    // The text that identifies the file: the URL, led by the reduced size when one is asked for.
    static std::string KeyOf(const CDownloadResourceFileInfo& info);
    const std::string& Key() const { return m_strKey; }
    // The resource reference of the first task queued for the file; "" while unset, never null.
    const char* GetReference() const { return m_first.url.c_str(); }
    unsigned KeyHash() const { return m_nKeyHash; }
    int Id() const { return m_nId; }

    // Worker thread: one whole transfer into the partial file.
    int Download(vqHttpConnect& connection, vqDownloadCache& cache);
    // Worker thread, after a successful transfer: where the waiter wants the file, and landing it there.
    std::string TargetOf(const CDownloadResourceFileInfo& info);
    // With move, the partial file itself becomes the target where it can.
    bool SaveTo(const std::string& target, bool move);
    void ClosePartial() { m_partial.Close(); }
    void RemovePartial() { m_partial.Remove(); }
    bool IsComplete() const;
    const vqPartialHeader& Header() { return m_partial.Header(); }

    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& LogText() const { return m_log; }

    // Guarded by the cache's lock.
    std::vector<Waiter> waiters;
    // Set under the cache's lock once the transfer is over and the file is being landed: the waiters
    // are fixed, and a task that asks for the file now gets an item of its own.
    bool landing = false;
    // The shared partial file of the key belongs to an item still landing: this one writes its own,
    // which nothing resumes (set before the item is queued).
    bool ownPartial = false;
    // Raised by a task joining the item while its worker reads it.
    std::atomic<bool> logging{false};

private:
    int Head(vqHttpConnect& connection, int* level, bool* retried);
    int Get(vqHttpConnect& connection, vqDownloadCache& cache);
    bool OpenPartial(const vqPartialHeader& header);
    bool WriteDefaultLogo();
    static bool OnGetHeaders(const char* text, int length, void* user);
    static bool OnGetBody(const char* data, int length, void* user);
    bool TakeGetHeaders(const char* text, int length);
    bool TakeBlock(const char* data, int length);

    int m_nId;
    CDownloadResourceFileInfo m_first;
    std::string m_strKey;
    std::string m_strKeyMd5;
    unsigned m_nKeyHash;
    vqDownloadPlace m_place;
    vqPartialFile m_partial;
    std::string m_log;

    // Per GET.
    vqDownloadCache* m_pCache = nullptr;
    vqHttpConnect* m_pConnection = nullptr;
    bool m_bWriting = false;
    int64_t m_nLastReportMs = 0;
};
