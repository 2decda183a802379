#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// The page images of a document as the platform's converter makes them: asks for the converted pages,
// registers the document for conversion when the converter does not know it, and asks again every two
// seconds, at most three times, while the conversion runs. Ends with the pages or with the message to show.
class vqDocPreviewPages : public cocos2d::CCObject {
public:
    struct Page {
        std::string file;
        int width = 0;
        int height = 0;
    };
    static constexpr int kPollLimit = 3;
    static constexpr float kPollSeconds = 2;
    static constexpr size_t kMaxPages = 500;
    using Done = std::function<void(const std::vector<Page>& pages, const std::string& message)>;

    static vqDocPreviewPages* create();
    ~vqDocPreviewPages() override;
    void Start(const std::string& resourceId, Done done);
    // The pages of a converted document's "img_info" text; false when it does not read.
    static bool ReadPages(const std::string& info, std::vector<Page>* pages);

private:
    vqDocPreviewPages() = default;
    void LoadPages(float = 0);
    void OnPagesReply(int status, vqHttpResponse* response, void* userData);
    void RegisterForConversion();
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void Finish(const std::vector<Page>& pages, const std::string& message);
    void LoadLater();

    std::string m_strId;
    Done m_done;
    bool m_bRegistered = false;
    int m_nPolls = 0;
};
