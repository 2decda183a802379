#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// What the runtime reads from the application object: its "net" and log settings, its device identity
// and screen factors. The application object registers itself at start-up. The settings readers and the
// log are called from HTTP worker threads, so an implementation answers them under its own lock (or from
// atomic copies); the rest is called on the UI thread.
class vqAppServices {
public:
    virtual ~vqAppServices() = default;

    // Any thread.
    // "net" "timeout": each transfer's total time limit in seconds.
    virtual int GetNetTimeout(int defaultSeconds) { return defaultSeconds; }
    // "net" "maxconnectcount": open connections kept per worker.
    virtual int GetMaxConnectCount() { return 5; }
    // "enablelog".
    virtual bool IsLogEnabled() { return false; }
    // "enablenetlog": 0 traces headers and data, 2 headers only, anything else nothing.
    virtual int GetNetLogMode() { return 0; }
    // Appends trace text to the raw network log.
    virtual void AppendNetLog(const char* /*text*/, int /*length*/) {}
    // Counts a worker thread in (+1) or out (-1) of the application's live worker total.
    virtual void CountLiveWorker(int /*delta*/) {}
    virtual bool IsExiting() { return false; }

    // UI thread.
    virtual std::string GetDeviceName() { return std::string(); }
    virtual int GetDeviceKind() { return 0; }
    virtual std::string GetDeviceToken() { return std::string(); }
    virtual int GetClientType() { return 0; }
    // The external-account login server: host (or DNS-cache address), port and the Host header to send
    // with an address (empty for none). False when there is none.
    virtual bool GetExternalLoginServer(std::string* /*host*/, int* /*port*/, std::string* /*hostHeader*/) {
        return false;
    }
    // Base64 of the small client description sent with a login.
    virtual std::string BuildClientInfo() { return std::string(); }
    virtual float GetDpi() { return 96.0f; }
    // Design units to screen pixels.
    virtual float GetScreenScaleX() { return 1.0f; }
    virtual float GetScreenScaleY() { return 1.0f; }
};

inline vqAppServices& GetAppServices() {
    return vqServiceSlot<vqAppServices>::get();
}
