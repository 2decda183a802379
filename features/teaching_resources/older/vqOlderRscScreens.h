#pragma once

#include <functional>

namespace cocos2d {
class CCLayer;
}

// The screens the older library opens that are built elsewhere or later: the type viewers, the editors,
// the revision history and the in-class runner. Each reads the named parameters its opener set around
// its creation; an unset one (or a null answer) means that screen is not in this client, and the opener
// says so. Tests put recording screens here.
struct vqOlderRscScreens {
    using Factory = std::function<cocos2d::CCLayer*()>;

    Factory testShow;            // type 3, "RscInfo"
    Factory weikeShow;           // type 4, "RscInfo"
    Factory surveyTemplateShow;  // type 5, "RscInfo"
    Factory campaignShow;        // type 6, "RscInfo"
    Factory resourceViewer;      // "RscInfo", "RscShowType" and "RscShowIsEnd"
    Factory centre;              // the resource centre of "special_user_id" (or of every user)
    Factory resourceEditor;      // "RscInfo" (none for a new one) and "LimitType"
    Factory packEditor;          // a lesson-preparation pack's editor, "RscInfo" and "LimitType"
    Factory history;             // "RscInfo", "HistroyList" and "RscHistroyType"
    Factory packRunner;          // "CurBeiKe" and "CurClass"
    Factory testEditor;          // the resource list's new test ("ForceUpdate")
    Factory weikeEditor;         // a new micro-lecture ("ForceUpdate")
    Factory surveyTemplateEditor;  // a new survey template ("ForceUpdate")
    Factory campaignEditor;        // a new campaign template ("ForceUpdate")
    Factory homeworkComposer;    // first-design homework from a resource's kind: "RscInfo", "RscTypeName"

    static vqOlderRscScreens& Get();
};

// Makes the screen with the factory and pushes it in a new scene; false when there is no such screen.
bool PushOlderRscScreen(const vqOlderRscScreens::Factory& factory);
