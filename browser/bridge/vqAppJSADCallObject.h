#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqJson;

// An ADInfo call on the next frame: binds the ad slot of a place to the page, closes it or reports what
// the user did with an ad. It carries the request as text and finds its web view again by browser id.
class vqAppJSADCallObject : public vqAppJSDelayCallObject {
public:
    enum : int { kCreate = 0, kClose = 1, kReport = 2 };
    // request: {"method","callback","webID", and the method's members}; null gives an empty request.
    static vqAppJSADCallObject* create(const vqJson* request);
    bool Run() override;

private:
    explicit vqAppJSADCallObject(const vqJson* request);
    std::string m_strRequest;
};
