#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

#include <cstdint>
#include <memory>

class CLCText;
class CWaveLayer;

// The screen that records one voice clip: a live level display and one button that starts and stops.
// A finished recording (at least `audio.minSeconds` long) is copied for upload and handed to the record:
// to the audio screen waiting for it, to a new audio screen, or as the result. Leaving while recording
// stops the recorder and throws the recording away.
class CCommonEditRecordScene : public CCommonEditFrameScene {
public:
    enum State { kReady = 1, kRecording = 2, kStopped = 3 };
    static constexpr int kRecordButton = 997;
    static constexpr int64_t kPollMs = 25;

    CREATE_FUNC(CCommonEditRecordScene);
    ~CCommonEditRecordScene() override;
    static cocos2d::CCScene* scene();

    void onEnter() override;
    void onExit() override;
    void visit() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    bool OnRecordButton(int event, void* sender, void* value, void* userData);
    void OnRecordPermission(bool granted);
    bool OnRecordErrorClosed(int event, void* box, void* button, void* userData);

    int GetState() const { return m_nState; }
    CWaveLayer* GetWaveLayer() const { return m_pWave; }
    CLCMultiNodeButton* GetRecordRow() const { return m_pRecordRow; }

protected:
    bool PrepareEdit() override;
    bool HasButtonRow() const override { return false; }
    void BuildPage() override;
    CLCBase* GetEditedControl() override { return nullptr; }

private:
    void SetButton(const char* title);
    void StopRecording();
    void ShowError(const char* key);
    // A recording still running is stopped and its file dropped.
    void DiscardRecording();

    int m_nState = kReady;
    CWaveLayer* m_pWave = nullptr;             // on the page
    CLCMultiNodeButton* m_pRecordRow = nullptr;  // on the page
    CLCText* m_pHint = nullptr;                // on the page until recording starts
    int64_t m_lastPollMs = 0;
    float m_fSeconds = 0;
    // Lets a late permission answer find out that the screen has gone.
    std::shared_ptr<CCommonEditRecordScene*> m_self = std::make_shared<CCommonEditRecordScene*>(this);
};
