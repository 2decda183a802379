#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CBookInfo;
class CBookPageInfo;
class CPageFixRscBase;
class CUploadFiles;

// The files one edit of a book needs on the server, uploaded under their waiting box before the book is
// saved with them. Until every file is stored the edit can be taken back, so that no saved book names a
// file the server lacks: an area added leaves its page, a changed one gets its earlier content again, a
// page its earlier picture, and a new page waiting for its picture never joins the book. UI thread.
class CBookEditUpload : public cocos2d::CCObject {
public:
    static constexpr int kUploadApp = 1171;
    // true once every file is stored; false after the edit was taken back (the user told).
    using Finished = std::function<void(bool stored)>;

    static CBookEditUpload* create();
    ~CBookEditUpload() override;

    // What the edit changes, each told before it changes.
    void KeepEarlier(CPageFixRscBase* target);
    void KeepAdded(CBookPageInfo* page, CPageFixRscBase* added);
    void KeepPageImage(CBookPageInfo* page);
    // A copy of a file in the download folder, by its name there.
    void AddFile(const std::string& name, int width, int height);
    size_t FileCount() const { return m_files.size(); }

    // Starts the uploads; without files finished(true) comes at once. A file that cannot go up takes the
    // edit back at once.
    void Start(Finished finished);
    // Stops the uploads and takes the edit back, telling nobody: the screen is going away.
    void Cancel();

private:
    struct File {
        std::string name;
        int width;
        int height;
    };
    struct Earlier {
        CPageFixRscBase* target;  // retained
        CPageFixRscBase* copy;    // retained
    };
    struct Added {
        CBookPageInfo* page;     // retained
        CPageFixRscBase* added;  // retained
    };
    struct PageImage {
        CBookPageInfo* page;  // retained
        std::string image;
        int width;
        int height;
    };

    CBookEditUpload() = default;
    void OnUploadBox(int code, void* userData);
    void TakeBack();
    void End(bool stored);
    void DropRecords();

    std::vector<File> m_files;
    std::vector<Earlier> m_earlier;
    std::vector<Added> m_added;
    std::vector<PageImage> m_images;
    CUploadFiles* m_pBatch = nullptr;  // retained
    Finished m_finished;
};
