#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "ui/scene/CEasyScene.h"

class CLCEdit;
class vqHttpResponse;

// A small screen for one comment on a post, answering the post's author: sent, counted in the post item,
// announced to the other moments screens, and the screen closes.
class vqMomentsComment : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Moments/comment.json";
    static constexpr int kMostCharacters = 140;
    // The rich edit's multi-line input (CRichEdit::kInputMultiLine).
    static constexpr int kInputStyle = 32;

    static vqMomentsComment* create();
    bool init() override;
    void keyBackClicked() override;
    void SetPost(const vqMomentsPostCache::Item& item) { m_item = item; }

    void send();
    void onSent(int status, vqHttpResponse* response, void* userData);
    CLCEdit* GetInput() const { return m_pInput; }

private:
    vqMomentsComment() = default;
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);

    vqMomentsPostCache::Item m_item;
    CLCEdit* m_pInput = nullptr;
};
