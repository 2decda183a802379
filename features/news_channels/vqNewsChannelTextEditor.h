#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCEdit;
class CLCText;

// The shape shared by the editors of a channel's name and synopsis: a top bar with back and OK, the edit
// and a counter of the characters still allowed. What the edit starts with and what OK does with the text
// are the owner's.
class vqNewsChannelTextEditor : public CEasyScene {
public:
    enum Kind { kName, kSynopsis };
    static constexpr const char* kNameLayout = "ui/NewsScene/xgpdmc.json";
    static constexpr const char* kSynopsisLayout = "ui/NewsScene/xgpdjj.json";
    static constexpr int kNameLimit = 30;
    static constexpr int kSynopsisLimit = 40;

    bool init() override;
    void onEnter() override;

    CLCEdit* GetEdit() const { return m_pEdit; }
    // The typed text, without the "@" lookup.
    std::string Text() const;

protected:
    explicit vqNewsChannelTextEditor(Kind kind) : m_kind(kind) {}
    virtual std::string InitialText() const = 0;
    virtual void OnOk(const std::string& text) = 0;
    int Limit() const { return m_kind == kName ? kNameLimit : kSynopsisLimit; }

private:
    bool PrepareSynopsisEdit();
    void ShowCounter();
    bool OnTextChanged(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    const Kind m_kind;
    CLCEdit* m_pEdit = nullptr;
    CLCText* m_pCounter = nullptr;
};
