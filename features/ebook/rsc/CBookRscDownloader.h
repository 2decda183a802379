#pragma once

#include "engine/core/CCObject.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>
#include <vector>

class CBookInfo;
class CBookKPRscGroup;
class CDownloadFiles;

// Saves the files of a chapter's resources into the teacher's resource folder, under the book's and the
// chapter's folder, and then counts them: the platform's download counts, the computer's download history.
// Fires kFinished when a batch has been saved. Letting it go cancels its batch.
class CBookRscDownloader : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kFinished = 1 };
    static CBookRscDownloader* create(CBookInfo* book, uint64_t chapterId);
    ~CBookRscDownloader() override;

    // A file downloaded before opens from this computer; a test opens as a test.
    bool DownloadRsc(CBookRscBase* rsc, bool chooseFolder);
    bool DownloadGroup(const CBookKPRscGroup* group);
    // One file by its address, saved under the address's name in the chapter's folder.
    bool DownloadAddress(const std::string& url);
    bool IsRunning() const { return m_pBatch != nullptr; }
    const std::string& GetFolder() const { return m_strFolder; }
    // Opens a downloaded file with the desktop's program when it is a document, picture, sound or video;
    // any other file shows its folder instead, so that nothing downloaded is ever run.
    static bool OpenDownloadedFile(const std::string& path);

private:
    CBookRscDownloader() = default;
    bool StartDownload(const std::vector<vqRscDownloadItem>& items, bool chooseFolder);
    std::string ChooseFolder(bool ask) const;
    bool OnBatchEvent(int id, void* p1, void* p2, void* userData);
    void Cancel();
    void ForgetBatch();
    void FinishDownload();

    CBookInfo* m_pBook = nullptr;  // retained
    uint64_t m_nChapterId = 0;
    CDownloadFiles* m_pBatch = nullptr;  // retained
    std::vector<vqRscDownloadItem> m_tasks;
    std::string m_strFolder;
};
