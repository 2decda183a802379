#pragma once

#include "features/classspace/CClassSpaceTransferRecords.h"

// What the transfer manager tells the view that is current: the file view shows the running count on
// its transfer tab, the transfer list shows progress and refreshes its rows.
class CClassSpaceView {
public:
    virtual ~CClassSpaceView() = default;
    virtual void UpdateTransferCount(int /*count*/) {}
    virtual void OnDownloadProgress(int /*percent*/, const CClassSpaceDownloadInfo& /*record*/) {}
    virtual void OnFolderProgress(int /*percent*/, const CClassSpaceFolderDownloadInfo& /*record*/) {}
    virtual void OnUploadProgress(int /*percent*/, const CClassSpaceUploadInfo& /*record*/) {}
    // The records changed: rows that show a freed record must go before anything reaches them.
    virtual void RefreshList() {}
};
