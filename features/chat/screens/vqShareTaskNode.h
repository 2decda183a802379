#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

class CLCBase;
class CLCText;

// A shared link as a card cloned from the conversation's card template: the title ("Label_41", one
// line), the description ("Label_41_0", three lines at most), both cut with "..", and the picture
// ("Image_46", the template's own when the share has none). A tap is the screen's: it runs the link.
class vqShareTaskNode : public vqWeChatContentNode {
public:
    static constexpr int kDescriptionLines = 3;

    struct Input {
        std::string title;
        std::string description;
        std::string picture;
    };
    // Null when the template lacks one of its widgets.
    static vqShareTaskNode* create(const CLCBase* cardTemplate, const Input& input);

    CLCText* titleLabel() const { return m_pTitle; }
    CLCText* descriptionLabel() const { return m_pDescription; }
    CLCBase* picture() const { return m_pPicture; }

private:
    bool initWithCard(const CLCBase* cardTemplate, const Input& input);

    CLCText* m_pTitle = nullptr;
    CLCText* m_pDescription = nullptr;
    CLCBase* m_pPicture = nullptr;
};
