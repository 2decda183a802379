#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of campaign works (the work's id): the work's name and picture, the campaign
// screen at the work, and replies to comments on it in the campaign's own comment form.
class vqCampainContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1036;
    static constexpr const char* kPath = "/rest/activity/wklist.ashx";
    static constexpr const char* kSceneEntry = "vqCampaignApp::scene";

    // What the campaigns' work record gives the parser: its name and picture.
    struct Work {
        std::string name;
        std::string image;
    };

    CREATE_FUNC(vqCampainContentParser);

    // The work of a listed work object; false when it has no name.
    static bool ReadWork(vqJson* object, Work* work);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // A Work, deleted by FreeContent.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnWork(int status, vqHttpResponse* response, void* userData);
};
