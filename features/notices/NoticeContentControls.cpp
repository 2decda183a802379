/*
 * Turns a notice's content document into read-only list rows and decides which attachments of a
 * topic are shown. AddNoticeContentControls makes a control for each usable item, adapts it for
 * reading, gives it an order key and sorts the whole list, so blocks added by separate calls stand
 * by key and not by time of adding. The returned key is meant for the next block.
 */
#include "features/notices/NoticeContentControls.h"

#include "base/vqJson.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kReadingText = {80, 80, 80};
constexpr int kContentFontPoints = 35;
constexpr ccColor3B kNoteText = {128, 128, 128};

// Adapts the control by its actual type; a control of another type stays as it was created.
void ShowForReading(CLCBase* control, bool voteFlag) {
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        MakeReadOnly(edit);
    } else if (auto* headline = dynamic_cast<CLCHeadLine*>(control)) {
        headline->fontSize = NoticeContentFontSize();
    } else if (auto* vote = dynamic_cast<CLCVote*>(control)) {
        vote->preview = voteFlag;
    }
}

CLCBase* MakeNote(const char* note, float width) {
    CLCText* text = CLCText::create();
    if (!text)
        return nullptr;
    text->fontSize = NoticeContentFontSize();
    text->textColor = kNoteText;
    text->multiLine = true;
    text->SetLayoutWidth(width);
    text->SetText(note);
    return text;
}

}  // namespace

float NoticeContentFontSize() {
    return static_cast<float>(StdFontSize(kContentFontPoints));
}

void MakeReadOnly(CLCEdit* edit) {
    edit->SetTextColor(kReadingText);
    edit->fontSize = NoticeContentFontSize();
    edit->editable = false;
    edit->inputEnabled = false;
}

int AddNoticeContentControls(CListView* list, vqJson* content, int orderKey, bool voteFlag) {
    // A null content and a document without the array both end in a null pointer here, and the key
    // comes back unused.
    std::vector<vqJsonNode*>* items = content ? content->getArray("list") : nullptr;
    if (!list || !items)
        return orderKey;
    const float width = list->getViewSize().width;
    int subKey = 0;
    for (vqJsonNode* item : *items) {
        vqJson* object = item ? item->getObject() : nullptr;
        if (!object)
            continue;
        CLCBase* control = CLCBase::CreateFromJson(object, width);
        if (!control)
            continue;
        ShowForReading(control, voteFlag);
        const char* note = object->getString("note", "");
        CLCBase* noteText = *note ? MakeNote(note, width) : nullptr;
        for (CLCBase* made : {control, noteText}) {
            if (!made)
                continue;
            // The sub-key counts rows, not items: a first item with a note takes 1 and 2, and the
            // next item gets 3.
            made->SetLayoutOrder(orderKey, ++subKey, 0);
            // The list builds the rows it shows.
            list->AddNode(made);
        }
    }
    SortNoticeRows(list);
    list->ScrollToBeginning(false);
    return orderKey + 1;
}

void LimitTouchesToList(CListView* list) {
    // The area is a snapshot in world coordinates held in globals, so it has to be set again after
    // the list moves or changes its size.
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

void SortNoticeRows(CListView* list) {
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

std::vector<CLCBase*> SelectShownAttachments(const std::vector<CLCBase*>& controls, bool sendersView) {
    std::vector<CLCBase*> shown;
    bool showsOther = false;
    bool keptUnreadable = false;
    // This pass must finish before any item is dropped, because a readable item may come last. It
    // also opens the events on the sender's view before mayRead is read.
    for (CLCBase* control : controls) {
        auto* event = dynamic_cast<CLCSelectEventStudent*>(control);
        if (event && sendersView)
            event->ShowToEveryone();
        showsOther = showsOther || !event || event->mayRead;
    }
    for (CLCBase* control : controls) {
        auto* event = dynamic_cast<CLCSelectEventStudent*>(control);
        if (event && !event->mayRead) {
            // Two unreadable events alone leave the first; an unreadable event beside a text
            // leaves just the text.
            if (showsOther || keptUnreadable)
                continue;
            keptUnreadable = true;
        }
        shown.push_back(control);
    }
    return shown;
}
