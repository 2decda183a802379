#pragma once

#include "runtime/vqServiceSlot.h"

// The application object's dispatch of URIs and scanned texts that screens hand it. UI thread.
class vqAppDispatchServices {
public:
    static constexpr const char* kServiceName = "vqAppDispatchServices";
    virtual ~vqAppDispatchServices() = default;

    // A scanned text the application object acts on itself (a login code, one of its own links); false
    // when it leaves the text to the screen.
    virtual bool HandleScanText(const char* /*text*/, int /*length*/) { return false; }
    // Opens a scanned text as a link, under the rules for what a scanner brings in.
    virtual bool OpenScannedText(const char* /*text*/) { return false; }
    // Runs a URI and waits for the result of what it started: the id the result comes back with, 0 while
    // another wait is pending, -1 when it did not run.
    virtual int RunURIAndWait(const char* /*uri*/) { return -1; }
    // Runs a URI that a web page opens; a page is never taken for the program that launched the client.
    virtual bool RunPageUri(const std::string& /*uri*/) { return false; }
    // Runs a link of received content (a message, a post): the rules for text from other users apply.
    virtual bool RunMessageUri(const std::string& /*uri*/) { return false; }
};

inline vqAppDispatchServices& GetAppDispatchServices() {
    return vqServiceSlot<vqAppDispatchServices>::get();
}
