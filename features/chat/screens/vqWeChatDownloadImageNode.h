#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

class CDownloadImageNode;

// A picture message: a photo fitted into its box, or a card (a link or a file) with its title. The
// picture comes through a download node; a tap on a card runs the card's action, a tap on a photo is
// the screen's (it opens the viewer).
class vqWeChatDownloadImageNode : public vqWeChatContentNode {
public:
    struct Input {
        std::string reference;
        int width = 0;
        int height = 0;
        // 0 photo, 1 link card, 2 file card.
        int action = 0;
        std::string title;
        std::string key;
        cocos2d::CCSize size;
        // The reference may name a file of this computer (the user's own record, not sent yet).
        bool ownFile = false;
    };
    static vqWeChatDownloadImageNode* create(const Input& input);

    void onTapped() override;
    // The picture is fetched while the bubble is on screen: a bubble taken off stops its download, which
    // would otherwise hold it.
    void onEnter() override;
    void onExit() override;
    bool isPhoto() const { return m_nAction == 0; }
    CDownloadImageNode* imageNode() const { return m_pImage; }

private:
    bool initWithPicture(const Input& input);

    int m_nAction = 0;
    CDownloadImageNode* m_pImage = nullptr;  // a child
};
