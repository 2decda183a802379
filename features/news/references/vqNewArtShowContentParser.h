#pragma once

#include "features/news/references/vqRecordContentParser.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// What the talent show's work record gives the parser.
struct vqNewArtShowWork {
    static constexpr int kSingleResource = 1;
    std::string name;
    std::string cover;
    std::string resource;
    int kind = 0;
    std::vector<std::string> pictures;
};

// The content references of talent-show works (the work's id): the work's name and picture, the talent
// show at the work, and replies to comments on it.
class vqNewArtShowContentParser : public vqRecordContentParser<vqNewArtShowContentParser, vqNewArtShowWork> {
public:
    static constexpr int kAppId = 1033;
    static constexpr const char* kPath = "/rest/talent/gettalent.ashx";
    static constexpr const char* kSceneEntry = "vqNewArtShowScene::scene";

    using Work = vqNewArtShowWork;

    CREATE_FUNC(vqNewArtShowContentParser);

    // The work of a listed "ut" object; false when it has no name.
    static bool ReadRecord(vqJson* object, Work* work);
    static std::string TitleOf(const Work& work) { return work.name; }
    // The cover, else a single-resource work's resource, else its first picture.
    static std::string PictureOf(const Work& work);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnWork(int status, vqHttpResponse* response, void* userData);
};
