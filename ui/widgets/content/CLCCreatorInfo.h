#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>

class vqDownloadImageNode;

// The one-line header of a posted item: the author's avatar and name, when it was posted, an extra text
// and a tag box at the right edge. The line is built again when a missing name arrives.
class CLCCreatorInfo : public CLCBase {
public:
    static constexpr int kTypeCode = 111;
    // Parts bits.
    static constexpr int kShowAvatar = 1;
    static constexpr int kShowTime = 2;
    // A tap on the tag box: (this, layoutOrder).
    static constexpr int kEventTagTapped = 2001;

    CREATE_FUNC(CLCCreatorInfo);
    CLCCreatorInfo();

    // False, with nothing stored, for user 0; a null extra text and a layout width of 0 keep theirs.
    virtual bool Init(int userId, int64_t time, const char* extraText, float fontSize,
                      const cocos2d::ccColor3B& extraColour, float layoutWidth);
    bool BuildContent() override;
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    void OnTagTouch(cocos2d::CCNode* node, int phase);

    int parts = kShowAvatar | kShowTime;
    int userId = 0;
    int64_t time = 0;
    std::string extraText;
    // "@key" texts are looked up; empty for no tag box.
    std::string tagBoxText;
    float fontSize = 35;
    cocos2d::ccColor3B extraColour = {33, 33, 33};
    cocos2d::CCLabelTTF* lineLabel = nullptr;
    cocos2d::CCLabelTTF* extraLabel = nullptr;
    cocos2d::CCNode* tagBox = nullptr;
    vqDownloadImageNode* avatarNode = nullptr;

private:
    std::string LineText();
    cocos2d::CCLabelTTF* MakeLabel(const std::string& text, float size, const cocos2d::ccColor3B& colour);
    cocos2d::CCNode* MakeTagBox();
};
