#pragma once

#include "ui/scene/CEasyScene.h"

class vqJson;

// What the two read-only screens of a teacher's submitted certification share: the record the opener
// put under "Teacher_Authenticate" (the opener owns it and stays beneath), the display mode, the back
// button "Button_3" and the status buttons: "Button_107" never shows, "Button_107_0" shows in mode 1 as
// a status that takes no taps.
class vqCertificationScreen : public CEasyScene {
public:
    static constexpr const char* kRecordParam = "Teacher_Authenticate";
    // The record's text, empty when absent or not a text.
    std::string RecordText(const char* key) const;
    bool HasRecord() const { return m_pRecord != nullptr; }
    int GetMode() const { return m_nMode; }
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

protected:
    explicit vqCertificationScreen(int mode) : m_nMode(mode) {}
    // Loads the layout as controls, takes the record and wires the back button; false when either fails.
    bool InitScreen(const char* layout);
    void ShowStatus(bool statusShown);

private:
    bool OnBackButton(int id, void* p1, void* p2, void* userData);

    int m_nMode;
    vqJson* m_pRecord = nullptr;  // the opener's
};
