#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

class CLCBGMusic;
class CLCVoice;

// The edit screen of a voice item (type 22): the voice, recorded again or replaced by an MP3, a poster
// picture (cropped to 16:9 when the record asks for a cover), a note, the no-gap choice and background
// music whose volume follows at once while the voice plays. A recording made from here comes back to it.
class CCommonEditAudioScene : public CCommonEditFrameScene {
public:
    enum : int { kReselect = 40, kRerecord = 41, kPoster = 42 };
    static constexpr float kCoverRatio = 16.0f / 9.0f;
    static constexpr int kMusicVolume = 20;

    CREATE_FUNC(CCommonEditAudioScene);
    static cocos2d::CCScene* scene();

    void onEnter() override;
    void UpdateButtons();
    bool OnMusicEvent(int event, void* sender, void* value, void* userData);
    bool Confirm();

    float GetClipAspectRatio() override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnDocument(const char* path, const char* name) override;

    CLCVoice* GetVoice() const { return m_pVoice; }
    CLCBGMusic* GetMusic() const { return m_pMusic; }
    CLCMultiNodeButton* GetActionRow() const { return m_pActions; }

protected:
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override;

private:
    // A recording or pick the record carries becomes the voice.
    void TakeArrivedAudio();
    void ShowVoiceAgain();

    CLCVoice* m_pVoice = nullptr;            // on the page
    CLCMultiNodeButton* m_pActions = nullptr;  // on the page
    CLCBGMusic* m_pMusic = nullptr;          // on the page, none with the record's no-music flag
};
