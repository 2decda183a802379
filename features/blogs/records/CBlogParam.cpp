/*
 * Tells whether a query is narrowed by ids; grades, flags and uri do not count.
 */
#include "features/blogs/records/CBlogParam.h"

bool CBlogParam::HasFilter() const {
    return talent_id != 0 || user_id != 0 || school_id != 0 || province != 0 || city != 0 || county != 0 ||
           !class_id.empty();
}
