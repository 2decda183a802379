/*
 * Builds a form of titled text fields and keeps their text across rebuilds. AddItem only records a
 * row; BuildContent turns the rows into nodes, hooks up their editors' events and flows them into
 * lines. While a row is built its editor holds the current text, otherwise the row's own string
 * does, and the text getter and setter choose between the two. Clear copies the text back into the
 * rows before the nodes go, so that the next BuildContent shows what the user typed.
 */
#include "ui/widgets/content/CLCMultiEdit.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kFieldFlags = 65;
constexpr ccColor3B kFieldBorder{211, 211, 211};
constexpr float kFieldMargin = 12;
constexpr float kFieldHeightFactor = 1.4f;
constexpr int kDefaultFontPoints = 35;

// The inner margin gives way where the frame, 1.4 font sizes high, would leave its editor less than a line
// of text: with a small font on a large design scale the digits of a field were cut to a sliver.
float FieldMargin(float margin, float frameHeight, float fontSize) {
    // A real digit is measured because a line can be taller than its font size; without a probe
    // the font size stands in.
    CRECIText* probe = CRECIText::create("0", CRichEditBase::kDefaultFontName, fontSize, 1, false, false, {},
                                         false, nullptr);
    const float line = probe ? probe->size.height : fontSize;
    // Half of the room the line leaves, held between 0 and the wanted margin: a frame 28 high with
    // a line of 24 gets 2, not 12.
    return std::clamp((frameHeight - line) / 2, 0.0f, margin);
}

}  // namespace

// The frame and editor pointers are set only on success and own nothing: the returned layer holds
// the nodes. A null result means the row has no node to place.
CCNode* CMultiEditInfo::CreateNode(int touchPriority, float designScale) {
    CCLayer* layer = CCLayer::create();
    CCLabelTTF* label = nullptr;
    if (!title.empty()) {
        label = CCLabelTTF::create(title.c_str(), CLCBase::kControlFont, fontSize, false, false,
                                   CLCBase::kControlFontWeight);
        label->setColor(titleColor);
        label->setAnchorPoint(CCPointZero);
        layer->addChild(label);
    }
    CFrameRichEdit* box = CFrameRichEdit::create();
    CFrameRichEdit::Style style;
    style.flags = kFieldFlags;
    style.background = frameColor;
    style.border = kFieldBorder;
    style.size = CCSize(width, kFieldHeightFactor * fontSize);
    style.margin = FieldMargin(kFieldMargin * designScale, style.size.height, fontSize);
    if (!box->InitWithSize(style))
        return nullptr;
    box->m_bBordered = showBorder;
    CRichEdit* field = box->GetEditor();
    // A limit of 0 leaves the editor's own in place.
    if (maxLength != 0)
        field->maxItems = maxLength;
    field->SetFontSize(fontSize);
    field->SetTextColor(textColor);
    if (!text.empty()) {
        field->SetText(text.c_str());
        field->ScrollToStart();
    }
    field->setTouchPriority(touchPriority);
    box->setAnchorPoint(CCPointZero);
    layer->addChild(box);

    // Without a title its gap goes too, so the frame starts at x 0. The lower of the two is
    // centred on the taller: a label 20 high beside a frame 49 high sits at y 14.5.
    const float labelWidth = label ? label->getContentSize().width + titleGap : 0;
    const float labelHeight = label ? label->getContentSize().height : 0;
    const float height = std::max(box->getContentSize().height, labelHeight);
    if (label)
        label->setPosition(ccp(0, (height - labelHeight) / 2));
    box->setPosition(ccp(labelWidth, (height - box->getContentSize().height) / 2));
    layer->setContentSize(CCSize(box->getContentSize().width + labelWidth, height));
    frame = box;
    editor = field;
    return layer;
}

CLCMultiEdit::CLCMultiEdit() {
    typeCode = kTypeCode;
    sepBarHeight = 0;
    fontSize = static_cast<float>(StdFontSize(kDefaultFontPoints));
}

bool CLCMultiEdit::AddItem(const char* title, const char* text, float width) {
    auto row = std::make_unique<CMultiEditInfo>();
    row->title = GetRscString(title);
    row->text = GetRscString(text);
    row->width = width;
    row->titleGap = 0.5f * gap;
    row->fontSize = fontSize;
    row->textColor = textColor;
    row->frameColor = frameColor;
    row->showBorder = showBorder;
    row->maxLength = maxLength;
    row->titleColor = captionColor;
    rows.push_back(std::move(row));
    return true;
}

std::string CLCMultiEdit::GetItemText(int index) const {
    if (index < 0 || index >= GetItemCount())
        return std::string();
    const CMultiEditInfo& row = *rows[index];
    return row.editor ? row.editor->GetPlainText() : row.text;
}

bool CLCMultiEdit::SetItemText(int index, const char* text) {
    if (index < 0 || index >= GetItemCount())
        return false;
    CMultiEditInfo& row = *rows[index];
    if (row.editor) {
        // Null counts as empty text. Unlike AddItem, this method looks up no "@key".
        row.editor->SetText(text ? text : "");
        row.editor->ScrollToStart();
    } else {
        row.text = text ? text : "";
    }
    return true;
}

bool CLCMultiEdit::BuildContent() {
    CCLayer* holder = CCLayer::create();
    const float width = contentWidth;
    // Starting at the right edge makes the first field open a line, and the starting y cancels the
    // gap that this subtracts. With a gap of 10 and fields 50 high, the first line lands at y -50
    // and the second at -110.
    float x = width, y = gap, lineHeight = 0;
    usedWidth = 0;
    for (const auto& row : rows) {
        CCNode* node = row->CreateNode(touchPriority, designScale);
        if (!node)
            continue;
        row->editor->SetHandler(this, event_selector(CLCMultiEdit::OnFieldEventHandler), nullptr);
        const CCSize size = node->getContentSize();
        if (lineHeight == 0)
            lineHeight = size.height;
        // One unit of slack keeps rounding from wrapping fields that just fill the line: at width
        // 600 and gap 10, two fields of 295 end at exactly 600 and stay together.
        if (x + size.width > width + 1) {
            x = 0;
            y -= gap + lineHeight;
            lineHeight = 0;
        }
        node->setPosition(ccp(x, y));
        usedWidth = std::max(usedWidth, x + size.width);
        x += size.width + gap;
        holder->addChild(node);
    }
    holder->setContentSize(CCSize(width, -y));
    addChild(holder);
    // Laid out below y = 0: everything moves up so that the first line is at the top.
    CCArray* children = holder->getChildren();
    // With y at -110 after two lines of 50, the first line moves to 60 and the last to 0. A holder
    // without children may have no array at all.
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPosition(child->getPosition() + ccp(0, -y));
    }
    contentNode = holder;
    return true;
}

void CLCMultiEdit::Clear() {
    for (const auto& row : rows) {
        if (row->editor)
            row->text = row->editor->GetPlainText();
        // These pointers don't keep the nodes alive, so they must be null before the base drops
        // the content; GetItemText then falls back to the saved string.
        row->editor = nullptr;
        row->frame = nullptr;
    }
    CLCBase::Clear();
}

void CLCMultiEdit::ResetBeforeInit() {
    rows.clear();
}

bool CLCMultiEdit::IsEmpty() {
    if (rows.empty())
        return true;
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) {
        return row->editor ? row->editor->IsEmpty() : row->text.empty();
    });
}

bool CLCMultiEdit::OnFieldEventHandler(int id, void* data1, void* data2, void*) {
    return OnFieldEvent(id, data1, data2);
}

bool CLCMultiEdit::OnFieldEvent(int id, void* data1, void*) {
    // The editor names itself first with its keys.
    if (id == CRichEdit::kEventTab) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->editor != data1)
                continue;
            // The modulo wraps the last field to the first: of three, index 2 leads to 0. A row
            // without an editor takes no focus, and the keyboard stays where it is.
            CRichEdit* next = rows[(i + 1) % rows.size()]->editor;
            if (next)
                next->attachWithIME();
            break;
        }
        return true;
    }
    // A detached editor is answered as handled with nothing done; other events go back as
    // unhandled.
    return id == CRichEdit::kEventDetached;
}
