#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/homework/checking/vqHWCheckScreens.h"
#include "features/homework/editor/vqHWEditorScreens.h"
#include "features/homework/editor/vqHWResourceComposer.h"
#include "features/homework/outline/vqQuestionBankFeature.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/wrongbook/vqWrongBookScreens.h"
#include "runtime/vqServiceSlot.h"

// The homework feature while it is registered: the homework app's home (app 1146) with the teacher's
// panel, the score query (app 1063), the older wrong-question book (app 1032) and the question bank of the
// web pages.
class vqHomeworkRegistration : public vqFeatureRegistration {
public:
    vqHomeworkRegistration();

private:
    vqAppEntryRegistration m_home;
    vqAppEntryRegistration m_scoreQuery;
    vqAppEntryRegistration m_olderWrongBook;
    vqRegisteredProvider<vqQuestionBankFeature, vqQuestionBankServices> m_questionBank;
    vqHWTeacherScreens m_teacherScreens;
    vqServiceRegistration<vqHomeworkScreens> m_teacherScreensRegistered{m_teacherScreens};
    vqRegisteredProvider<vqWrongBookScreens, vqHomeworkWrongBookScreens> m_wrongBooks;
    vqRegisteredProvider<vqHWEditorScreens, vqHomeworkAuthoringScreens> m_editorScreens;
    vqRegisteredProvider<vqHWResourceComposer, vqHomeworkComposerServices> m_resourceComposer;
    vqRegisteredProvider<vqHWCheckScreens, vqHomeworkCheckScreens> m_checkScreens;
    vqContentParserRegistration m_parser;
    vqContentParserRegistration m_olderParser;
    vqContentParserRegistration m_wrongParser;
};
