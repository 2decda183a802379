#pragma once

#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class CLCEdit;
class vqHttpResponse;
class vqJson;

// What the login-name and nickname pages share: "Button_2" leaves, "Button_4" submits the text of the
// edit "phone", one change request flies at a time, and the success box closes the page.
class vqAccountNameEditor : public vqPoppingPage {
public:
    // Only the click (2001) submits, and not while a change is on its way.
    bool onSubmitClicked(int id, void* p1, void* p2, void* userData);
    bool IsBusy() const { return m_bBusy; }

protected:
    bool InitEditor(const char* layout);
    virtual void Submit() = 0;
    // The edit's text without spaces and tabs at either end.
    std::string TypedText();
    // Posts the one field to the API server with the waiting box; nothing without an API client.
    void PostChange(const char* path, const char* field, const std::string& value, SEL_HttpResponse callback);
    // The reply of a good change, else null after the reply's failure was shown.
    vqJson* CheckChangeReply(int status, vqHttpResponse* response);
    // A box whose closing closes the page.
    void ShowSuccess(const char* text);
    void onSuccessClosed(int eventId, int buttonId, void* box, void* sender);
    static void Refuse(const char* text);

    CLCEdit* m_pEdit = nullptr;
    CLCBase* m_pSubmit = nullptr;

private:
    bool m_bBusy = false;
};
