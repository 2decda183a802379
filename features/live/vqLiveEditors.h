#pragma once

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The editor a row of the new-lesson screen opens, by the row's kind, working on the record in place:
// basic information (0, 4, 14), introductions (1 course, 2 teacher, 5 meeting), courseware (3, 6), hosts
// and aides (11, 12), the parts of a series (13). Null (after telling the user) when there is none.
cocos2d::CCScene* CreateLiveEditor(int kind, vqLiveData* hub, vqLiveItemInfo* record);

}  // namespace vqLiveVideoV2
