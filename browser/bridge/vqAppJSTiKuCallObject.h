#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqJson;

// theAppObject's question-bank look-ups (outline, knowledge list, knowledge list of a chapter) on the next
// frame. It carries the whole request as text and finds its web view again by browser id, so a call whose
// web view closed meanwhile does nothing.
class vqAppJSTiKuCallObject : public vqAppJSDelayCallObject {
public:
    enum : int { kOutline = 0, kKnowledgeList = 1, kKnowledgeListFromChapter = 2 };
    // request: {"method","callback","webID","param"}; null gives an empty request.
    static vqAppJSTiKuCallObject* create(const vqJson* request);
    bool Run() override;

private:
    explicit vqAppJSTiKuCallObject(const vqJson* request);
    std::string m_strRequest;
};
