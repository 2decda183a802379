#pragma once

namespace cocos2d {
class CCScene;
}
class CCommonEditParamInfo;

// The content editor's screens. Each kind's screen registers the function that makes its scene; the
// screen reads its record from the named parameter "CommonEditParam" while it is made.
enum class vqEditScreen {
    Text,
    ImageList,
    Audio,
    Record,
    Image,
    Video,
    Documents,
    Vote,
    GapLine,
    SystemImages,
};
using vqEditSceneFunction = cocos2d::CCScene* (*)();

// Null removes the screen's function.
void SetEditSceneFunction(vqEditScreen screen, vqEditSceneFunction function);
// The edit screen of a content type; false for a type that has none.
bool GetEditScreenOfType(int contentType, vqEditScreen* screen);
// Makes the screen with the record set as "CommonEditParam" and removes the parameter; null when the
// screen has no function or could not be made.
cocos2d::CCScene* MakeEditScreen(vqEditScreen screen, CCommonEditParamInfo* record);
// Makes the screen as MakeEditScreen and pushes its scene; false when none was made.
bool PushEditScreen(vqEditScreen screen, CCommonEditParamInfo* record);
