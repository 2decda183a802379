#pragma once

namespace demo {

class DemoRouter;

// "newlive" (a course, or a series with its parts) and "newmeeting" on the lesson path: a teacher creates
// a lesson, or changes one of his own that has not started; "checknum", the code check of a meeting's author.
void AddLivePublishRoutes(DemoRouter& router, const char* path);

}  // namespace demo
