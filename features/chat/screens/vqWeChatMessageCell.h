#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class IWeChatContent;
class vqIMRecordItemInfo;
class vqWeChatContentExtShareInfo;
class vqWeChatContentExtVideoInfo;
class vqWeChatContentImgInfo;
class vqWeChatContentVoiceInfo;
class vqWeChatContentNode;

// Builds the cell of one message from the conversation's style templates: an optional time separator,
// the sender's avatar and (in groups) name, and the bubble of the record's kind. The look comes from
// the hidden style widgets of the layout, so the layout decides it.
class vqWeChatMessageCell {
public:
    // Tags the screen finds a cell's parts by.
    static constexpr int kContentTag = 4438;
    static constexpr int kSeparatorTag = 4439;
    static constexpr const char* kTimeFont = "宋体";
    // Photos and video covers fit a square of this share of the width, and are only ever scaled down.
    static constexpr float kPictureShare = 0.5f * 0.55f;
    // Pictures larger than this on a side are taken as this large.
    static constexpr int kMaxSide = 16384;

    vqWeChatMessageCell() = default;
    vqWeChatMessageCell(const vqWeChatMessageCell&) = delete;
    vqWeChatMessageCell& operator=(const vqWeChatMessageCell&) = delete;
    ~vqWeChatMessageCell();

    struct Colours {
        cocos2d::ccColor3B text;
        cocos2d::ccColor3B fill;
    };
    // Reads the colours and the message font size from the template container and removes the style
    // widgets from it, keeping the cell's own parts ("Choice_0_0", "_userImage", "Label_11"); the share
    // cards ("Panel_40" and its three kin) are kept aside as templates.
    bool takeStyles(CLCBase* container);

    struct Input {
        vqIMRecordItemInfo* record = nullptr;
        bool mine = false;
        bool staff = false;
        // The sender's name to show; empty shows none.
        std::string senderName;
        // The next older shown record's time, or null for the oldest shown.
        const int64_t* olderTs = nullptr;
        float width = 0;
        // A voice that was played (or is the user's own) shows no unplayed dot.
        bool played = true;
    };
    // A new autoreleased cell, or null for a record without a content this screen can show.
    CLCBase* build(const Input& input) const;
    // The bubble node of a built cell, null for a cell without one.
    static IWeChatContent* contentOf(cocos2d::CCNode* cell);
    // The size a photo or a video cover of that pixel size takes in a list of that width; zero for a
    // picture without size.
    static cocos2d::CCSize fittedSize(int width, int height, float listWidth);

    float messageFontSize() const { return m_fFontSize; }
    const Colours& colours(bool mine, bool staff) const;

private:
    cocos2d::CCNode* buildContent(const Input& input, float* width) const;
    vqWeChatContentNode* buildVoice(const Input& input, vqWeChatContentVoiceInfo* voice) const;
    vqWeChatContentNode* buildPicture(const Input& input, vqWeChatContentImgInfo* picture) const;
    vqWeChatContentNode* buildVideo(const Input& input, vqWeChatContentExtVideoInfo* video) const;
    vqWeChatContentNode* buildShare(const Input& input, vqWeChatContentExtShareInfo* share) const;
    vqWeChatContentNode* buildText(const Input& input, const std::string& text) const;
    bool mayUseLocalFile(const Input& input, const std::string& reference) const;
    bool mayShowOwnFile(const Input& input, const std::string& reference) const;
    cocos2d::CCNode* buildSeparator(int64_t ts, float width) const;
    vqWeChatContentNode* buildCommand(vqIMRecordItemInfo* record, float width) const;

    CLCBase* m_pTemplate = nullptr;  // not retained: the screen keeps it
    // Share cards of others, own, own staff and others' staff messages (retained).
    CLCBase* m_pCards[4] = {nullptr, nullptr, nullptr, nullptr};
    float m_fFontSize = 18;
    Colours m_own{{255, 255, 255}, {0, 158, 150}};
    Colours m_other{{33, 33, 33}, {255, 255, 255}};
    Colours m_ownStaff{{255, 255, 255}, {0, 120, 200}};
    Colours m_otherStaff{{200, 30, 30}, {255, 240, 240}};
    cocos2d::ccColor3B m_border{220, 220, 220};
    cocos2d::ccColor3B m_name{141, 141, 146};
    cocos2d::ccColor3B m_staffName{0, 120, 200};
};
