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
    if (!edit->Build() || !edit->GetEditor())
        return nullptr;
    edit->GetEditor()->fontSize = size;
    return new CCTLogText(edit);
}

CCTLogText::CCTLogText(CLCEdit* control)
    : edit(control), fontSize(control->fontSize), color(CCTLogDisplay::kPlain) {
    edit->retain();
}

CCTLogText::~CCTLogText() {
    edit->release();
}

void CCTLogText::AddRun(const std::string& run) {
    CRichEdit* editor = edit->GetEditor();
    editor->AppendStyledText(run.data(), static_cast<int>(run.size()), editor->fontName.c_str(), fontSize,
                             1.0f, bold, false, &color);
}

void CCTLogText::AddStudentNames(const std::vector<int>& ids) {
    SetBold(true);
    std::string pending;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i != 0)
            pending += ' ';
        if (CCTLogDisplay::IsHighlighted(ids[i])) {
            AddRun(pending);
            pending.clear();
            SetColor(CCTLogDisplay::kHighlight);
        }
        pending += CCTLogDisplay::Name(ids[i]);
        AddRun(pending);
        pending.clear();
        SetColor(CCTLogDisplay::kPlain);
    }
}

CLCEdit* CCTLogText::Finish(CCTLogBase* record) {
    CRichEdit* editor = edit->GetEditor();
    record->displayText = editor->GetPlainText();
    // The next build reads the runs back from the markup, colours and weights included.
    edit->content = editor->GetRichTextString(false);
    edit->minHeight = fontSize;
    edit->maxHeight = kMaxLines * fontSize;
    edit->Build();
    return edit;
}
