#pragma once

namespace demo {

class DemoRouter;

// The older timetable design's remote calls on "/rest/school/client.ashx".
void AddClassToolTimetableRoutes(DemoRouter& router);

}  // namespace demo
