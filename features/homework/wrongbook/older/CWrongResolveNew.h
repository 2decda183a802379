#pragma once

#include "features/homework/wrongbook/older/vqWrongFormScene.h"

#include <string>

class CLCEdit;
class CLCImageList;
class CLCVoice;
class CWrongInfo;
class vqHttpResponse;
class vqOlderWrongExplanations;

// A new explanation of a question of the older book, under the title it will have: a recording with a
// picture, more pictures and a note. Its files upload first; once the server kept it, the book shows
// the question's explanations anew.
class CWrongResolveNew : public vqWrongFormScene {
public:
    // owner is held until the screen goes and told once the explanation was kept.
    static CWrongResolveNew* create(const CWrongInfo& record, int number, vqOlderWrongExplanations* owner);
    ~CWrongResolveNew() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    // Nothing recorded, no picture and no note.
    bool IsEmpty();
    // The body the list gives back: "main" and "imagelist" when they hold something, "note" always.
    bool SaveForm(std::string* body);

    CLCVoice* GetVoice() const { return voice; }
    CLCImageList* GetImageList() const { return imageList; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }

private:
    CWrongResolveNew(const CWrongInfo& record, int number, vqOlderWrongExplanations* owner);
    bool init() override;
    void BuildForm() override;
    void Send();
    void OnAddReply(int status, vqHttpResponse* response, void* userData);
    void OnSuccessAnswer(int eventId, int buttonId, void* box, void* sender);

    int commId;
    int targetId;
    int number;
    vqOlderWrongExplanations* owner;
    CLCVoice* voice = nullptr;
    CLCImageList* imageList = nullptr;
    CLCEdit* noteEdit = nullptr;
    bool sending = false;
};
