#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CLCBase;
class CLCBGMusic;
class vqJson;

// The body of an article from its content text {"list":[items], "bg":{music}}, read as outside content:
// one read-only control per item the control factory makes, a note's caption after its item, every
// picture in one viewer list so a tap pages through all of them. A text that does not parse gives no
// controls. UI thread only.
class vqArticleBody {
public:
    // Items past this many are not shown.
    static constexpr size_t kLargestItems = 1000;

    struct Style {
        float width = 0;
        float fontSize = 35;
        // Left and right gap of every control; its top and bottom gap is half its own default gap.
        float sideGap = 0;
        bool votesReadOnly = false;
        cocos2d::ccColor3B textColor{80, 80, 80};
        cocos2d::ccColor3B noteColor{128, 128, 128};
    };
    // One picture of the content, with its natural size (0 when unknown).
    struct Picture {
        std::string name;
        int width = 0;
        int height = 0;
    };

    // The controls in reading order (autoreleased, not built); the background music first when the
    // content has one and music is asked for, also handed out through music.
    static std::vector<CLCBase*> Controls(const std::string& content, const Style& style, CLCBGMusic** music);
    static std::vector<CLCBase*> Controls(vqJson* content, const Style& style, CLCBGMusic** music);
    // The first pictures of the content for covers: image lists, pictures with sound and video previews.
    static std::vector<Picture> Pictures(const std::string& content, size_t most);
};
