#pragma once

#include <string>

class CLCBase;
class CLCListView;
struct vqNewsItemInfo;

// The cells of the user's own articles: one look per state (released, in review, rejected, draft) with one
// or three title pictures, made from the four hidden templates of the list. The screen finds a row's article
// by the row itself, so no id is shown on it.
class vqNewsMyNewsCells {
public:
    enum State { kReleased = 0, kInReview = 1, kRejected = 2, kDraft = 3 };
    // What a built row offers the screen; buttons the row lacks are null.
    struct Row {
        CLCBase* row = nullptr;
        CLCBase* title = nullptr;
        CLCBase* removeButton = nullptr;
        CLCBase* deleteButton = nullptr;
    };

    vqNewsMyNewsCells() = default;
    vqNewsMyNewsCells(const vqNewsMyNewsCells&) = delete;
    vqNewsMyNewsCells& operator=(const vqNewsMyNewsCells&) = delete;
    ~vqNewsMyNewsCells();

    // The first picture of a title image in the row's "Image_14": a set's "name1", a plain address, or the
    // built-in picture when there is neither.
    static void ShowFirstPicture(CLCBase* row, const std::string& titleImage);
    // The set's pictures in "Image_14", "Image_14_0" and "Image_14_1" by their places.
    static void ShowPictureSet(CLCBase* row, const std::string& titleImage);

    // Takes the templates out of the list; false when one is missing.
    bool TakeTemplates(CLCListView* list);
    // The article's row in that state, appended to the list; no row for an article taken off the list,
    // nor for a removed article in review.
    Row Add(CLCListView* list, const vqNewsItemInfo& item, State state);

private:
    CLCBase* m_templates[4] = {};  // retained: one picture shown, three shown, one editable, three editable
};
