/*
 * Turns the textbook picker into a plain text line for list cells. BuildContent measures the built
 * content and reports its height, while CreateResourceKPLine sets the path ids, removes gaps and
 * background, and builds last.
 */
#include "features/teaching_resources/home/CNewRscSelectKP.h"

bool CNewRscSelectKP::BuildContent() {
    if (!CLCSelectKP::BuildContent())
        return false;
    // Without a content node the height is 0, and the event still fires.
    m_fLineHeight = contentNode ? contentNode->getContentSize().height : 0;
    event.Fire(kEventHeight, this, &m_fLineHeight);
    return true;
}

CNewRscSelectKP* CreateResourceKPLine(int course, float fontSize, int version, int volume, int unit,
                                      int section, float width) {
    if (course >= CLCSelectKP::kTreeCourseStart)
        return nullptr;
    CNewRscSelectKP* line = CNewRscSelectKP::create();
    line->SetPathFormat("%s");
    line->courseId = course;
    line->versionId = version;
    line->volumeId = volume;
    line->chapterId = unit;
    line->sectionId = section;
    line->Setup(nullptr, fontSize, width);
    // The line is only its text, on the cell's own background: its height is the text's.
    line->gap = line->borderGap = line->lrBorderGap = line->tbBorderGap = 0;
    line->setOpacity(0);
    line->Build();
    return line;
}
