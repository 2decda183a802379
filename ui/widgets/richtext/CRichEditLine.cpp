/*
 * Makes an empty line, initialised and autoreleased: a caller that keeps it must retain it.
 */
#include "ui/widgets/richtext/CRichEditLine.h"

CRichEditLine* CRichEditLine::create() {
    CRichEditLine* line = new CRichEditLine();
    line->init();
    line->autorelease();
    return line;
}
