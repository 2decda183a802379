/*
 * Builds styled, read-only text in an edit control while collecting a second, coded version of the
 * same runs. Make prepares the control, the Add methods append to both versions, and Finish stores
 * the coded text in the record and rebuilds the control at its final height limits. The caller
 * owns the object that Make returns.
 */
#include "features/classroom/logs/CCTLogText.h"

#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogDisplay.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

namespace {

constexpr int kTextFlags = 32;
constexpr float kMaxLines = 100;

}  // namespace

CCTLogText* CCTLogText::Make(float width) {
    CLCEdit* edit = CLCEdit::create();
    if (!edit)
        return nullptr;
    const float size = CCTLogDisplay::NoteFontSize();
    edit->InitWithContent("", width);
    edit->editFlags = kTextFlags;
    edit->editable = false;
    edit->inputEnabled = false;
    edit->minHeight = 0;
    edit->height = 2 * size;
    edit->lrBorderGap = 0;
    edit->frameMargin = 0;
    edit->fontSize = size;
    // The editor is fetched after Build, and the runs are appended straight to it, so a control
    // without one is of no use here.
    if (!edit->Build() || !edit->GetEditor())
        return nullptr;
    edit->GetEditor()->fontSize = size;
    return new CCTLogText(edit);
}

CCTLogText::CCTLogText(CLCEdit* control)
    : edit(control), fontSize(control->fontSize), color(CCTLogDisplay::kPlain) {
    // Keeps the control alive between Make and Finish; the destructor releases it, so a caller
    // that needs it longer must hold its own reference.
    edit->retain();
}

CCTLogText::~CCTLogText() {
    edit->release();
}

void CCTLogText::AddRun(const std::string& run) {
    coded += run;
    AddStyledRun(run);
}

void CCTLogText::AddName(int userId) {
    // The two versions differ here: for user 12 the coded text gets "#(U12)", the editor the
    // display name.
    coded += "#(U" + std::to_string(userId) + ")";
    AddStyledRun(CCTLogDisplay::Name(userId));
}

void CCTLogText::AddStyledRun(const std::string& run) {
    CRichEdit* editor = edit->GetEditor();
    editor->AppendStyledText(run.data(), static_cast<int>(run.size()), editor->fontName.c_str(), fontSize,
                             1.0f, bold, false, &color);
}

void CCTLogText::AddStudentNames(const std::vector<int>& ids) {
    SetBold(true);
    for (size_t i = 0; i < ids.size(); ++i) {
        // The space before a highlighted name keeps the plain colour.
        if (i != 0)
            AddRun(" ");
        if (CCTLogDisplay::IsHighlighted(ids[i]))
            SetColor(CCTLogDisplay::kHighlight);
        AddName(ids[i]);
        SetColor(CCTLogDisplay::kPlain);
    }
}

CLCEdit* CCTLogText::Finish(CCTLogBase* record) {
    CRichEdit* editor = edit->GetEditor();
    record->displayText = coded;
    // The next build reads the runs back from the markup, colours and weights included.
    edit->content = editor->GetRichTextString(false);
    edit->minHeight = fontSize;
    edit->maxHeight = kMaxLines * fontSize;
    edit->Build();
    return edit;
}
