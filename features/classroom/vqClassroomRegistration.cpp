/*
 * Gives the classroom feature its name; the members bring the providers.
 */
#include "features/classroom/vqClassroomRegistration.h"

vqClassroomRegistration::vqClassroomRegistration() : vqFeatureRegistration("classroom") {}
