#pragma once

#include "features/homework/wrongbook/older/vqWrongRecipients.h"
#include "features/homework/wrongbook/older/vqWrongFormScene.h"

class CLCEdit;
class CLCImageList;
class CLCSwitchs;
class CLCVoiceImage;
class vqHttpResponse;
class vqJson;

// A new question of the older wrong-question book: the question as a picture with a voice note, more
// pictures, a note, its subject, reason and status, and whom it goes to (the pupil, classes, children).
// It is sent once to every chosen recipient, one after the other; the list's named flag "ForceUpdate"
// makes the list reload once it succeeded.
class CWrongNew : public vqWrongFormScene {
public:
    // Null without the named value "ForceUpdate" (a bool* of the list) or when the form cannot be made.
    static CWrongNew* create();
    bool init() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    // Sends the question to the next chosen recipient; false when nothing more is sent.
    bool Submit();

    CLCSwitchs* GetRecipientsSwitch() const { return recipientsSwitch; }
    CLCVoiceImage* GetMainControl() const { return mainControl; }
    CLCImageList* GetImageList() const { return imageList; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    CLCSwitchs* GetSubjectSwitch() const { return subjectSwitch; }
    CLCSwitchs* GetTypeSwitch() const { return typeSwitch; }
    CLCSwitchs* GetStatusSwitch() const { return statusSwitch; }
    const vqWrongRecipients& GetRecipients() const { return recipients; }

private:
    CWrongNew() = default;
    void BuildForm() override;
    void AddNotice(float width);
    void AddRecipients(float width, vqJson* saved);
    void AddQuestionControls(float width);
    CLCSwitchs* AddChoices(const char* caption, const std::vector<std::pair<std::string, int>>& items,
                           int selected, float width);
    bool MakeContent(std::string* text);
    void OnAddReply(int status, vqHttpResponse* response, void* userData);
    void OnSuccessAnswer(int eventId, int buttonId, void* box, void* sender);
    vqJson* SavedChoices();

    bool* forceUpdate = nullptr;
    CLCSwitchs* recipientsSwitch = nullptr;
    CLCVoiceImage* mainControl = nullptr;
    CLCImageList* imageList = nullptr;
    CLCEdit* noteEdit = nullptr;
    CLCSwitchs* subjectSwitch = nullptr;
    CLCSwitchs* typeSwitch = nullptr;
    CLCSwitchs* statusSwitch = nullptr;
    vqWrongRecipients recipients;
    bool sending = false;
};
