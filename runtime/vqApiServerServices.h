#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCObject;
}
class CVQHttpClient;

// The application object's HTTP clients for the platform's API server and outside pages, and the requests it
// sends through them. UI thread; null clients and no requests until a provider is registered.
class vqApiServerServices {
public:
    static constexpr const char* kServiceName = "vqApiServerServices";
    virtual ~vqApiServerServices() = default;

    // Asks the API server to bring an archived object back; file is its path without the leading '/'.
    virtual void RequestArchiveRestore(const std::string& /*file*/) {}
    // Asks the API server for the user's position; the answer comes back as a return buffer of kind 32
    // with the request id, and nothing comes back on failure. False when there is nobody to ask.
    virtual bool RequestMyGps(int /*requestId*/) { return false; }
    // Drops the pending server requests whose callbacks target the object.
    virtual void CancelRequestsOf(cocos2d::CCObject* /*target*/) {}
    // Reads a value of the platform's key-value store for this client; the target is held until the
    // answer (result 0 or -1, userData, text) and hears nothing when only the request still holds it.
    // False when the store cannot be asked.
    typedef void (cocos2d::CCObject::*SEL_ServerValue)(int result, void* userData, const char* text);
    virtual bool GetServerValue(const char* /*key*/, cocos2d::CCObject* /*target*/,
                                SEL_ServerValue /*answer*/, void* /*userData*/) {
        return false;
    }
    // The public site of the platform, "https://host[:port]" without a path; "" when there is none.
    virtual std::string GetPublicSiteAddress() { return std::string(); }
    // Writes a value of the platform's key-value store for this client; the answer as for GetServerValue
    // (result 0 when stored). False when the store cannot be asked.
    virtual bool PutServerValue(const char* /*key*/, const char* /*value*/, cocos2d::CCObject* /*target*/,
                                SEL_ServerValue /*answer*/, void* /*userData*/) {
        return false;
    }
    // Reads a value of another app of the platform, behind the same sign: the reply must name the key.
    virtual bool GetAppServerValue(int /*appId*/, const char* /*key*/, cocos2d::CCObject* /*target*/,
                                   SEL_ServerValue /*answer*/, void* /*userData*/) {
        return false;
    }
    // The same for the values of another app of the platform, behind the same sign.
    virtual bool PutAppServerValue(int /*appId*/, const char* /*key*/, const char* /*value*/,
                                   cocos2d::CCObject* /*target*/, SEL_ServerValue /*answer*/,
                                   void* /*userData*/) {
        return false;
    }
    // The HTTP client for pages and pictures outside the platform: it carries no login cookie, no sign
    // and no server-table routing. Null when there is none.
    virtual CVQHttpClient* GetOutsidePageClient() { return nullptr; }
    // The signed-in session's client for the platform's API server; null without one.
    virtual CVQHttpClient* GetApiClient() { return nullptr; }
};

inline vqApiServerServices& GetApiServerServices() {
    return vqServiceSlot<vqApiServerServices>::get();
}
