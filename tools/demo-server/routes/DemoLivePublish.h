#pragma once

#include <cstdint>

namespace demo {

class DemoRouter;

// "newlive" (a course, or a series with its parts) and "newmeeting" on the lesson path: a teacher creates
// a lesson, or changes one of his own that has not started; "checknum", the code check of a meeting's author.
// A form whose basic tag has no end (the first design's) lasts `lengthWithoutEnd` seconds, and its course
// keeps the channel of its "additionalContext".
void AddLivePublishRoutes(DemoRouter& router, const char* path, int64_t lengthWithoutEnd = 0);

}  // namespace demo
