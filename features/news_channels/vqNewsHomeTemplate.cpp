/*
 * Ties a home-page template type to the controls of its layout and moves a page document's texts
 * and pictures in and out of them. SectionsOf holds one table per type, Collect resolves it
 * against a loaded scroll view, and the other methods work on the lists Collect leaves. A field's
 * or picture's place in those lists is its number in the document, so Fill and Write agree only
 * while the table order stays the same. Fill, Grow and SetSpacer's owner rely on Stack to lay the
 * sections out again once a height or the spacer changes.
 */
#include "features/news_channels/vqNewsHomeTemplate.h"

#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;
using Template = vqNewsHomeTemplate;
using Kind = vqNewsHomeTemplate::Kind;

namespace {

// Names are looked up inside the section, not in the whole view, so several sections can use the
// same control names.
struct FieldSpec {
    const char* name;
    Kind kind;
    const char* pencil;
};
struct PictureSpec {
    const char* name;
    // The control that is shown over the picture's section while editing and that PictureOfArea
    // matches.
    const char* area;
};
// One section of a template's scroll view; the sections are listed in the order that numbers the page's
// members, and shown in their own order.
struct SectionSpec {
    const char* name;
    // Sort key for the place on screen, counted from the top; it has no influence on the member
    // numbers.
    int order;
    std::vector<FieldSpec> fields;
    std::vector<PictureSpec> pictures;
    // Optional controls: Collect skips a missing one, while a missing field, pencil or picture
    // makes it fail.
    std::vector<const char*> decorations;
};

const std::vector<const char*> kBand = {"Image_15", "Image_14", "Image_16"};
const std::vector<const char*> kCards = {"Image_43", "Image_43_0"};

SectionSpec Band(const char* name, int order, Kind kind) {
    return {name, order, {{"TextField_17", kind, "Image_60"}}, {}, kBand};
}
SectionSpec Picture(const char* name, int order) {
    return {name, order, {}, {{"Image_21", "Panel_32"}}, {}};
}
SectionSpec Cards(const char* name, int order, const char* firstArea, const char* secondArea) {
    return {name,
            order,
            {{"TextField_17_0", Kind::Short, "Image_60"}, {"TextField_17_0_1", Kind::Short, "Image_61"}},
            {{"Image_40", firstArea}, {"Image_40_0", secondArea}},
            kCards};
}

// The tables are built once and handed out by reference. An unknown type gets the empty list,
// which Collect treats as failure.
const std::vector<SectionSpec>& SectionsOf(int type) {
    // The three bands come first and become edit1 to edit3 although they are shown in places 1, 3
    // and 7. Panel_36 then holds edit4 and the two card sections edit5 to edit8. Pictures are
    // counted separately: Panel_20 is image1, Panel_36 image2, the cards image3 to image6. Moving
    // an entry would renumber the members of pages already stored.
    static const std::vector<SectionSpec> one = {
        Band("Panel_19", 1, Kind::Fixed),
        Band("Panel_19_0", 3, Kind::Growing),
        Band("Panel_19_1", 7, Kind::Growing),
        Picture("Panel_20", 2),
        {"Panel_36",
         4,
         {{"TextField_17_0", Kind::Long, "Image_60"}},
         {{"Image_34", "Panel_32_0"}},
         {"Image_35"}},
        Cards("Panel_55", 5, "Panel_32_0_1", "Panel_32_0_1_2"),
        Cards("Panel_55_0", 6, "Panel_32_0_1_3", "Panel_32_0_1_33"),
    };
    // Here the picture sections give image1 to image4, the cards edit1 to edit4 with image5 to
    // image8, and the closing band edit5.
    static const std::vector<SectionSpec> two = {
        Picture("Panel_20_2", 1),
        Picture("Panel_20", 2),
        Picture("Panel_20_0", 3),
        Picture("Panel_20_1", 4),
        Cards("Panel_55", 5, "Panel_32_0_1", "Panel_32_0_1_2"),
        Cards("Panel_55_0", 6, "Panel_32_0_1_3", "Panel_32_0_1_33"),
        Band("Panel_19_1", 7, Kind::Growing),
    };
    // Panel_36_0 is the one section with two pictures, image2 and image3, beside its text edit1;
    // the bands that follow are edit2 and edit3.
    static const std::vector<SectionSpec> three = {
        Picture("Panel_20_2", 1),
        {"Panel_36_0",
         2,
         {{"TextField_17_0", Kind::Long, "Image_60_0"}},
         {{"Image_34", "Panel_32_0_0"}, {"Image_34_0", "Panel_32_0"}},
         {"Image_35"}},
        Picture("Panel_20_1", 3),
        Band("Panel_19_1_0", 4, Kind::Growing),
        Picture("Panel_20_1_0", 5),
        Band("Panel_19_1", 6, Kind::Growing),
    };
    static const std::vector<SectionSpec> none;
    switch (type) {
        case Template::kOne:
            return one;
        case Template::kTwo:
            return two;
        case Template::kThree:
            return three;
        default:
            return none;
    }
}

// Members count from 1 while the lists count from 0: prefix "edit" and index 0 give "edit1".
std::string Member(const char* prefix, size_t index) {
    char key[32];
    snprintf(key, sizeof key, "%s%zu", prefix, index + 1);
    return key;
}

// An address of the stored page as a picture may show it: never a file of this computer.
std::string OutsideAddress(const char* value) {
    // Null, empty and unparsable values all end as an empty string. What is returned is the parsed
    // reference written out again, not the raw value.
    CResourceRef reference;
    if (!value || !*value || !reference.Parse(value, CResourceRef::Origin::Outside) || reference.IsEmpty())
        return {};
    return reference.ToString();
}

}  // namespace

// The null result also serves as the test for a known type when a stored "modeltype" is read.
const char* Template::LayoutOf(int type) {
    switch (type) {
        case kOne:
            return "ui/NewsScene/mb1.json";
        case kTwo:
            return "ui/NewsScene/mb2.json";
        case kThree:
            return "ui/NewsScene/mb3.json";
        default:
            return nullptr;
    }
}

// Unlike LayoutOf, an unknown type falls back to the first template's name here, so the result is
// never null.
const char* Template::TitleOf(int type) {
    switch (type) {
        case kTwo:
            return "@education_news_model_two";
        case kThree:
            return "@education_news_model_three";
        default:
            return "@education_news_model_one";
    }
}

std::string Template::PageKey(int channelId) {
    // The id is written as unsigned, so a negative one gives a large number and no minus sign: -1
    // becomes 4294967295.
    return "newshomepage_" + std::to_string(static_cast<unsigned>(channelId));
}

bool Template::Collect(int type, CLCScrollView* view) {
    const std::vector<SectionSpec>& specs = SectionsOf(type);
    if (specs.empty() || !view)
        return false;
    // Everything is gathered in a local object that replaces this one only at the end, so an early
    // return leaves the previous contents untouched.
    Template found;
    found.m_nType = type;
    found.m_pView = view;
    std::vector<std::pair<int, CLCBase*>> ordered;
    for (const SectionSpec& spec : specs) {
        CLCBase* section = view->FindByName(spec.name);
        if (!section)
            return false;
        ordered.emplace_back(spec.order, section);
        for (const FieldSpec& field : spec.fields) {
            auto* edit = dynamic_cast<CLCEdit*>(section->FindByName(field.name));
            CLCBase* pencil = section->FindByName(field.pencil);
            if (!edit || !pencil)
                return false;
            // The layout's height is recorded before any text is filled in; Grow uses it as the
            // lower limit. The pencil also joins the decorations, so SetEditable switches it along
            // with them.
            found.m_fields.push_back({edit, section, pencil, field.kind, edit->getContentSize().height});
            found.m_decorations.push_back(pencil);
        }
        for (const PictureSpec& picture : spec.pictures) {
            auto* image = dynamic_cast<CLCImage*>(section->FindByName(picture.name));
            CLCBase* area = section->FindByName(picture.area);
            if (!image || !area)
                return false;
            found.m_pictures.push_back({image, area, {}, {}});
        }
        for (const char* name : spec.decorations)
            if (CLCBase* decoration = section->FindByName(name))
                found.m_decorations.push_back(decoration);
    }
    // Only the sections are sorted into screen order. Fields and pictures keep the table order,
    // since that order names their members.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, section] : ordered)
        found.m_sections.push_back(section);
    // Long and Short fields are limited by different setters, 240 through the text count and 8
    // through the length. Fixed and Growing fields get no limit here.
    for (Field& field : found.m_fields) {
        if (field.kind == Kind::Long)
            field.edit->SetMaxTextCount(kLongChars);
        else if (field.kind == Kind::Short)
            field.edit->SetMaxLength(kShortLength);
    }
    // A spacer belongs to the layout it was made for, so the owner has to set one again after each
    // Collect.
    found.m_pSpacer = nullptr;
    *this = std::move(found);
    return true;
}

// A null page empties every field and picture, just as a page without any members does.
void Template::Fill(vqJson* page) {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const char* text = page ? page->getString(Member("edit", i).c_str(), "") : "";
        m_fields[i].edit->SetPlainText(text ? text : "");
        m_fields[i].edit->SetTextColor(ccc3(0, 0, 0));
        // The new text may be taller or shorter than the last one, so the field is fitted at once.
        if (m_fields[i].kind == Kind::Growing)
            Grow(m_fields[i]);
    }
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        // The null default keeps two cases apart: a missing member goes on and empties the
        // picture, while one blank leaves both the image and its reference as they are.
        const char* value = page ? page->getString(Member("image", i).c_str(), nullptr) : nullptr;
        if (value && std::string(value) == " ")
            continue;
        Picture& picture = m_pictures[i];
        picture.reference = OutsideAddress(value);
        // A picked file still waiting for upload would otherwise replace the stored address at the
        // next publishing.
        picture.pickedFile.clear();
        picture.image->SetImageURL(picture.reference.c_str());
    }
    Stack();
}

// Only references are written. A picture that still has a pickedFile must be uploaded first, or
// the page would name its earlier address or the blank.
std::string Template::Write() {
    vqJson page;
    page.setInt("modeltype", m_nType);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const char* text = m_fields[i].edit->GetText();
        page.setString(Member("edit", i).c_str(), text ? text : "");
    }
    // A picture that still shows the template's own is stored as one blank, which keeps it.
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const std::string& reference = m_pictures[i].reference;
        page.setStdString(Member("image", i).c_str(), reference.empty() ? " " : reference);
    }
    std::string text;
    page.toString(&text);
    return text;
}

void Template::SetFieldEditable(CLCEdit* edit, bool editable) {
    CRichEdit* editor = edit->GetEditor();
    // The outer control's flag records the current state for both controls, so the two flags have
    // to change together; a repeated call does nothing.
    if (!editor || edit->editable == editable)
        return;
    edit->editable = editable;
    editor->editable = editable;
    editor->SetTouchLayer(editable ? nullptr : edit);
    editor->setTouchEnabled(editable);
}

void Template::SetEditable(bool editable) {
    for (const Picture& picture : m_pictures)
        picture.area->setVisible(editable);
    // This also brings back a pencil that was hidden when its field got the focus.
    for (CLCBase* decoration : m_decorations)
        decoration->setVisible(editable);
    for (const Field& field : m_fields)
        SetFieldEditable(field.edit, editable);
}

// The field takes the larger of its first height and its text height, and its section changes by
// the same difference. With a first height of 60 and a text of 95, d is 35 and everything grows by
// 35; when the text shrinks to 40, wanted is 60 again and d is -35, which undoes it.
void Template::Grow(Field& field) {
    CRichEdit* editor = field.edit->GetEditor();
    if (!editor)
        return;
    const CCSize current = field.edit->getContentSize();
    const float wanted = std::max(field.initialHeight, editor->GetTextHeight());
    const float d = wanted - current.height;
    if (d == 0)
        return;
    // Adding the difference, instead of setting a height, keeps the section's margins around the
    // field.
    CCSize section = field.section->getContentSize();
    section.height += d;
    field.section->setContentSize(section);
    field.edit->SetEditSize(CCSize(current.width, wanted));
    // Positions count upwards from the section's bottom, so the top piece has to move by d to stay
    // at the upper edge, while the middle piece and the pencil below are stretched.
    if (CLCBase* top = field.section->FindByName("Image_15"))
        top->setPositionY(top->getPositionY() + d);
    for (const char* name : {"Image_14", "Image_60"})
        if (CLCBase* grown = field.section->FindByName(name)) {
            CCSize size = grown->getContentSize();
            size.height += d;
            grown->setContentSize(size);
        }
    // A changed section height shifts the sections below it. Text that leaves the height alone
    // returned earlier and costs no new layout.
    Stack();
}

// The result is an index into Fields(), and so one less than the number in the member's name.
int Template::FieldOf(const CLCBase* node) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].edit == node)
            return static_cast<int>(i);
    return -1;
}

int Template::PictureOfArea(const CLCBase* node) const {
    for (size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].area == node)
            return static_cast<int>(i);
    return -1;
}

void Template::Stack() {
    if (!m_pView)
        return;
    // A copy is used so that the spacer is added for this layout only and never becomes one of the
    // sections.
    std::vector<CLCBase*> rows = m_sections;
    if (m_pSpacer && m_pSpacer->isVisible())
        rows.push_back(m_pSpacer);
    m_pView->StackRows(rows);
}
