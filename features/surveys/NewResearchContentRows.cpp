/*
 * Turns a description into rows appended to a list. Text that parses as a document with a "list"
 * array gives one control per usable item and a further row for a note; any other text becomes a
 * single text row. Each row passes through Append, which orders it and builds it before the list
 * takes it. Laying the list out afterwards is left to the caller.
 */
#include "features/surveys/NewResearchContentRows.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColour{80, 80, 80};
constexpr ccColor3B kNoteColour{128, 128, 128};

void Append(CLCListView* list, CLCBase* row, int kind, int index, float left) {
    row->lrBorderGap = left;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    row->SetLayoutOrder(kind, index, 0);
    row->Build();
    list->listView->AddNode(row);
}

}  // namespace

void NewResearchContentRows::Add(const std::string& describe) const {
    if (describe.empty() || !list || !list->listView)
        return;
    vqJson content;
    // Null stands for both a failed parse and a document without "list"; an empty array is
    // neither, and adds no rows.
    const std::vector<vqJsonNode*>* items =
        content.parse(describe.c_str()) ? content.getArray("list") : nullptr;
    if (!items) {
        CLCText* text = CLCText::create();
        text->InitText(describe.c_str(), fontSize, 0, kTextColour, list->getContentSize().width);
        Append(list, text, kind, 0, left);
        return;
    }
    // The description is the author's, read as outside content.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    int index = 0;
    for (vqJsonNode* node : *items) {
        vqJson* item = node ? node->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, 0) : nullptr;
        if (!control)
            continue;
        if (control->UsesImageViewer() && viewer) {
            // The caller's pointer keeps the viewer, so later rows and later calls reuse it.
            if (!*viewer) {
                *viewer = vqImageViewerTool::create();
                (*viewer)->retain();
            }
            control->SetImageViewer(*viewer);
        }
        if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
            edit->inputEnabled = false;
            edit->fontSize = fontSize;
            edit->SetTextColor(kTextColour);
        } else if (auto* headline = dynamic_cast<CLCHeadLine*>(control)) {
            headline->fontSize = fontSize;
        }
        // Notes take a number too: two items, the first with a note, get 0, 1 and 2. A skipped
        // item uses none.
        Append(list, control, kind, index++, left);
        const char* note = item->getString("note", "");
        if (*note) {
            CLCText* text = CLCText::create();
            text->InitText(note, fontSize, 0, kNoteColour, list->getContentSize().width);
            Append(list, text, kind, index++, left);
        }
    }
}
