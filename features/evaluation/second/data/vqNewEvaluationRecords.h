#pragma once

#include <string>

// A group of titles.
struct stEvaTitleGroup {
    int typeId = 0;
    std::string name;
};

// A title that the school's administrator may edit; text is kept for the editing screens.
struct stEvaEditTitle {
    int titleId = 0;
    std::string title;
    int typeId = 0;
    std::string text;
};

// The title a new question is added to.
struct stEvaTitleName {
    int titleId = 0;
    std::string titleName;
};

// One parent's comment on the pupil.
struct stEvaParentComment {
    int fromUser = 0;
    std::string content;
};
