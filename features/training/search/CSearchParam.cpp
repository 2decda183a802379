/*
 * Resets the result before a search, so that an earlier answer is not taken for a new one.
 */
#include "features/training/search/CSearchParam.h"

#include "runtime/vqTextTables.h"

void CSearchParam::InitForTraining() {
    result = kNotAnswered;
    hint = GetRscString("@tr_search");
    category = "training";
}
