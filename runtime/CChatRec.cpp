/*
 * Frees the data along with the record; null data needs no check.
 */
#include "runtime/CChatRec.h"

#include <cstdlib>

CChatRec::~CChatRec() {
    std::free(m_data);
}
