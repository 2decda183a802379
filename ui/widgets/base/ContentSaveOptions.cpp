/*
 * Replaces the shared option word rather than merging into it: a scope with 2 inside a scope with
 * 1 reads 2, then 1 again.
 */
#include "ui/widgets/base/ContentSaveOptions.h"

#include "ui/widgets/base/CLCBase.h"

ContentSaveOptions::ContentSaveOptions(int options) : m_previous(CLCBase::GetSaveFlag()) {
    CLCBase::SetSaveFlag(options);
}

ContentSaveOptions::~ContentSaveOptions() {
    CLCBase::SetSaveFlag(m_previous);
}
