#pragma once

// What the system settings page shows of the update package's download: the label "Label_88" with the
// downloading text and the progress panel "Panel_37".
class vqPackageDownloadView {
public:
    virtual ~vqPackageDownloadView() = default;

    virtual void ShowDownloading(const char* text) = 0;
    virtual void SetDownloadPercent(int percent) = 0;
    virtual void HideDownloading() = 0;
};
