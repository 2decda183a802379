/*
 * Builds the list rows of a flip class homework by cloning the page's templates, and updates them
 * as the pupil works. AddFlipClassItems comes first: it walks the sub-items, gives each section a
 * numbered title and its content rows, and fills the shared state the other methods use. That
 * state is the entries with their buttons, which OpenSection and RefreshOpened reach by index, and
 * the online rows by item, which ShowProgress adjusts and ShowResults replaces.
 */
#include "features/homework/answering/vqHWFlipClassItems.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/detail/vqHomeworkDetailScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kThumbsPerRow = 6;
constexpr float kIntroductionScale = 1.2f;
// Values of a content element's "type". AddMediaRows turns the picture, voice and video types into
// thumbnails and kDocuments into name rows; kText matters only for the introduction.
enum ContentType {
    kText = 10,
    kPicture = 20,
    kPictureList = 21,
    kVoice = 22,
    kVoicePicture = 23,
    kVideo = 30,
    kDocuments = 51
};

// Carries a small number in a handler's user data pointer, going through intptr_t to match the
// pointer's width.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// One answered question is enough. Topics whose type is not above kNotice are left out, as in the
// count AddOnlineItem shows.
bool Answered(vqFlipClassItem* item) {
    return std::any_of(item->items.begin(), item->items.end(), [](vqTopicObject* topic) {
        return topic && topic->GetItemType() > vqTopicObject::kNotice &&
               topic->answerState != vqTopicObject::kNotAnswered;
    });
}

// The content elements of an item's first question.
std::vector<vqJson*> ContentOf(vqFlipClassItem* item, vqJson* holder) {
    std::vector<vqJson*> elements;
    vqTopicObject* first = item->getFirstItem();
    vqJson* content = first ? first->GetContentJson(vqTopicObject::kQuestion) : nullptr;
    // The returned elements point into this copy, which is placed in the holder: the holder must
    // live as long as they are used, and changes to them do not reach the topic's own content.
    vqJson* copy = content ? content->clone() : nullptr;
    if (!copy)
        return elements;
    holder->setObject("content", copy, true);
    std::vector<vqJsonNode*>* list = copy->getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        if (vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr)
            elements.push_back(element);
    }
    return elements;
}

}  // namespace

// Appends below the rows added so far. A missing template gives null and uses up no order number.
CLCBase* vqHWFlipClassItems::AddRow(const char* templateName) {
    CLCBase* row = page->CloneTemplate(templateName);
    if (!row)
        return nullptr;
    row->SetLayoutOrder(nextOrder++, 0, 0);
    scene->GetList()->AddItem(row, -1);
    return row;
}

// Starts a section: a Panel_122 row, then the title row. It must run before the section's
// AddEntry, which hands the number raised here to the detail entry.
void vqHWFlipClassItems::AddItemTitleRow(const char* title) {
    AddRow("Panel_122");
    CLCBase* row = AddRow("Panel_18_1_4_0_1_0_2");
    ++number;
    sections.emplace_back(number, title);
    if (auto* label = FindChildAs<CLCText>(row, "Label_30"))
        label->SetText(std::to_string(number).c_str());
    if (auto* label = FindChildAs<CLCText>(row, "Label_19_0"))
        label->SetText(GetRscString(title));
    for (const char* hidden : {"Label_19_0_0", "Label_19_0_0_1"}) {
        if (CLCBase* control = FindChildAs<CLCBase>(row, hidden))
            control->setVisible(false);
    }
}

bool vqHWFlipClassItems::AddFlipClassItems() {
    auto* flip = dynamic_cast<vqHomeworkFlipClass*>(scene->GetHomework());
    if (!flip)
        return false;
    // These two rows take fixed orders from kIntroduction on instead of nextOrder; the second one
    // receives the introduction's content.
    for (const auto& [name, order] : {std::pair<const char*, int>{"Panel_18_1_4_0_1_0", kIntroduction},
                                      {"Panel_18_1_4_0_1_0_1", kIntroduction + 1}}) {
        CLCBase* row = page->CloneTemplate(name);
        if (!row)
            return false;
        row->SetLayoutOrder(order, 0, 0);
        scene->GetList()->AddItem(row, -1);
        if (order == kIntroduction + 1)
            AddIntroduction(row);
    }
    std::vector<vqFlipClassItem*> run;
    const std::vector<vqFlipClassItem*>& items = flip->getSubItems();
    for (size_t i = 0; i < items.size(); ++i) {
        vqFlipClassItem* item = items[i];
        // Neighbouring content items share one document section, and the item at index 0 is left
        // out because it is the introduction. For content, content, content, online, content the
        // sections are 1 documents (items 1 and 2), 2 online, 3 documents (item 4).
        if (item->getType() == vqFlipClassItem::kContentItem) {
            if (i > 0)
                run.push_back(item);
            continue;
        }
        // An item of another kind ends the run, whose section must be added first to get the lower
        // number and stand above.
        CloseDocumentRun(&run);
        switch (item->getType()) {
            case vqFlipClassItem::kWeikeItem: {
                AddItemTitleRow("@hw_txt_weike");
                AddMediaRows({item});
                vqHWDetailEntry* entry =
                    AddEntry(vqHWDetailEntry::kWeike, FindChildAs<CLCBase>(AddRow("Panel_117_0_0_0"), "Button_119"));
                if (entry)
                    entry->SetSubItem(item);
                break;
            }
            case vqFlipClassItem::kSubjectiveItem:
                AddItemTitleRow("@hw_txt_subject");
                AddSubjectItem(item);
                break;
            case vqFlipClassItem::kOnlineItem:
                AddItemTitleRow("@hw_txt_online");
                AddOnlineItem(item);
                break;
            default:
                break;
        }
    }
    // A run that reaches the end of the list has no following item to close it.
    CloseDocumentRun(&run);
    return true;
}

void vqHWFlipClassItems::CloseDocumentRun(std::vector<vqFlipClassItem*>* run) {
    if (run->empty())
        return;
    AddItemTitleRow("@hw_txt_document");
    AddMediaRows(*run);
    // One entry stands for the whole run, so its button opens all the items together.
    if (vqHWDetailEntry* entry =
            AddEntry(vqHWDetailEntry::kContentRun, FindChildAs<CLCBase>(AddRow("Panel_117_0_0_0"), "Button_119"))) {
        for (vqFlipClassItem* item : *run)
            entry->AddItem(item);
    }
    // Emptied for the caller, which collects the next run in the same vector.
    run->clear();
}

// Thumbnails six to a row, then one row per document name.
void vqHWFlipClassItems::AddMediaRows(const std::vector<vqFlipClassItem*>& items) {
    std::vector<std::string> names;
    CLCBase* thumbs = nullptr;
    // Counts over all the items, so thumbnails of different items fill the same row before a new
    // one starts.
    int shown = 0;
    for (vqFlipClassItem* item : items) {
        vqJson holder;
        for (vqJson* element : ContentOf(item, &holder)) {
            const int type = element->getInt("type", 0);
            if (type == kDocuments) {
                std::vector<vqJsonNode*>* docs = element->getArray("doclist");
                for (size_t d = 0; docs && d < docs->size(); ++d) {
                    if (vqJson* doc = (*docs)[d] ? (*docs)[d]->getObject() : nullptr)
                        names.emplace_back(doc->getString("name", ""));
                }
                // The names wait until the loops are done, so that their rows come below all the
                // thumbnails.
                continue;
            }
            const char* picture = type == kPictureList ? "ui/NewHomeWork/fzimagelist.png"
                                  : type == kVoice     ? "ui/NewHomeWork/fzaudio.png"
                                  : type == kVideo     ? "ui/NewHomeWork/fzvideo.png"
                                                       : nullptr;
            const bool linked = type == kPicture || type == kVoicePicture;
            // Text and unknown types leave here before a slot is counted, so they make no gap in
            // the row.
            if (!picture && !linked)
                continue;
            // The seventh thumbnail has shown at 6, which gives slot 0 and a new row. Slot 0 is
            // named Image_36, slot 1 Image_36_0, and so on to slot 5 with Image_36_4.
            const int slot = shown++ % kThumbsPerRow;
            if (slot == 0)
                thumbs = AddRow("Panel_35");
            const std::string name =
                slot == 0 ? std::string("Image_36") : "Image_36_" + std::to_string(slot - 1);
            auto* image = FindChildAs<CLCImage>(thumbs, name.c_str());
            if (image && picture)
                image->SetImageFile(picture);
            else if (image)
                image->SetImageURL(element->getString("image", ""));
        }
    }
    // Slots a row did not fill stay empty.
    if (thumbs) {
        // With 8 thumbnails the last row starts hiding at slot 2, so Image_36_1 to Image_36_4 go.
        // With 12 the remainder is 0, the last row is full and the loop does not run.
        for (int slot = shown % kThumbsPerRow; slot != 0 && slot < kThumbsPerRow; ++slot) {
            const std::string name = "Image_36_" + std::to_string(slot - 1);
            if (CLCBase* image = FindChildAs<CLCBase>(thumbs, name.c_str()))
                image->setVisible(false);
        }
    }
    for (const std::string& name : names) {
        auto* label = FindChildAs<CLCText>(AddRow("Panel_18_1_4_0_1_0_2_0"), "Label_19_0");
        if (label) {
            label->SetOverflowEllipsis(true, "..");
            label->SetText(name.c_str());
        }
    }
}

void vqHWFlipClassItems::AddOnlineItem(vqFlipClassItem* item) {
    // Handed-in work shows its result at once. Such an item gets no onlineRows entry, so
    // ShowProgress and ShowResults pass it by.
    if (scene->GetHomework()->hasState(vqHomework::kSubmitted)) {
        AddResultRow(item, nextOrder++);
        return;
    }
    CLCBase* row = AddRow("Panel_77");
    if (auto* label = FindChildAs<CLCText>(row, "Label_80"))
        label->SetText(item->getName().c_str());
    const int questions =
        static_cast<int>(std::count_if(item->items.begin(), item->items.end(), [](vqTopicObject* t) {
            return t && t->GetItemType() > vqTopicObject::kNotice;
        }));
    std::string count;
    FormatRscString(&count, "@hw_txt_topic_count_alt", questions);
    if (auto* label = FindChildAs<CLCText>(row, "Label_82"))
        label->SetText(count.c_str());
    // Both buttons start the same action on the item; ShowProgress decides which of them is seen.
    for (const char* name : {"Button_81", "Button_81_0"}) {
        if (CLCBase* button = FindChildAs<CLCBase>(row, name)) {
            button->setUserData(item);
            button->event.SetHandler(scene, event_selector(vqHWTopicScene::OnAction),
                                     AsData(vqHWTopicScene::kActionAnswer));
        }
    }
    // Recorded before ShowProgress, which finds the row through this map.
    onlineRows[item] = row;
    ShowProgress(item);
}

// The item is answered on its detail page.
void vqHWFlipClassItems::AddSubjectItem(vqFlipClassItem* item) {
    AddMediaRows({item});
    CLCBase* row = AddRow("Panel_933");
    if (CLCBase* label = FindChildAs<CLCBase>(row, "Label_95"))
        label->setVisible(false);
    auto* button = FindChildAs<CLCButton>(row, "Button_94");
    if (button && scene->GetHomework()->hasState(vqHomework::kExpired))
        button->SetText("@hw_txt_makeup");
    // The button may be missing or the entry refused; AddEntry then returns null and the row stays
    // without an action.
    if (vqHWDetailEntry* entry = AddEntry(vqHWDetailEntry::kAnswerItem, button))
        entry->SetSubItem(item);
}

// Ties a button to a new detail entry under the current section number. Null, with nothing
// recorded, when the control is not a button or no entry is made.
vqHWDetailEntry* vqHWFlipClassItems::AddEntry(int kind, CLCBase* control) {
    auto* button = dynamic_cast<CLCButton*>(control);
    vqHWDetailEntry* entry = button ? vqHWDetailEntry::create(scene->GetHomework(), kind, number) : nullptr;
    if (!entry)
        return nullptr;
    entry->retain();
    // The size before the push is the index the new entry will have. The button is pushed along
    // with it, so entries and entryButtons must stay parallel for RefreshOpened.
    button->event.SetHandler(scene, event_selector(vqHWTopicScene::OnOpenItem),
                             AsData(static_cast<int>(entries.size())));
    entries.push_back(entry);
    entryButtons.push_back(button);
    return entry;
}

// Matches the retain in AddEntry. The buttons were not retained, so they are not released here.
vqHWFlipClassItems::~vqHWFlipClassItems() {
    for (vqHWDetailEntry* entry : entries)
        entry->release();
}

bool vqHWFlipClassItems::OpenSection(size_t index) {
    if (index >= entries.size())
        return false;
    vqHWDetailEntry* entry = entries[index];
    // Set at each opening, so the entry carries the student the scene holds now.
    entry->SetStudent(scene->GetStudentInfo());
    if (!vqHomeworkDetailScene::Open(entry))
        return false;
    // Noted only after the page opened; a failed attempt leaves the earlier index for
    // RefreshOpened.
    opened = static_cast<int>(index);
    return true;
}

// Changes the button's caption once the item opened last has something in its answer editor. A
// negative index means none was opened, and entries of other kinds keep their caption.
void vqHWFlipClassItems::RefreshOpened() {
    if (opened < 0 || entries[opened]->GetKind() != vqHWDetailEntry::kAnswerItem)
        return;
    vqFlipClassItem* item = entries[opened]->GetSubItem();
    vqTopicObject* first = item ? item->getFirstItem() : nullptr;
    vqTopicAnswerEditor* editor = first ? first->GetAnswerEditor() : nullptr;
    if (editor && !editor->IsEmpty())
        entryButtons[opened]->SetText("@hw_txt_check");
}

// Takes the order from the caller, so that a result can stand exactly where an online row stood.
CLCBase* vqHWFlipClassItems::AddResultRow(vqFlipClassItem* item, int order) {
    CLCBase* row = page->CloneTemplate("Panel_18_1_3_4");
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, 0, 0);
    scene->GetList()->AddItem(row, -1);
    scene->ShowOnlineResult(row, item);
    return row;
}

void vqHWFlipClassItems::ShowResults() {
    for (const auto& [item, row] : onlineRows) {
        // Read before the removal, which may destroy the row.
        const int order = row->layoutOrder;
        scene->GetList()->listView->RemoveNode(row);
        AddResultRow(item, order);
    }
    // The rows are gone from the list; with the map empty, a later ShowProgress finds nothing and
    // a second call changes nothing.
    onlineRows.clear();
}

// Replaces the first textcolor value. A missing key or quote passes npos along to close, and the
// markup comes back unchanged. The cut runs from the opening quote through the closing one, so
// kIntroductionColour takes the place of the value together with its quotes.
std::string vqHWFlipClassItems::ColourIntroduction(const std::string& markup) {
    const size_t key = markup.find("textcolor");
    const size_t open = key == std::string::npos ? key : markup.find('"', key);
    const size_t close = open == std::string::npos ? open : markup.find('"', open + 1);
    if (close == std::string::npos)
        return markup;
    return markup.substr(0, open) + kIntroductionColour + markup.substr(close + 1);
}

// The introduction's first element in the place of the row's label, its text in the page's colour.
void vqHWFlipClassItems::AddIntroduction(CLCBase* row) {
    // AddFlipClassItems has already checked the homework's type before it calls this, which the
    // static cast relies on.
    auto* flip = static_cast<vqHomeworkFlipClass*>(scene->GetHomework());
    auto* label = FindChildAs<CLCText>(row, "Label_19_0");
    if (!label || flip->getSubItems().empty())
        return;
    vqJson holder;
    const std::vector<vqJson*> elements = ContentOf(flip->getSubItems().front(), &holder);
    if (elements.empty())
        return;
    vqJson* element = elements.front();
    // Only the holder's copy is recoloured; the topic keeps its own colour.
    if (element->getInt("type", 0) == kText)
        element->setStdString("content", ColourIntroduction(element->getString("content", "")));
    CLCBase* control = CLCBase::CreateFromJson(element, label->getContentSize().width);
    if (!control)
        return;
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        // A label of size 30 gives text of size 36. These settings come before Build, and the text
        // is for reading only.
        edit->fontSize = label->fontSize * kIntroductionScale;
        edit->editable = false;
        edit->inputEnabled = false;
        edit->SetTextColor(label->textColor);
    }
    control->Build();
    // Anchor, position and parent are taken from the label while it is still in place; removing it
    // may destroy it, so that comes last.
    control->setAnchorPoint(label->getAnchorPoint());
    control->setPosition(label->getPosition());
    label->getParent()->addChild(control);
    label->removeFromParent();
}

// Shows Button_81 until a question of the item is answered and Button_81_0 from then on, so the
// two are not seen together. An item without an online row is ignored.
void vqHWFlipClassItems::ShowProgress(vqFlipClassItem* item) {
    const auto found = onlineRows.find(item);
    if (found == onlineRows.end())
        return;
    const bool started = Answered(item);
    if (CLCBase* start = FindChildAs<CLCBase>(found->second, "Button_81"))
        start->setVisible(!started);
    if (CLCBase* more = FindChildAs<CLCBase>(found->second, "Button_81_0"))
        more->setVisible(started);
}
