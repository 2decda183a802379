#pragma once

#include "tools/demo-server/DemoRouter.h"

namespace demo {

// A course's play statistics: learners and their progress summed by province, city, county, school or
// class, and one class's members with their lessons' progress.
void AddMoocStatsRoutes(DemoRouter& router);

}  // namespace demo
