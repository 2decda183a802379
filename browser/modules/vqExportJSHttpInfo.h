#pragma once

#include "browser/vqExportJSBaseObject.h"

#include <memory>
#include <string>

class vqHttpRequest;

// A request a page asked for with HttpInfo.fetch, ready for the worker.
struct vqFetchRequest {
    std::string url;
    std::unique_ptr<vqHttpRequest> request;
    // The reply goes to the page unprocessed (body mode 3).
    bool raw = false;
    // The address was the client's own local web-app server ("miniserver://").
    bool local = false;
};

// The page module "HttpInfo": requests through the client's HTTP stack and the platform's resource
// references as URLs; what takes time is the web view's worker's.
class vqExportJSHttpInfo : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    // {"url", "param":{"method","body","json","wait","timeout","headers"}} -> the request; false when
    // there is no address. "miniserver://" stands for the local server, whose base (with its token
    // parameter) is given; header names that are no HTTP tokens and values holding CR or LF are dropped.
    static bool BuildFetchRequest(vqJson* params, const std::string& localBase, const std::string& localToken,
                                  vqFetchRequest* out);

    vqJson* fetch(vqJson* params, const char* callback);
    vqJson* getResourceUrl(vqJson* params, const char* callback);
    vqJson* upload(vqJson* params, const char* callback);
    vqJson* download(vqJson* params, const char* callback);
    vqJson* getResourceLocalUrl(vqJson* params, const char* callback);
    vqJson* getResourceData(vqJson* params, const char* callback);
    vqJson* queryPreviewDoc(vqJson* params, const char* callback);
    vqJson* downloadvideo(vqJson* params, const char* callback);
};
