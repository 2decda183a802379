/*
 * Edits one lesson through widgets that hold the input until OK. BuildControls fills the rows from
 * the lesson, the event handlers react to a change of kind or of teachers, and Save checks the
 * input, reads it and only then writes the lesson. The chosen teachers are kept in m_chosen beside
 * the pictures that show them, and the two have to change together. The price and refund rows come
 * and go with the kind, so they are retained apart from the list.
 */
#include "features/training/editors/CTrainingEditLesson.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/training/editors/vqTrainingPrice.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kSpacer = {239, 239, 239};
constexpr float kPosterRatio = 16.0f / 9.0f;

// Indexed by the Text enum, like m_edits and the array in TextField, so a new text or another
// order has to be made in all of them alike.
const struct {
    const char* hint;
    int limit;
} kTexts[] = {{"@tr_el_name", 20},    {"@tr_el_abs", 30},       {"@tr_el_type", 30},   {"@tr_el_base", 30},
              {"@tr_el_duration", 30}, {"@tr_el_classsize", 30}, {"@tr_el_object", 100}};

// Exact, so that saving again keeps the price: a float would round large amounts.
std::string PriceText(int price) {
    // Below 1 the field stays blank instead of showing 0.
    if (price < 1)
        return "";
    std::string text = std::to_string(price / 100);
    // The price counts hundredths, and a trailing zero is dropped: 1900 gives 19, 1950 gives 19.5,
    // 1905 gives 19.05 and 1999 gives 19.99.
    if (const int cents = price % 100; cents != 0)
        text += cents % 10 == 0 ? "." + std::to_string(cents / 10) : (cents < 10 ? ".0" : ".") + std::to_string(cents);
    return text;
}

// A missing edit or a null text becomes an empty string, since std::string must not be built from
// a null pointer.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// The index is not checked and must lie from 0 to kTextCount - 1. The pointer leads into the
// lesson itself, so it serves both to fill the edits and to write them back.
std::string* TextField(CTrainingLessonInfo* lesson, int text) {
    std::string* fields[] = {&lesson->name,     &lesson->abstract,  &lesson->type,       &lesson->base,
                             &lesson->duration, &lesson->classSize, &lesson->targetGroup};
    return fields[text];
}

}  // namespace

CTrainingEditLesson::CTrainingEditLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson, int* changed)
    : CTrainingSubEditor("@tr_el_title"), m_changed(changed) {
    // Both records are retained, but m_changed is a plain pointer: its int has to live as long as
    // Save can run.
    m_institution.reset(institution);
    m_lesson.reset(lesson);
}

CTrainingEditLesson* CTrainingEditLesson::create(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                                 int* changed) {
    if (!institution || !lesson)
        return nullptr;
    auto* screen = new CTrainingEditLesson(institution, lesson, changed);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingEditLesson::scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson, int* changed) {
    CTrainingEditLesson* screen = create(institution, lesson, changed);
    return screen ? SceneHolding(screen) : nullptr;
}

CTrainingEditLesson::~CTrainingEditLesson() = default;

void CTrainingEditLesson::BuildControls() {
    const float width = GetListView()->getViewSize().width;
    const float font = m_font;
    for (int text = 0; text < kTextCount; ++text) {
        m_edits[static_cast<size_t>(text)] =
            CreateInputEdit(kTexts[text].hint, TextField(m_lesson.get(), text)->c_str(), width, kTexts[text].limit);
        AddRow(m_edits[static_cast<size_t>(text)]);
    }
    const int tag = m_lesson->tag;
    m_kinds = CLCSwitchs::create();
    m_kinds->InitSwitchs(true, width);
    m_kinds->fontSize = font;
    // One kind comes up selected, and the audition wins over the trial: a tag of 0x03 selects the
    // audition, 0x04 the regular kind. The audition has to stay the first item, because
    // UpdatePriceRows tests for index 0, which is its position and not its value kAudition.
    m_kinds->AddItem("@tr_el_audition", (tag & kFlagAudition) != 0, kAudition);
    m_kinds->AddItem("@tr_el_suptaste", (tag & kFlagAudition) == 0 && (tag & kFlagTrial) != 0, kTrial);
    m_kinds->AddItem("@tr_el_formal", (tag & (kFlagAudition | kFlagTrial)) == 0, kRegular);
    m_kinds->event.SetHandler(this, event_selector(CTrainingEditLesson::OnKindEvent), nullptr);
    m_kinds->Build();
    AddRow(m_kinds);
    m_prices.reset(CLCMultiEdit::create());
    m_prices->fontSize = font;
    // The items follow the Price enum, by which Save reads their texts.
    m_prices->AddItem("@mooc_e_price", PriceText(m_lesson->price).c_str(), 100 * m_scale);
    m_prices->AddItem("@mooc_e_disprice", PriceText(m_lesson->discountPrice).c_str(), 100 * m_scale);
    m_prices->AddItem("@tr_el_pnote", m_lesson->priceNote.c_str(), 300 * m_scale);
    m_prices->SetLayoutWidth(width);
    m_prices->Build();
    AddRow(m_prices.get());
    m_refunds.reset(CLCSwitchs::create());
    m_refunds->InitSwitchs(false, width);
    m_refunds->fontSize = font;
    m_refunds->AddItem("@tr_el_returns_anytime", (tag & kRefundAnytime) != 0, kRefundAnytime);
    m_refunds->AddItem("@tr_el_returns_expire", (tag & kRefundExpiry) != 0, kRefundExpiry);
    m_refunds->Build();
    AddRow(m_refunds.get());
    m_posters = CLCImageList::create();
    m_posters->editable = true;
    m_posters->canDelete = true;
    m_posters->cropRatio = kPosterRatio;
    m_posters->SetCaption("@tr_e_poster", false, font, kGrey);
    vqJson none;
    // A lesson without posters starts from the empty object. The teacher row below starts from it
    // too and gets its pictures one by one.
    m_posters->InitFromJson(m_lesson->posters ? m_lesson->posters.get() : &none, width);
    m_posters->Build();
    AddRow(m_posters);
    AddRow(CLCEmpty::CreateSeparator(10 * m_scale, kSpacer));
    // The lesson names teachers by their order number. The outer loop runs over the lesson's own
    // list, so numbers 3 and 1 show in that sequence, and a number that no teacher of the
    // institution has is left out.
    for (int number : m_lesson->teachers)
        for (CTrainingTeacherInfo* teacher : m_institution->teachers)
            if (teacher->order == number)
                m_chosen.append(teacher);
    m_teacherPictures = CLCImageList::create();
    m_teacherPictures->editable = true;
    m_teacherPictures->canDelete = true;
    m_teacherPictures->roundCells = true;
    m_teacherPictures->SetCaption("@tr_el_teacher", false, font, kGrey);
    m_teacherPictures->InitFromJson(&none, width);
    for (CTrainingTeacherInfo* teacher : m_chosen)
        AddTeacherPicture(teacher);
    m_teacherPictures->event.SetHandler(this, event_selector(CTrainingEditLesson::OnTeacherListEvent), nullptr);
    m_teacherPictures->Build();
    AddRow(m_teacherPictures);
    AddCaption("@tr_el_hints");
    StartContent(m_lesson->intro);
    SortAndShow();
    // The price and refund rows went in above whatever the kind. For an audition they are taken
    // out here, after AddRow has given them their place in the order.
    UpdatePriceRows();
}

// The teacher goes along as the last argument, so that OnTeacherListEvent can match the picture's
// userPointer against m_chosen.
void CTrainingEditLesson::AddTeacherPicture(CTrainingTeacherInfo* teacher) {
    m_teacherPictures->AddImage(teacher->portrait.c_str(), teacher->portraitWidth, teacher->portraitHeight, nullptr,
                                teacher);
}

bool CTrainingEditLesson::ShowsPriceRows() const {
    return GetListView()->GetNodeIndex(m_prices.get()) >= 0;
}

// Adds or removes a row only where the list differs from what the kind asks for, so a repeated
// call with the same kind adds nothing twice.
void CTrainingEditLesson::UpdatePriceRows() {
    const bool audition = m_kinds->GetSelectedIndex() == 0;
    for (CLCBase* row : {static_cast<CLCBase*>(m_prices.get()), static_cast<CLCBase*>(m_refunds.get())}) {
        const bool shown = GetListView()->GetNodeIndex(row) >= 0;
        if (audition && shown)
            GetListView()->RemoveNode(row);
        else if (!audition && !shown)
            GetListView()->AddNode(row);
    }
    // A row that was added again has to be sorted back between the kinds and the posters, by the
    // order number it got from AddRow.
    GetListView()->SortCells(CompareControlOrder);
    GetListView()->ReloadKeepPosition();
}

bool CTrainingEditLesson::OnKindEvent(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    UpdatePriceRows();
    return true;
}

bool CTrainingEditLesson::OnTeacherListEvent(int id, void*, void* entry, void*) {
    if (id == CLCImageList::kEventBeforeAdd) {
        OfferTeachers();
        return true;  // the menu takes the place of the picture picker
    }
    if (id == CLCImageList::kEventBeforeDelete) {
        // Only m_chosen is updated here; returning false leaves the removal of the picture to the
        // list. With a null entry the loop does not run.
        auto* picture = static_cast<CImageRscInfo*>(entry);
        for (size_t i = 0; picture && i < m_chosen.size(); ++i)
            if (m_chosen[i] == picture->userPointer) {
                m_chosen.removeAt(i);
                break;
            }
        return false;
    }
    // A tap on a portrait opens nothing.
    return id == CLCImageList::kEventBeforeEdit;
}

bool CTrainingEditLesson::OfferTeachers() {
    m_offered.clear();
    CLabelSelect* menu = CLabelSelect::create();
    // A label's number is the teacher's position in m_offered, so a teacher is pushed only after
    // AddLabel has accepted the name. With teachers A, B and C and B already chosen, A gets 0 and
    // C gets 1.
    for (CTrainingTeacherInfo* teacher : m_institution->teachers)
        if (std::find(m_chosen.begin(), m_chosen.end(), teacher) == m_chosen.end() &&
            menu->AddLabel(teacher->name.c_str(), static_cast<int>(m_offered.size())))
            m_offered.push_back(teacher);
    if (m_offered.empty()) {
        GetDialogServices().ShowAutoClearToast(GetMsgString("@tr_noteacher"), 2, 2, ccWHITE, ccBLACK);
        return false;
    }
    menu->SetHandlerRetained(this, event_selector(CTrainingEditLesson::OnTeacherPicked), nullptr);
    menu->Show(m_teacherPictures, ccc3(80, 80, 80), 255);
    return true;
}

bool CTrainingEditLesson::OnTeacherPicked(int id, void* menu, void*, void*) {
    // Any event other than a choice, or an index outside m_offered, changes nothing but still
    // counts as handled.
    const int index = menu ? static_cast<CLabelSelect*>(menu)->GetSelectedIndex() : -1;
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(m_offered.size()))
        return true;
    ChooseTeacher(m_offered[static_cast<size_t>(index)]);
    return true;
}

// Null and a teacher already chosen are ignored, so a picture is not added twice. A new one needs
// the picture row built again and the list reloaded around it.
void CTrainingEditLesson::ChooseTeacher(CTrainingTeacherInfo* teacher) {
    if (!teacher || std::find(m_chosen.begin(), m_chosen.end(), teacher) != m_chosen.end())
        return;
    m_chosen.append(teacher);
    AddTeacherPicture(teacher);
    m_teacherPictures->Build();
    GetListView()->ReloadKeepPosition();
}

// An audition returns early and carries no refund bits, even if options were ticked before the
// kind changed. A trial with refund at any time gives 0x02 | 0x04 = 0x06.
int CTrainingEditLesson::ChosenFlags() const {
    const int kind = m_kinds->GetItemValue(m_kinds->GetSelectedIndex());
    if (kind == kAudition)
        return kFlagAudition;
    int flags = kind == kTrial ? kFlagTrial : 0;
    for (int i = 0; i < m_refunds->GetItemCount(); ++i)
        if (m_refunds->GetItem(i)->selected)
            flags |= m_refunds->GetItemValue(i);
    return flags;
}

bool CTrainingEditLesson::Save() {
    if (TextOf(m_edits[kName]).empty()) {
        Refuse("@msg_cmn_empty");
        return false;
    }
    if (m_posters->GetImageCount() == 0) {
        Refuse("@tr_noposter");
        return false;
    }
    const int flags = ChosenFlags();
    std::optional<int> price = 0;
    std::optional<int> discount = 0;
    // Only the audition yields exactly kFlagAudition, as the other kinds never set that bit. It
    // skips the price fields, whose row is then out of the list, and is stored with price and
    // discount 0.
    if (flags != kFlagAudition) {
        price = ReadTrainingPrice(m_prices->GetItemText(kPrice), 0);
        // The discount is read only once the price is valid. It may equal the price but not exceed
        // it: 5000 with 4000 passes, 5000 with 6000 is refused.
        discount = price ? ReadTrainingPrice(m_prices->GetItemText(kDiscount), *price) : std::nullopt;
        if (!price || !discount || *price < *discount) {
            Refuse("@tr_invalidprice");
            return false;
        }
    }
    // Posters and introduction go into locals first, because reading either can fail and the
    // lesson must then still hold its old values.
    auto posters = std::make_unique<vqJson>();
    std::string intro;
    if (!m_posters->SaveToJson(posters.get(), nullptr) || !ReadContent(&intro))
        return false;
    // Everything was read: only now does the lesson change.
    for (int text = 0; text < kTextCount; ++text)
        *TextField(m_lesson.get(), text) = TextOf(m_edits[static_cast<size_t>(text)]);
    m_lesson->priceNote = m_prices->GetItemText(kNote);
    m_lesson->tag = flags;
    m_lesson->price = *price;
    m_lesson->discountPrice = *discount;
    m_lesson->posters = std::move(posters);
    m_lesson->teachers.clear();
    // Stored as order numbers in the sequence of m_chosen, the form that BuildControls turns back
    // into teachers.
    for (CTrainingTeacherInfo* teacher : m_chosen)
        m_lesson->teachers.push_back(teacher->order);
    m_lesson->intro = intro;
    if (m_changed)
        *m_changed = 1;
    Close();
    return true;
}
