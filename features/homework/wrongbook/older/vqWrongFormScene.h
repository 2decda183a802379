#pragma once

#include "ui/scene/CCommonScene.h"

#include <functional>
#include <vector>

class CListView;
class CLCBase;
class vqWrongFormUpload;

// A form screen of the older book: a send button, the form as a list built once on the first entry,
// captions in the book's text size, and the upload of the form's files before it is sent.
class vqWrongFormScene : public CCommonScene {
public:
    ~vqWrongFormScene() override;
    void onEnter() override;

    CListView* GetForm() const { return form; }

protected:
    // The screen with its title and an empty form.
    bool InitForm(const char* title);
    // Adds the form's rows; called once, on the first entry.
    virtual void BuildForm() = 0;
    // Uploads the controls' files under the waiting box; done runs once they are on the server.
    void UploadThen(const std::vector<CLCBase*>& controls, std::function<void()> done);

    static float Scale();
    static float FontSize();
    // A control the user fills, with its caption, laid out at the width (not built yet).
    template <typename Control>
    static Control* Editable(const char* caption, float width, bool deletable = true) {
        Control* control = Control::create();
        control->editable = true;
        control->canDelete = deletable;
        SetCaption(control, caption);
        control->SetLayoutWidth(width);
        return control;
    }
    // ownLine: the caption stands on a line of its own.
    static void SetCaption(CLCBase* control, const char* caption, bool ownLine = true);

    CListView* form = nullptr;

private:
    vqWrongFormUpload* upload = nullptr;
};
