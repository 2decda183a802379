#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqWebViewContext;
struct vqReturnRecord;

// The classroom digital pen as pages drive it: one per process, made on first use. It queues each pen
// command on the next frame of the pen page's worker and hands the pen's data (return buffers of kind
// 9000) to the page of the newest InitDigitalPen, found again by its browser id before each delivery,
// so a page that closed hears nothing. At most one watch for pen data runs; Stop and Close end it.
// UI thread.
class vqAppJsCallDigitalPenInfo : public cocos2d::CCObject {
public:
    static constexpr int kPenEvent = 9000;
    // Pen data above this size is not handed to pages.
    static constexpr size_t kMaxEventBytes = 64 * 1024;
    enum Command : int {
        kOpen = 0,
        kStart = 1,
        kStop = 2,
        kBattery = 3,
        kMemoryLevel = 4,
        kClearMemory = 5,
        kPenData = 6,
        kClose = 7,
        kScan1 = 8,
        kScan2 = 9,
        kConnect = 10,
        kDisconnect = 11,
    };

    ~vqAppJsCallDigitalPenInfo() override;

    // The page that receives the pen's data from now on, with its callback id.
    void SetPage(vqWebViewContext* context, const std::string& callbackId);
    // The page's opening data goes to the pen library unchanged.
    bool Open(int company, const std::string& openingData);
    void Start();
    // Only while started.
    void Stop();
    void Close();
    void SendCommand(Command command, const std::string& serialOrAddress);
    bool IsStarted() const { return m_bStarted; }
    bool IsWatching() const { return m_bWatching; }

    void OnPenEvent(const vqReturnRecord& buf);

private:
    friend vqAppJsCallDigitalPenInfo* GetAppJsCallDigitalPenInfo();
    friend void ReleaseAppJsCallDigitalPenInfo();
    vqAppJsCallDigitalPenInfo() = default;
    void Queue(const std::string& command);
    void StopWatching();

    bool m_bStarted = false;
    bool m_bWatching = false;
    std::string m_strCallbackId;
    int64_t m_nBrowserId = 0;
};

// The process-wide pen state, made on first use.
vqAppJsCallDigitalPenInfo* GetAppJsCallDigitalPenInfo();
// Ends the pen state and its watch; the next use makes a fresh one.
void ReleaseAppJsCallDigitalPenInfo();
