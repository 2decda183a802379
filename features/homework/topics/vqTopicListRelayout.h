#pragma once

#include "engine/core/CCObject.h"

class CLCListView;

// The handler a list of question views gets: when the list has re-laid out its cells (event 47) every
// question view in it lays out its children again. One handler serves every list and holds nothing, so
// no list ever calls a question that was released while the list lives.
class vqTopicListRelayout : public cocos2d::CCObject {
public:
    // Makes the list's event handler the relayout handler (replacing any handler it had).
    static void InstallOn(CLCListView* list);

    bool OnListViewEvent(int id, void* p1, void* p2, void* list);
};
