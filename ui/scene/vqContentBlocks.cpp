/*
 * Turns stored JSON items into editable block controls and turns the controls back into items.
 * Make looks the type up in the MenuKinds table, has the local MakeControl build and fill the
 * control, then adds caption, tag and, for kinds with a note hint, a note line. Collect goes the
 * other way and appends an item only when it has content. An Item from Make holds its own
 * references, which Release gives up, while the objects from ListItems live inside the caller's
 * vqJson.
 */
#include "ui/scene/vqContentBlocks.h"

#include "base/vqJson.h"
#include "ui/scene/vqContentBlockControls.h"
#include "runtime/vqDialogServices.h"
#include "ui/widgets/content/CLCEdit.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <type_traits>

using namespace cocos2d;

namespace {

const ccColor3B kHeadlineColour = {255, 0, 0};
const ccColor3B kTextColour = {33, 33, 33};
constexpr float kStripHeightFactor = 0.6f;
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr int kVideoReady = 200;

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing a filesystem error.
bool FileIsHere(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A picture named by a path of this machine (not a server resource) that is no longer there.
bool LocalPictureGone(const std::string& path) {
    return !path.empty() && path.front() == '/' && !FileIsHere(path);
}

// Passes null through, so a caller can wrap create() directly and test the result once.
template <class Control>
Control* Editable(Control* control) {
    if (control) {
        control->editable = true;
        control->canDelete = true;
    }
    return control;
}

// Heights follow the font: size 35 gives a height of 70 and a minimum of 35. The edit comes back
// without an extra retain.
CLCEdit* MakeEdit(float fontSize, const ccColor3B& colour, int maxChars, float width) {
    CLCEdit* edit = Editable(CLCEdit::create());
    if (!edit)
        return nullptr;
    edit->SetLayoutWidth(width);
    edit->fontSize = fontSize;
    edit->textColor = colour;
    edit->height = fontSize * 2;
    edit->minHeight = fontSize;
    edit->maxHeight = CLCEdit::kMaxLinesOfGrowth * fontSize;
    edit->SetMaxTextCount(maxChars);
    return edit;
}

// Heights count font sizes of the page's text, not of a size a stored item chose.
void SetUpText(CLCEdit* edit, const vqContentBlocks::Sizes& sizes, float fontSize) {
    if (sizes.textFlags != 0) {
        edit->editFlags = sizes.textFlags;
        edit->textColor = kTextColour;
    }
    // Both limits must be usable or neither is applied: a minimum of 3 with a maximum of 2 leaves
    // the heights alone. This also keeps the bounds in the order std::clamp requires.
    if (sizes.textMinLines <= 0 || sizes.textMaxLines < sizes.textMinLines)
        return;
    // With font size 38.5, limits of 3 and 20 lines give 115.5 and 770, so a fresh edit of height
    // 77 grows to 115.5.
    edit->minHeight = sizes.textMinLines * fontSize;
    edit->maxHeight = sizes.textMaxLines * fontSize;
    edit->height = std::clamp(edit->height, edit->minHeight, edit->maxHeight);
}

// Leaves the list empty for a null item or one without an "imagelist" array. Elements that are not
// objects or have no "rsc" path are skipped, and a missing width or height is passed on as 0.
template <class List>
void AddPictures(List* list, vqJson* item) {
    const vqJsonNode* pictures = item ? item->findNode("imagelist", false) : nullptr;
    if (!pictures || pictures->kind != vqJsonNode::kArray || !pictures->elements)
        return;
    for (const vqJsonNode* element : *pictures->elements) {
        vqJson* picture = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const char* path = picture ? picture->getString("rsc", "") : "";
        if (!path || !*path)
            continue;
        const int w = picture->getInt("w", 0);
        const int h = picture->getInt("h", 0);
        // The two list classes take different AddImage arguments; if constexpr compiles only the
        // call that fits List.
        if constexpr (std::is_same_v<List, vqBlockHorImageList>)
            list->AddImage(path, w, h, nullptr, true, false);
        else
            list->AddImage(path, w, h, nullptr, nullptr);
    }
}

// "d" holds whole milliseconds; dividing by a float keeps the fraction, so 1500 gives 1.5. No item
// or no "d" gives 0.
float Seconds(vqJson* item) {
    return item ? item->getInt("d", 0) / kMillisecondsPerSecond : 0;
}

// Never returns null, whether the item is null, the key is absent or getString itself gives null,
// so callers can pass the result on unchecked.
const char* Text(vqJson* item, const char* key) {
    const char* text = item ? item->getString(key, "") : "";
    return text ? text : "";
}

// A null item gives an empty video block, while null is returned for an item that cannot be read
// or whose local file is gone. The control is autoreleased, so the early returns need no clean-up.
CLCBase* MakeVideo(vqJson* item, float width) {
    vqBlockVideo* video = Editable(vqBlockVideo::create());
    if (!video)
        return nullptr;
    video->SetLayoutWidth(width);
    if (!item)
        return video;
    if (!video->InitFromJson(item, width))
        return nullptr;
    if (video->localFile && !FileIsHere(video->url)) {
        GetDialogServices().ShowMsgBox("@video_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return nullptr;
    }
    // The file is on this machine, so it plays as a video the server has ready would.
    if (video->localFile)
        video->serverState = kVideoReady;
    // A lost cover does not cost the video: path and size are cleared together, so no size remains
    // for a picture that is not there. Cover paths that do not start with '/' are left untouched.
    if (LocalPictureGone(video->coverPath)) {
        video->coverPath.clear();
        video->coverWidth = video->coverHeight = 0;
    }
    return video;
}

// Each case accepts a null item and then yields an empty control. A type without a case gives
// null, which Make turns into an item of type 0. With the default sizes textFont is 35 * 1.1 =
// 38.5.
CLCBase* MakeControl(int type, vqJson* item, const vqContentBlocks::Sizes& sizes) {
    const float textFont = sizes.baseFont * sizes.textFontFactor;
    switch (type) {
        case vqContentBlocks::kHeadline: {
            CLCEdit* edit = MakeEdit(textFont, kHeadlineColour, vqContentBlocks::kHeadlineChars, sizes.width);
            if (edit && item)
                edit->SetPlainText(Text(item, "text"));
            return edit;
        }
        case vqContentBlocks::kText: {
            CLCEdit* edit = MakeEdit(textFont, kTextColour, 0, sizes.width);
            // An item without text reads as an empty body text.
            if (edit && item && !edit->InitFromJson(item, sizes.width))
                edit->SetLayoutWidth(sizes.width);
            // Runs after InitFromJson so that the page's flags, colour and height limits win over
            // those the stored item brought.
            if (edit)
                SetUpText(edit, sizes, textFont);
            return edit;
        }
        case vqContentBlocks::kPictures: {
            vqBlockImageList* list = Editable(vqBlockImageList::create());
            if (list) {
                list->SetLayoutWidth(sizes.width);
                AddPictures(list, item);
            }
            return list;
        }
        case vqContentBlocks::kPictureStrip: {
            vqBlockHorImageList* strip = Editable(vqBlockHorImageList::create());
            if (strip) {
                // The strip's height follows the scene and not the column: 0.6 * 1080 = 648 with
                // the default sizes.
                strip->InitWithHeight(kStripHeightFactor * sizes.sceneWidth, sizes.width);
                AddPictures(strip, item);
            }
            return strip;
        }
        case vqContentBlocks::kVoice: {
            vqBlockVoice* voice = Editable(vqBlockVoice::create());
            if (voice)
                voice->Setup(Text(item, "rsc"), Seconds(item), Text(item, "image"),
                             item ? item->getInt("w", 0) : 0, item ? item->getInt("h", 0) : 0, sizes.width);
            return voice;
        }
        case vqContentBlocks::kPicture: {
            vqBlockVoiceImage* picture = Editable(vqBlockVoiceImage::create());
            if (picture)
                picture->Setup(Text(item, "rsc"), Seconds(item), Text(item, "image"), Text(item, "url"),
                               item ? item->getInt("w", 0) : 0, item ? item->getInt("h", 0) : 0, sizes.width);
            return picture;
        }
        case vqContentBlocks::kVideo:
            return MakeVideo(item, sizes.width);
        default:
            return nullptr;
    }
}

}  // namespace

// The first number of a row is the item type, the second the menu id; both must stay unique,
// because the look-ups return the first match. The vector is static and constant, so pointers to
// its rows stay valid. A new row also needs a case in MakeControl, or Make returns an empty item
// for it.
const std::vector<vqContentBlocks::Kind>& vqContentBlocks::MenuKinds() {
    static const std::vector<Kind> kinds = {
        {kHeadline, 6, "@news_chapter_add_small_title", "@news_edit_content_headline", nullptr,
         "@btntxt_common_setup"},
        {kVoice, 2, "@news_chapter_add_mp3", "@news_edit_content_voice", "@news_mp3_note", nullptr},
        {kVideo, 5, "@news_edit_addcontent_video", "@news_edit_content_video", "@news_video_note", nullptr},
        {kPictureStrip, 4, "@news_edit_addcontent_horimagelist", "@news_edit_content_horimagelist",
         "@news_pictures_note", nullptr},
        {kPictures, 3, "@news_chapter_add_pictures", "@news_edit_content_imagelist", "@news_pictures_note",
         "@btntxt_common_setup"},
        {kPicture, 1, "@notice_edit_add_image", "@news_edit_content_image", "@news_picture_note", nullptr},
        {kText, 0, "@news_edit_addcontent_text", "@news_edit_content_text", nullptr, "@btntxt_common_setup"},
    };
    return kinds;
}

// No row has type 0, which is why an Item of type 0 can stand for "nothing made".
const vqContentBlocks::Kind* vqContentBlocks::KindOfType(int type) {
    for (const Kind& kind : MenuKinds())
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The returned pointers lead into parsed, so it must outlive them and not be parsed again while
// they are in use. Array elements that are not objects are left out, so an index here may differ
// from the index in the array.
std::vector<vqJson*> vqContentBlocks::ListItems(vqJson& parsed, const std::string& text) {
    std::vector<vqJson*> objects;
    if (text.empty() || !parsed.parse(text.c_str()))
        return objects;
    const vqJsonNode* list = parsed.findNode("list", false);
    if (!list || list->kind != vqJsonNode::kArray || !list->elements)
        return objects;
    for (const vqJsonNode* element : *list->elements)
        if (element->kind == vqJsonNode::kObject)
            objects.push_back(element->getObject());
    return objects;
}

// Menu id 0 is a real entry, the body text, so a miss is told by null and not by a number.
const vqContentBlocks::Kind* vqContentBlocks::KindOfMenuId(int menuId) {
    for (const Kind& kind : MenuKinds())
        if (kind.menuId == menuId)
            return &kind;
    return nullptr;
}

// The type is set only once a control exists, so callers can test it. A failed note line does not
// undo the item: it comes back with its control and a null note.
vqContentBlocks::Item vqContentBlocks::Make(int type, vqJson* item, const Sizes& sizes) {
    Item made;
    const Kind* kind = KindOfType(type);
    CLCBase* control = kind ? MakeControl(type, item, sizes) : nullptr;
    if (!control)
        return made;
    control->SetCaption(kind->caption, false, sizes.baseFont, kTextColour);
    if (kind->tag)
        control->SetTagText(kind->tag);
    made.type = type;
    made.control = control;
    // Controls arrive autoreleased; this reference keeps the item alive even while it is in no
    // scene, and Release balances it.
    control->retain();
    if (!kind->noteHint)
        return made;
    made.note = MakeLine(sizes, kNoteChars);
    if (made.note) {
        made.note->SetHint(kind->noteHint);
        made.note->SetPlainText(Text(item, "note"));
        made.note->retain();
    }
    return made;
}

CLCEdit* vqContentBlocks::MakeLine(const Sizes& sizes, int maxChars) {
    return MakeEdit(sizes.baseFont, kTextColour, maxChars, sizes.width);
}

// Resetting the item makes a second call harmless, as both pointers are null by then.
void vqContentBlocks::Release(Item& item) {
    if (item.control)
        item.control->release();
    if (item.note)
        item.note->release();
    item = Item();
}

// Expects an item that Make filled, since the control is used unchecked. An empty headline or
// control appends nothing, and a note beside an empty control is dropped with it.
void vqContentBlocks::Collect(const Item& item, vqJson* list) {
    auto* out = new vqJson();
    bool kept = false;
    if (item.type == kHeadline) {
        // The cast holds because MakeControl builds a CLCEdit for this type.
        const std::string text = static_cast<CLCEdit*>(item.control)->GetText();
        out->setInt("type", kHeadline);
        out->setStdString("text", text);
        kept = !text.empty();
    } else if (!item.control->IsEmpty()) {
        // A video picked or recorded here keeps its file's path as "local" until it is sent.
        kept = item.type == kVideo ? item.control->SaveToJsonForUpload(out, nullptr)
                                   : item.control->SaveToJson(out, nullptr);
        const std::string note = item.note ? item.note->GetText() : "";
        if (kept && !note.empty())
            out->setStdString("note", note);
    }
    // A kept object is handed to the list and must not be touched here again; one that is not kept
    // is still this function's to delete.
    if (kept)
        list->appendObjectToArray("list", out, true);
    else
        delete out;
}

// The third entry has the same value as kTextColour, the colour a new body text starts with.
const std::vector<vqContentBlocks::Colour>& vqContentBlocks::TextColours() {
    static const std::vector<Colour> colours = {
        {"@btntxt_common_magenta", 255, 0, 255}, {"@btntxt_common_black", 0, 0, 0},
        {"@btntxt_common_deepgray", 33, 33, 33}, {"@btntxt_common_gray", 128, 128, 128},
        {"@btntxt_common_red", 255, 0, 0},
    };
    return colours;
}
