/*
 * Hands the scene functions of both pages to the lesson menu and later sets the slots to null
 * whatever they hold, so one such object should live at a time.
 */
#include "features/bureaumanage/older/vqLessonPagesRegistration.h"

#include "features/bureaumanage/older/CLessonExchange.h"
#include "features/bureaumanage/older/CLessonReplace.h"
#include "features/classtools/public/CScheduleLessonPages.h"

vqLessonPagesRegistration::vqLessonPagesRegistration() {
    CScheduleLessonPages::SetExchangePage(&CLessonExchange::scene);
    CScheduleLessonPages::SetReplacePage(&CLessonReplace::scene);
}

vqLessonPagesRegistration::~vqLessonPagesRegistration() {
    CScheduleLessonPages::SetExchangePage(nullptr);
    CScheduleLessonPages::SetReplacePage(nullptr);
}
