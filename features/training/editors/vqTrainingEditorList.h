#pragma once

namespace cocos2d {
class CCNode;
}
class CCommonScene;
class CListView;

// The editors' one list over the screen's main area, on white (the page is white under short lists);
// null when the list cannot be made.
CListView* AddTrainingEditorList(CCommonScene* screen);
