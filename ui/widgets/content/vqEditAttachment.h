#pragma once

#include "engine/core/CCLayerColor.h"

#include <string>

// An object inserted into an edit's text: a picture, a voice clip, a link card or a document, shown as a
// box of its size on a placeholder colour, with the markup segment that saves it. The makers answer null
// for a missing path: nothing is inserted then.
class vqEditAttachment : public cocos2d::CCLayerColor {
public:
    static constexpr float kLongestPictureSide = 320;
    static constexpr float kCardWidth = 900;
    static constexpr float kDocumentHeight = 148;
    static constexpr float kVoiceHeight = 60;
    static constexpr cocos2d::ccColor3B kPlaceholderColor{236, 236, 236};

    // A picture of width x height, scaled down so that its longer side is at most 320 x scale.
    static vqEditAttachment* CreateImage(const char* path, int width, int height, float scale);
    static vqEditAttachment* CreateVoice(float seconds, const char* path, float scale);
    static vqEditAttachment* CreateWebLink(const char* picture, int width, int height, const char* text1,
                                           const char* text2, float scale);
    static vqEditAttachment* CreateDocument(const char* path, const char* name, float scale);
    // The width of a voice clip's box: it grows from the smaller to the larger of 200 x scale and 4.9 x
    // height as the clip goes from 0 to 60 s, then stays. Never narrower for a longer clip.
    static float VoiceWidth(float seconds, float height, float scale);

    const std::string& GetSegment() const { return segment; }

private:
    static vqEditAttachment* Make(const cocos2d::CCSize& size, std::string markup);
    // The picture fitted into the box when it can be read; the placeholder shows otherwise.
    void AddPicture(const char* path, const cocos2d::CCSize& size);
    void AddText(const char* value, float fontSize, const cocos2d::ccColor3B& color, float top);

    std::string segment;
};
