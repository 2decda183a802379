#pragma once

#include "features/classspace/CClassSpaceTransferRecords.h"

#include <string>
#include <vector>

class CClassSpaceManagement;
class CLCBase;

// One row of the transfer list or the transfer delete screen. It keeps a copy of the record it shows:
// whatever it asks of the manager goes through the manager's identity rules, so a record the manager
// freed meanwhile is simply not found.
struct vqClassSpaceTransferRow {
    enum Kind { kDownload = 0, kUpload = 1, kFolder = 2 };
    enum Mode { kPaused = 0, kRunning = 1, kFinished = 2 };
    enum Group { kUnfinished = 0, kHeader = 1, kDone = 2 };
    int kind = kDownload;
    CClassSpaceDownloadInfo download;
    CClassSpaceUploadInfo upload;
    CClassSpaceFolderDownloadInfo folder;
    int mode = kPaused;
    int group = kUnfinished;
    bool ticked = false;
    CLCBase* control = nullptr;  // owned by the list
};

// Builds the rows of one tab from the manager's records and shows their states on the row controls.
class vqClassSpaceTransferRows {
public:
    // The names of a row template's widgets, which differ between the two screens.
    struct Names {
        const char* icon;
        const char* zone;
        const char* downloadStart;
        const char* uploadStart;
        const char* pause;
        const char* bar;
    };
    enum Tab { kDownloadTab = 0, kUploadTab = 1 };

    // Rows in their order (unfinished, then finished), without controls. finished counts the finished.
    static std::vector<vqClassSpaceTransferRow> Collect(const CClassSpaceManagement& manager, int tab,
                                                        int* finished);
    // A row control cloned from the template (made visible) showing the row.
    static CLCBase* MakeControl(const vqClassSpaceTransferRow& row, CLCBase* rowTemplate, const Names& names);
    static void ShowMode(const vqClassSpaceTransferRow& row, const Names& names);
    static void ShowProgress(vqClassSpaceTransferRow& row, const Names& names, int percent, int64_t size);
    // The header between unfinished and finished rows.
    static CLCBase* MakeHeader(CLCBase* headerTemplate, int tab, int finished);
    static std::string NameOf(const vqClassSpaceTransferRow& row);
};
