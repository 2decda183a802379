#pragma once

#include "ui/widgets/content/CLCVoiceImage.h"

#include <string>
#include <vector>

// The showcase's poster: a picture with its voice from the document's content text, with an introduction
// button and a case button over it when their links are set.
class CLCDemoPoster : public CLCVoiceImage {
public:
    CREATE_FUNC(CLCDemoPoster);

    // False for an empty or unreadable poster text; the text is content from outside.
    bool SetContent(const std::string& posterText, const std::string& introduceLink,
                    const std::string& caseLink);
    bool BuildContent() override;
    void OnButtonTouch(cocos2d::CCNode* node, int phase);
    // The link a button opens: the page's flag and its title (encoded) appended.
    static std::string ButtonLink(const std::string& link, const char* titleKey);

    const std::vector<cocos2d::CCNode*>& GetButtons() const { return buttons; }

    std::string poster;
    std::string introduce;
    std::string caseLink;

private:
    std::vector<cocos2d::CCNode*> buttons;  // children of the picture
};
