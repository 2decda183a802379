#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

class CLCBase;
class CLCText;

// A shared link as a card cloned from the conversation's card template: the title ("Label_41", one
// line), the description ("Label_41_0", three lines at most), both cut with "..", and the picture
// ("Image_46", the template's own when the share has none). A wide card takes the width given, its
// texts the whole of it, and shows its picture at its own proportions below them instead of "Image_46".
// A tap is the screen's: it runs the link.
class vqShareTaskNode : public vqWeChatContentNode {
public:
    static constexpr int kDescriptionLines = 3;

    struct Input {
        std::string title;
        std::string description;
        std::string picture;
        // Positive for a wide card: its width; the picture's size gives its proportions.
        float wideWidth = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
    };
    // Null when the template lacks one of its widgets.
    static vqShareTaskNode* create(const CLCBase* cardTemplate, const Input& input);

    CLCText* titleLabel() const { return m_pTitle; }
    CLCText* descriptionLabel() const { return m_pDescription; }
    CLCBase* picture() const { return m_pPicture; }
    // The wide card's picture below the texts; null on a narrow card or without a picture.
    CLCBase* widePicture() const { return m_pWidePicture; }

private:
    bool initWithCard(const CLCBase* cardTemplate, const Input& input);
    void layOutWide(CLCBase* card, const Input& input);

    CLCText* m_pTitle = nullptr;
    CLCText* m_pDescription = nullptr;
    CLCBase* m_pPicture = nullptr;
    CLCBase* m_pWidePicture = nullptr;
};
