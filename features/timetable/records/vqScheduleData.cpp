#include "features/timetable/records/vqScheduleData.h"

#include "engine/core/CCArray.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "features/timetable/vqScheduleEditScreens.h"

vqScheduleData* vqScheduleData::create() {
    auto* data = new vqScheduleData();
    data->autorelease();
    return data;
}

vqScheduleData::vqScheduleData()
    : gaps(new vqLessonGaps()),
      lessons(cocos2d::CCArray::create()),
      requests(vqScheduleMgrSubjectsInfo::create()) {
    lessons->retain();
    requests->retain();
}

vqScheduleData::~vqScheduleData() {
    lessons->removeAllObjects();
    lessons->release();
    gaps->release();
    // Requests still on their way keep the request object and end with its share of the indicator.
    requests->release();
}

cocos2d::CCScene* vqScheduleData::CreateReferenceScene() {
    return vqScheduleEditScreens::CreateReferenceScene(this);
}
