#pragma once

#include "features/news/references/vqRecordContentParser.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;
class vqJson;

// What the campaigns' work record gives the parser: its name and picture.
struct vqCampainWork {
    std::string name;
    std::string image;
};

// The content references of campaign works (the work's id): the work's name and picture, the campaign
// screen at the work, and replies to comments on it in the campaign's own comment form.
class vqCampainContentParser : public vqRecordContentParser<vqCampainContentParser, vqCampainWork> {
public:
    static constexpr int kAppId = 1036;
    static constexpr const char* kPath = "/rest/activity/wklist.ashx";
    static constexpr const char* kSceneEntry = "vqCampaignApp::scene";

    using Work = vqCampainWork;

    CREATE_FUNC(vqCampainContentParser);

    // The work of a listed work object; false when it has no name.
    static bool ReadRecord(vqJson* object, Work* work);
    static std::string TitleOf(const Work& work) { return work.name; }
    static std::string PictureOf(const Work& work) { return work.image; }

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnWork(int status, vqHttpResponse* response, void* userData);
};
