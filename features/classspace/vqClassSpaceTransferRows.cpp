/*
 * Turns the manager's transfer records into list rows and keeps the row controls in step with
 * them. Collect copies the records, works out mode and group, and sorts. The caller then gets a
 * control for a row from MakeControl and stores it in row.control, which ShowMode and ShowProgress
 * work on. Names carries the widget names, so the same code serves both screens.
 */
#include "features/classspace/vqClassSpaceTransferRows.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace vqClassSpaceControls;

namespace {

// A started state alone is not enough: with task number 0 nothing is running, so the row shows as
// paused and offers its start button. Finished wins whatever the task number is.
int ModeOf(int state, int taskNo) {
    if (state == kTransferFinished)
        return vqClassSpaceTransferRow::kFinished;
    return state >= kTransferStarted && taskNo != 0 ? vqClassSpaceTransferRow::kRunning
                                                    : vqClassSpaceTransferRow::kPaused;
}

}  // namespace

std::vector<vqClassSpaceTransferRow> vqClassSpaceTransferRows::Collect(const CClassSpaceManagement& manager,
                                                                       int tab, int* finished) {
    std::vector<vqClassSpaceTransferRow> rows;
    if (tab == kUploadTab) {
        for (const auto& record : manager.Uploads()) {
            vqClassSpaceTransferRow row;
            row.kind = vqClassSpaceTransferRow::kUpload;
            row.upload = *record;
            // The row is a copy that can outlive the manager's task, so it must not carry a
            // pointer to it.
            row.upload.task = nullptr;
            row.mode = ModeOf(record->state, record->taskNo);
            rows.push_back(row);
        }
    } else {
        for (const auto& record : manager.Downloads()) {
            // Files of a folder download are represented by the folder's row and would otherwise
            // appear twice.
            if (record->folderTaskId != -1)
                continue;
            vqClassSpaceTransferRow row;
            row.download = *record;
            row.download.task = nullptr;
            row.mode = ModeOf(record->state, record->taskNo);
            rows.push_back(row);
        }
        for (const auto& record : manager.Folders()) {
            vqClassSpaceTransferRow row;
            row.kind = vqClassSpaceTransferRow::kFolder;
            row.folder = *record;
            // The row stands for the folder as a whole; this empties the copy's list and leaves
            // the manager's record alone.
            row.folder.files.clear();
            // Folders are judged by state alone, without the task number that ModeOf asks for.
            row.mode = record->state == kTransferFinished  ? vqClassSpaceTransferRow::kFinished
                       : record->state >= kTransferStarted ? vqClassSpaceTransferRow::kRunning
                                                           : vqClassSpaceTransferRow::kPaused;
            rows.push_back(row);
        }
    }
    *finished = 0;
    // Group follows from mode, so paused and running rows share kUnfinished and are not separated
    // by the sort.
    for (vqClassSpaceTransferRow& row : rows) {
        row.group = row.mode == vqClassSpaceTransferRow::kFinished ? vqClassSpaceTransferRow::kDone
                                                                   : vqClassSpaceTransferRow::kUnfinished;
        *finished += row.group == vqClassSpaceTransferRow::kDone;
    }
    // Stable, so rows of one group keep the order in which they were collected, with single
    // downloads ahead of folders. Finished A, paused B, finished C becomes B, A, C, and finished
    // is 2. kHeader lies between the two group values, which leaves a place for a header row.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.group < b.group; });
    return rows;
}

std::string vqClassSpaceTransferRows::NameOf(const vqClassSpaceTransferRow& row) {
    switch (row.kind) {
        case vqClassSpaceTransferRow::kUpload:
            return row.upload.fileName;
        case vqClassSpaceTransferRow::kFolder:
            return row.folder.fileName;
        default:
            return row.download.fileName;
    }
}

// Does not set row.control or show the mode: the caller stores the result and then calls ShowMode.
// Null means the template could not be cloned.
CLCBase* vqClassSpaceTransferRows::MakeControl(const vqClassSpaceTransferRow& row, CLCBase* rowTemplate,
                                               const Names& names) {
    CLCBase* control = CLCBase::Clone(rowTemplate);
    if (!control)
        return nullptr;
    control->setVisible(true);
    const bool folder = row.kind == vqClassSpaceTransferRow::kFolder;
    if (auto* icon = FindChildAs<CLCImage>(control, names.icon))
        icon->SetImageFile(folder ? "images/folder.png" : GetFileIconPath(NameOf(row)));
    SetText(control, "Name", NameOf(row));
    const int64_t size = folder                                         ? row.folder.folderSize
                         : row.kind == vqClassSpaceTransferRow::kUpload ? row.upload.fileSize
                                                                        : row.download.fileSize;
    // The widget named "Source" displays the size.
    SetText(control, "Source", FormatFileSize(size));
    // Stays empty for downloads, folders and uploads whose zone is not found; setting it anyway
    // clears whatever text the template had.
    std::string zone;
    if (row.kind == vqClassSpaceTransferRow::kUpload)
        if (CGroupInfo* found = GetSessionDataServices().FindZone(row.upload.zoneId))
            zone = found->GetDisplayName();
    SetText(control, names.zone, zone);
    if (auto* bar = FindChildAs<CLCProgress>(control, names.bar))
        bar->SetPercent(0);
    return control;
}

void vqClassSpaceTransferRows::ShowMode(const vqClassSpaceTransferRow& row, const Names& names) {
    CLCBase* control = row.control;
    const char* start =
        row.kind == vqClassSpaceTransferRow::kUpload ? names.uploadStart : names.downloadStart;
    // Both start buttons are hidden first, so the last call decides even if the two names refer to
    // one widget. A finished row ends up with no start button, pause button or bar.
    Show(control, names.downloadStart, false);
    Show(control, names.uploadStart, false);
    Show(control, start, row.mode == vqClassSpaceTransferRow::kPaused);
    Show(control, names.pause, row.mode == vqClassSpaceTransferRow::kRunning);
    Show(control, names.bar, row.mode == vqClassSpaceTransferRow::kRunning);
}

// Makes the row running whatever it was before, but leaves its group alone, so a change between
// unfinished and finished needs a new Collect. A percent or size of 0 or less keeps what is
// already displayed.
void vqClassSpaceTransferRows::ShowProgress(vqClassSpaceTransferRow& row, const Names& names, int percent,
                                            int64_t size) {
    row.mode = vqClassSpaceTransferRow::kRunning;
    ShowMode(row, names);
    if (auto* bar = FindChildAs<CLCProgress>(row.control, names.bar); bar && percent > 0)
        bar->SetPercent(percent);
    if (size > 0)
        SetText(row.control, "Source", FormatFileSize(size));
}

// Builds the header even when finished is 0; whether one is wanted is for the caller to decide.
CLCBase* vqClassSpaceTransferRows::MakeHeader(CLCBase* headerTemplate, int tab, int finished) {
    CLCBase* header = CLCBase::Clone(headerTemplate);
    if (!header)
        return nullptr;
    header->setVisible(true);
    std::string text;
    FormatRscString(
        &text, tab == kUploadTab ? "@classspace_uploadfile_success_n" : "@classspace_downloadfile_success_n",
        finished);
    SetText(header, "Label_32", text);
    return header;
}
