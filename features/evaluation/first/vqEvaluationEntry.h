#pragma once

namespace cocos2d {
class CCScene;
}

// App 1162's first screen by the signed-in user's role: a pupil's own evaluation home, a parent's children,
// the statistics of a teacher or of the school's administration. Null for any other role or nobody.
cocos2d::CCScene* CreateEvaluationHomeScene();
