#pragma once

#include <memory>

class vqJson;
class vqJsonNode;

// A visit's own copy of the live lessons' comment configuration and its parts: the session reads the
// configuration again whenever it likes, so a visit never points into the session's document.
struct vqLiveCommentConfig {
    std::unique_ptr<vqJson> copy;
    vqJson* appConf = nullptr;
    vqJson* config = nullptr;
    vqJsonNode* methods = nullptr;  // the "method" array

    // The configuration of the app as the session holds it now; empty without one.
    static vqLiveCommentConfig Read(int appId);
};
