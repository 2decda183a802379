#pragma once

#include "ui/widgets/popups/CBottomPopBase.h"

#include <string>

class CLCEdit;
class CLCNodeContainer;
class CLCVoice;
class CPageFixRscChant;
class vqChantTranslator;

// The bottom sheet in which a textbook administrator sets a chant's audio: the file (picked, or the one
// the chant plays), the stretch of it taken from a small player while listening, the sentence and its
// translation, which the outside translation service can fill in. OK fires 1 with the results below; the
// chant itself is not changed here.
class CChantRscEdit : public CBottomPopBase {
public:
    static constexpr int kTouchPriority = -203;
    static constexpr const char* kDefaultAudio = "sound/newmsg.wav";

    static CChantRscEdit* create();
    ~CChantRscEdit() override;

    // Shows the sheet with OK and Cancel for the chant (retained while it lasts); false, showing "click
    // object first", when the chant's audio is not on this computer.
    bool ShowFor(CPageFixRscChant* chant);
    bool BuildContent() override;
    bool AfterShow() override;
    bool OnOk() override;

    // The open-file dialog's file becomes the audio, played from its start.
    void OnPickAudio();
    // The player's position goes into the edit.
    void OnTakePosition(CLCEdit* edit);
    void OnTranslate();

    CLCEdit* GetAudioEdit() const { return audioEdit; }
    CLCEdit* GetStartEdit() const { return startEdit; }
    CLCEdit* GetEndEdit() const { return endEdit; }
    CLCEdit* GetSourceEdit() const { return sourceEdit; }
    CLCEdit* GetTranslationEdit() const { return translationEdit; }
    CLCVoice* GetPlayer() const { return player; }

    // Written on OK.
    float start = 0;
    float end = 0;
    std::string sourceText;
    std::string translationText;

private:
    CChantRscEdit();
    // A one-line edit with its caption in grey and a picture beside it whose tap reports to the sheet.
    CLCEdit* MakeEdit(const char* caption, const std::string& text, float width, const char* icon,
                      float iconHeight);
    CLCEdit* MakePositionEdit(float seconds, const char* caption, float width);
    // The audio file with its player; the stretch, the sentence and its translation.
    CLCNodeContainer* MakeFileRow(float width, float begin);
    CLCNodeContainer* MakeTextRow(float width, float begin);
    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    void OnTranslation(const std::string& translation, int status);
    float PlayerPosition();
    void SetAudio(const std::string& path, float startSeconds);

    float scale = 1;
    float fontSize = 35;
    CPageFixRscChant* chant = nullptr;  // retained
    CLCEdit* audioEdit = nullptr;
    CLCEdit* startEdit = nullptr;
    CLCEdit* endEdit = nullptr;
    CLCEdit* sourceEdit = nullptr;
    CLCEdit* translationEdit = nullptr;
    CLCVoice* player = nullptr;
    vqChantTranslator* translator = nullptr;  // retained while asked
};
