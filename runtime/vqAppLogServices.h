#pragma once

#include "runtime/vqServiceSlot.h"

// The application object's "net" and log settings and its logs. HTTP workers call these, so a provider
// answers them from any thread (under its own lock or from atomic copies); the defaults log nothing.
class vqAppLogServices {
public:
    static constexpr const char* kServiceName = "vqAppLogServices";
    virtual ~vqAppLogServices() = default;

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
    // Whether AppendNetLog keeps what it is given now; a trace nobody keeps need not be made.
    virtual bool IsNetLogKept() { return false; }
    // Appends text to the application's raw log.
    virtual void WriteRawLog(const char* /*text*/, int /*length*/) {}
    // "enabledownloadlog": the download cache traces its connections into the network log.
    virtual bool IsDownloadLogEnabled() { return false; }
};

inline vqAppLogServices& GetAppLogServices() {
    return vqServiceSlot<vqAppLogServices>::get();
}
