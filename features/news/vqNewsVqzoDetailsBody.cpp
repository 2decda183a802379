/*
 * Turns the JSON text of an article's body into controls for reading, and picks cover pictures out
 * of the same text. Both paths parse the text into a local document and walk its "list" through
 * ItemsOf. FillArticleBody creates the controls first, then spaces, orders and builds them in a
 * second pass. CoverFromBody gathers candidates and writes one or three of them as a cover text,
 * which BuildCoverImages stores in an article that has none.
 */
#include "base/vqJson.h"
#include "features/news/public/vqNewsCoverImages.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBodyText = {80, 80, 80};
constexpr ccColor3B kNoteText = {128, 128, 128};
constexpr int kHeadlineType = 6;
constexpr int kImageListType = 21;
constexpr int kHorImageListType = 24;
constexpr int kVoiceType = 22;
constexpr int kVoiceImageType = 23;
constexpr int kVideoType = 30;
// Counted in font sizes, not in pixels: at size 20 a text may grow to a height of 20000.
constexpr float kLongestText = 1000;
// A gap above this one belongs to the article's side margins.
constexpr float kOwnGap = 5;
constexpr size_t kCoverPictures = 3;

// The items still belong to body, which must outlive the result. Elements that are null or no
// objects are left out, and a missing "list" gives an empty result.
std::vector<vqJson*> ItemsOf(vqJson* body) {
    std::vector<vqJson*> items;
    std::vector<vqJsonNode*>* list = body->getArray("list");
    for (vqJsonNode* element : list ? *list : std::vector<vqJsonNode*>())
        if (vqJson* item = element ? element->getObject() : nullptr)
            items.push_back(item);
    return items;
}

void ShowTextForReading(CLCEdit* edit, float fontSize) {
    edit->SetTextColor(kBodyText);
    edit->fontSize = fontSize;
    edit->fixedLineFont = true;
    edit->editable = false;
    // Set along with editable, since the same control also serves for input and must take none
    // here.
    edit->inputEnabled = false;
    edit->minHeight = fontSize;
    edit->maxHeight = fontSize * kLongestText;
    edit->frameMargin = 0;
}

CLCBase* MakeNote(const char* note, float fontSize, float width) {
    CLCText* text = CLCText::create();
    if (!text)
        return nullptr;
    text->fontSize = fontSize;
    text->textColor = kNoteText;
    text->multiLine = true;
    text->hAlign = 0;
    text->SetLayoutWidth(width);
    text->SetDynamicText(note);
    return text;
}

void ShowForReading(CLCBase* control, int type, bool voteReadOnly, float fontSize) {
    if (auto* edit = dynamic_cast<CLCEdit*>(control))
        ShowTextForReading(edit, fontSize);
    else if (auto* vote = dynamic_cast<CLCVote*>(control))
        vote->preview = vote->preview || voteReadOnly;
    else if (auto* headline = dynamic_cast<CLCHeadLine*>(control); headline && type == kHeadlineType)
        headline->fontSize = fontSize;
}

void AddCandidate(vqJson* item, const char* name, const char* w, const char* h,
                  std::vector<vqNewsCover::Picture>* out) {
    const std::string path = item->getString(name, "");
    if (!path.empty())
        out->push_back({path, item->getInt(w, 0), item->getInt(h, 0)});
}

std::vector<vqNewsCover::Picture> CoverCandidates(vqJson* body) {
    std::vector<vqNewsCover::Picture> found;
    for (vqJson* item : ItemsOf(body)) {
        // The limit is checked between items only, so a picture list can overshoot it: two found
        // plus a list of four makes six. CoverFromBody cuts the surplus.
        if (found.size() >= kCoverPictures)
            break;
        const int type = item->getInt("type", 0);
        if (type == kImageListType || type == kHorImageListType) {
            std::vector<vqJsonNode*>* pictures = item->getArray("imagelist");
            for (vqJsonNode* element : pictures ? *pictures : std::vector<vqJsonNode*>())
                if (vqJson* picture = element ? element->getObject() : nullptr)
                    AddCandidate(picture, "rsc", "w", "h", &found);
        } else if (type == kVoiceType || type == kVoiceImageType) {
            AddCandidate(item, "image", "w", "h", &found);
        } else if (type == kVideoType) {
            AddCandidate(item, "preview", "pw", "ph", &found);
        }
    }
    return found;
}

}  // namespace

void vqNewsVqzoDetailsScene::FillArticleBody(const std::string& bodyJson, CLCListView* list,
                                             bool voteReadOnly, float fontSize, float sideGap, float width) {
    vqJson body;
    if (!list || bodyJson.empty() || !body.parse(bodyJson.c_str()))
        return;
    // One viewer for the whole body, so opening one picture pages through all of them.
    vqImageViewerTool* viewer = vqImageViewerTool::create();
    std::vector<CLCBase*> controls;
    for (vqJson* item : ItemsOf(&body)) {
        CLCBase* control = CLCBase::CreateFromJson(item, width);
        if (!control)
            continue;
        if (control->UsesImageViewer())
            control->SetImageViewer(viewer);
        ShowForReading(control, item->getInt("type", 0), voteReadOnly, fontSize);
        controls.push_back(control);
        // The note becomes a control of its own right behind its item, so the numbering below
        // keeps the two together.
        const char* note = item->getString("note", "");
        if (*note)
            if (CLCBase* caption = MakeNote(note, fontSize, width))
                controls.push_back(caption);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        CLCBase* control = controls[i];
        // A wide gap becomes side margins plus half of itself above and below: 12 gives 6 and 6. A
        // gap of 5 or less is left alone. Margins and order are set before Build.
        if (control->gap > kOwnGap) {
            control->lrBorderGap = sideGap;
            control->tbBorderGap = control->gap / 2;
        }
        control->SetLayoutOrder(kBodyGroup, static_cast<int>(i), 0);
        control->Build();
        list->AddItem(control, -1);
    }
}

std::string vqNewsVqzoDetailsScene::CoverFromBody(const std::string& bodyJson) {
    vqJson body;
    if (bodyJson.empty() || !body.parse(bodyJson.c_str()))
        return "";
    const std::vector<vqNewsCover::Picture> found = CoverCandidates(&body);
    if (found.empty())
        return "";
    // A cover has three pictures or one, never two: with two candidates only the first is used,
    // with six the first three.
    const size_t count = found.size() >= kCoverPictures ? kCoverPictures : 1;
    return vqNewsCoverImagesJson(
        std::vector<vqNewsCoverImage>(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count)));
}

// A cover already there is kept. The result is true only if this call supplied one.
bool vqNewsVqzoDetailsScene::BuildCoverImages(const std::string& bodyJson) {
    if (!m_article.image.empty())
        return false;
    m_article.image = CoverFromBody(bodyJson);
    return !m_article.image.empty();
}
