#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CCheckSizeThread;
struct vqDiskUsage;
class CLCButton;

// The cache page: how the disk that holds the client's data is used (the client's folder, everything
// else, free space) as labels and a pie chart, the download cache's size, and clearing the cache, which
// signs out, removes the cache and comes back over the login screen in after-clear mode.
class vqMySetupClearScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/MySetup/clean.json";
    // Set when the last clear left something of the download cache; the after-clear page reads it.
    static constexpr const char* kClearFailedParam = "clear_cache_failed";

    static vqMySetupClearScene* create();
    // A new scene holding a new page in the given mode, or null.
    static cocos2d::CCScene* scene(bool afterClear);
    // Removes the download cache's "http" and "imfile" folders, never outside the data root nor through
    // a link; true when both are gone.
    static bool RemoveDownloadCache();
    // The usage as the pie shows it: a client folder below a thousandth of the disk is drawn as one
    // percent of it, taken from the free space.
    static vqDiskUsage ChartUsage(const vqDiskUsage& measured);

    ~vqMySetupClearScene() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool afterClear = false;

private:
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnSizeResult(int id, void* p1, void* p2, void* userData);
    void onSpinnerTick(float dt);
    void startMeasuring();
    void stopWorker();
    void showSizes();
    void addChart();
    void onClearAsked();
    void onClearConfirmed(int eventId, int buttonId, void* box, void* sender);
    void tellClearOutcome();

    CCheckSizeThread* m_pWorker = nullptr;
    CLCButton* m_pClear = nullptr;
};
