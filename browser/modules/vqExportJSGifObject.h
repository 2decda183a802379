#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "GifObject": GIF pictures opened by the page and named by their ids; every answer about
// a picture goes to the callback of its open call. Calls naming no picture of this web view do nothing.
class vqExportJSGifObject : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* open(vqJson* params, const char* callback);
    vqJson* close(vqJson* params, const char* callback);
    vqJson* getFrameCount(vqJson* params, const char* callback);
    vqJson* getGifDimension(vqJson* params, const char* callback);
    vqJson* getGifFrameImage(vqJson* params, const char* callback);
};
