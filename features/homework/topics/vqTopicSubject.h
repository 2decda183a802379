#pragma once

#include "features/homework/topics/vqTopicObject.h"

#include <memory>
#include <string>

// A subjective question: a free answer of typed text and media. Its stored answer is a content JSON
// whose first text element holds the typed text; an answer that is not JSON is plain answer text.
class vqTopicSubject : public vqTopicObject {
public:
    ~vqTopicSubject() override;

    int GetItemType() override { return kSubject; }
    CLCLayout* CreateView(float width, int mode) override;
    bool HasAnswer() override;
    void WriteAnswerJson(std::string* out) override;
    void LoadAnswer(const char* text) override;
    std::string GetAnswerText(bool forDisplay) override;
    std::string GetKindName() override;
    bool AddUploads(cocos2d::CCObject* batch) override;
    bool UpdateAnswerState() override;

    bool OnAnswerEdited(int id, void* edit, void* unused, void* userValue);
    // Binds a fresh media editor to the list view the question was added to, keeping the answer's media.
    bool CreateAnswerEditor();
    CMultiContentEdit* GetAnswerMediaEditor() const { return answerMediaEditor; }

    std::string answerRaw;
    std::string answerText;

private:
    void AddAnswerMedia(CLCLayout* area, int* orderKey);

    CMultiContentEdit* answerMediaEditor = nullptr;
    std::unique_ptr<vqJson> answerContent;
};
