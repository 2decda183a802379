#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CGroupInfo;
class CLCEdit;
class vqHttpParams;
class vqHttpResponse;

// The shape shared by the editors of one text of a zone (introduction, name, a member's card name): a top
// bar with "return" and the save button "upload", the edit "search" and the counter "reciprocal". A save
// passes the editor's checks, is posted, and on the server's success updates the zone record, tells the
// group's other clients and closes the editor; a failure keeps the editor with the text.
class vqFriendGroupTextEditor : public CEasyScene {
public:
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The zone the editor is for; set by its opener before the push.
    void SetZoneId(int zoneId) { m_nZoneId = zoneId; }
    int GetZoneId() const { return m_nZoneId; }
    CLCEdit* GetEdit() const { return m_pEdit; }

protected:
    explicit vqFriendGroupTextEditor(int mostChars) : m_nMostChars(mostChars) {}

    virtual const char* Layout() const = 0;
    // Before the edit is filled: titles and placeholders.
    virtual void Prepare() {}
    // The edit's first text from the zone; false leaves it empty.
    virtual bool InitialText(CGroupInfo* zone, std::string* text) = 0;
    // Whether the counter follows the text (the introduction and the name).
    virtual bool Counts() const { return true; }
    // The MsgStrings key of what is wrong with the text; null when it may be sent.
    virtual const char* Check(const std::string& text) const = 0;
    virtual const char* RequestPath() const = 0;
    virtual void AddFields(vqHttpParams* form, const std::string& text) const = 0;
    // The server took the text: the zone record follows it.
    virtual void Apply(CGroupInfo* zone, const std::string& text) = 0;
    // The group id of the notice to the group's chat.
    virtual int NoticeGroupId() const { return 0; }

    void ShowCounter(int left);
    int CharCount() const { return m_nCharCount; }
    const std::string& Text() const { return m_strText; }

private:
    bool OnTextChanged(int id, void* p1, void* p2, void* userData);
    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void TakeText();
    void Leave();

    const int m_nMostChars;
    int m_nZoneId = 0;
    CLCEdit* m_pEdit = nullptr;
    std::string m_strText;
    int m_nCharCount = 0;
    bool m_bSaving = false;
};
