#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of first-design live lessons: a lesson (kind 1, its id) with its name and
// picture, or a live list (kind 2, a JSON text describing it); the lesson's screen and replies to comments
// on it. The second design is vqLiveV2ContentParser.
class vqLiveContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1068;
    static constexpr const char* kPath = "/newlive/newlive.ashx";

    // Records, told apart by their type.
    struct tagContentBase {
        virtual ~tagContentBase() = default;
    };
    // A live list's description (kind 2), a copy of the answer's.
    struct tagContentJson : tagContentBase {
        explicit tagContentJson(vqJson* description);
        ~tagContentJson() override;
        vqJson* json;
    };
    // A lesson's name and picture (kind 1).
    struct tagContentData : tagContentBase {
        std::string name;
        std::string image;
    };

    CREATE_FUNC(vqLiveContentParser);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // Deleted by FreeContent; a lesson without "basic_tag" makes none.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    std::string GetImage(void* record) override;
    // A live list's record (kind 2) as the first design's embedded list of that size; null for a lesson,
    // in the second design, or when no list is embedded.
    cocos2d::CCNode* CreateContentView(void* record, int width, int height, int flags) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

protected:
    // What the two designs do differently.
    struct Design {
        const char* path;
        const char* sceneEntry;
        int tab;
        bool showsErrors;
        bool takesLists;
    };
    virtual const Design& GetDesign() const;

private:
    void OnLesson(int status, vqHttpResponse* response, void* userData);
};

// The second design's live lessons: lessons only, from the second design's service and screen.
class vqLiveV2ContentParser : public vqLiveContentParser {
public:
    static constexpr const char* kPath = "/live2/newlive/newlive.ashx";

    CREATE_FUNC(vqLiveV2ContentParser);

protected:
    const Design& GetDesign() const override;
};
