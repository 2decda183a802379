/*
 * Turns an article's JSON content into a flat list of controls, or into a list of its pictures for
 * covers. Both ways walk the same capped item list. For controls, each item goes through the
 * control factory, is switched to its reading form, gets its gaps and is followed by its caption.
 * The picture list reads the item fields directly and creates no controls.
 */
#include "ui/widgets/content/vqArticleBody.h"

#include "base/vqJson.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

constexpr int kImageListType = 21;
constexpr int kPictureType = 22;
constexpr int kPictureWithSoundType = 23;
constexpr int kHorizontalImageListType = 24;
constexpr int kVideoType = 30;
// An edit grows to this many lines of its font before it scrolls.
constexpr float kLongestEditLines = 1000;

// The returned pointers are borrowed from the content, so they may be used only while that
// document lives. The cap counts objects alone; null elements and other values are passed over
// without using it up.
std::vector<vqJson*> itemsOf(vqJson* content) {
    std::vector<vqJson*> items;
    std::vector<vqJsonNode*>* list = content->getArray("list");
    if (!list)
        return items;
    for (vqJsonNode* element : *list) {
        if (items.size() >= vqArticleBody::kLargestItems)
            break;
        if (vqJson* item = element ? element->getObject() : nullptr)
            items.push_back(item);
    }
    return items;
}

void showForReading(CLCBase* control, const vqArticleBody::Style& style) {
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        edit->editable = false;
        edit->inputEnabled = false;
        edit->fixedLineFont = true;
        edit->fontSize = style.fontSize;
        // The height may range from one font size to 1000 of them: with font size 35, from 35 to
        // 35000.
        edit->minHeight = style.fontSize;
        edit->maxHeight = style.fontSize * kLongestEditLines;
        edit->SetTextColor(style.textColor);
    } else if (auto* vote = dynamic_cast<CLCVote*>(control)) {
        // The style can only switch the preview on; a vote that is already a preview stays one.
        vote->preview = vote->preview || style.votesReadOnly;
    } else if (auto* headline = dynamic_cast<CLCHeadLine*>(control)) {
        headline->fontSize = style.fontSize;
    }
}

CLCText* captionOf(const char* note, const vqArticleBody::Style& style) {
    CLCText* caption = CLCText::create();
    if (!caption)
        return nullptr;
    caption->fontSize = style.fontSize;
    caption->textColor = style.noteColor;
    caption->multiLine = true;
    caption->hAlign = 0;
    caption->SetLayoutWidth(style.width);
    caption->SetText(note);
    return caption;
}

void place(CLCBase* control, const vqArticleBody::Style& style) {
    control->lrBorderGap = style.sideGap;
    // Half the gap goes above and half below, so a control with gap 20 gets 10 on each side.
    control->tbBorderGap = control->gap / 2;
}

void addPicture(vqJson* item, const char* name, const char* width, const char* height,
                std::vector<vqArticleBody::Picture>* out) {
    // A picture without a name is left out, while one without a size is kept with 0 for the
    // missing side.
    const std::string picture = item->getString(name, "");
    if (!picture.empty())
        out->push_back({picture, item->getInt(width, 0), item->getInt(height, 0)});
}

}  // namespace

std::vector<CLCBase*> vqArticleBody::Controls(const std::string& content, const Style& style,
                                              CLCBGMusic** music) {
    vqJson body;
    const bool parsed = !content.empty() && body.parse(content.c_str());
    // The parsed document is local and ends with this call, so the controls are made while it
    // still exists.
    return Controls(parsed ? &body : nullptr, style, music);
}

std::vector<CLCBase*> vqArticleBody::Controls(vqJson* content, const Style& style, CLCBGMusic** music) {
    std::vector<CLCBase*> controls;
    // Cleared before any return, so the caller gets null when there is no content, no music or a
    // player that could not be filled.
    if (music)
        *music = nullptr;
    if (!content)
        return controls;
    // When the caller passes no music pointer, the music is ignored altogether and no player is
    // created.
    if (vqJson* bg = music ? content->getObject("bg", false) : nullptr) {
        CLCBGMusic* player = CLCBGMusic::create();
        if (player && player->InitFromJson(bg, style.width) && !player->IsEmpty()) {
            player->editable = false;
            place(player, style);
            controls.push_back(player);
            *music = player;
        }
    }
    vqImageViewerTool* viewer = vqImageViewerTool::create();
    for (vqJson* item : itemsOf(content)) {
        CLCBase* control = CLCBase::CreateFromJson(item, 0);
        // An item the factory makes nothing for is dropped together with its note.
        if (!control)
            continue;
        if (control->UsesImageViewer())
            control->SetImageViewer(viewer);
        // The reading settings are applied before the caller builds the control.
        showForReading(control, style);
        place(control, style);
        controls.push_back(control);
        const char* note = item->getString("note", "");
        if (!*note)
            continue;
        if (CLCText* caption = captionOf(note, style)) {
            place(caption, style);
            controls.push_back(caption);
        }
    }
    return controls;
}

std::vector<vqArticleBody::Picture> vqArticleBody::Pictures(const std::string& content, size_t most) {
    std::vector<Picture> found;
    vqJson body;
    if (content.empty() || !body.parse(content.c_str()))
        return found;
    for (vqJson* item : itemsOf(&body)) {
        const int type = item->getInt("type", 0);
        if (type == kImageListType || type == kHorizontalImageListType) {
            std::vector<vqJsonNode*>* pictures = item->getArray("imagelist");
            // The conditional yields a copy of the pointer list, or an empty one when the item has
            // no pictures, so the loop needs no separate null check.
            for (vqJsonNode* element : pictures ? *pictures : std::vector<vqJsonNode*>())
                if (vqJson* picture = element ? element->getObject() : nullptr)
                    addPicture(picture, "rsc", "w", "h", &found);
        } else if (type == kPictureType || type == kPictureWithSoundType) {
            addPicture(item, "image", "w", "h", &found);
        } else if (type == kVideoType) {
            addPicture(item, "preview", "pw", "ph", &found);
        }
        // The limit is tested only after a whole item, so an image list can overshoot it. With
        // most at 3 and 2 found, a list of 5 brings 7, and the resize below cuts them back to the
        // first 3.
        if (found.size() >= most)
            break;
    }
    if (found.size() > most)
        found.resize(most);
    return found;
}
