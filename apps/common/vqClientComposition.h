/*
 * Gathers the registrations of the shared layers and of the features in one struct, whose lifetime
 * is how long they stay in force. Members are built from top to bottom and destroyed in reverse,
 * so the lower layers are in place before the first feature registers and remain until the last
 * one has gone. vqRunComposedProgram takes the struct by reference: it gets the program's entry
 * from the shell member and, after the run, shuts down the browser and retires the shell. The
 * caller keeps ownership, so the struct must outlive that call.
 */
#pragma once

#include "app/content/vqContentParserTable.h"
#include "app/shell/vqShellRegistration.h"
#include "browser/vqBrowserRegistration.h"
#include "features/ads/vqAdsRegistration.h"
#include "features/blogs/vqBlogsRegistration.h"
#include "features/bookmall/vqBookMallRegistration.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmoments/vqClassMomentsRegistration.h"
#include "features/classspace/vqClassSpaceRegistration.h"
#include "features/classroom/vqClassroomRegistration.h"
#include "features/chat/vqChatRegistration.h"
#include "features/classtools/vqClassToolsRegistration.h"
#include "features/comment/vqCommentRegistration.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/ebook/vqEbookRegistration.h"
#include "features/evaluation/vqEvaluationRegistration.h"
#include "features/foreignteacher/vqForeignTeacherRegistration.h"
#include "features/home/vqHomeRegistration.h"
#include "features/homework/vqHomeworkRegistration.h"
#include "features/homework_v1/vqHomeworkV1Registration.h"
#include "features/live/vqLiveRegistration.h"
#include "features/login/vqLoginRegistration.h"
#include "features/mall/vqMallRegistration.h"
#include "features/media/vqMediaRegistration.h"
#include "features/moments/vqMomentsRegistration.h"
#include "features/mooc/vqMoocRegistration.h"
#include "features/training/vqTrainingRegistration.h"
#include "features/newcampaign/vqNewCampaignRegistration.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "features/news/vqNewsRegistration.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/notices/vqNoticesRegistration.h"
#include "features/organization/vqOrganizationRegistration.h"
#include "features/rewards/vqRewardsRegistration.h"
#include "features/schoolmgr/vqSchoolManagementRegistration.h"
#include "features/bureaumanage/vqBureauManagementRegistration.h"
#include "features/scores/vqScoresRegistration.h"
#include "features/search/vqSearchRegistration.h"
#include "features/speech/vqSpeechRegistration.h"
#include "features/surveys/vqSurveysRegistration.h"
#include "features/talentshow/vqTalentShowRegistration.h"
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"
#include "features/teachtool/vqTeachToolRegistration.h"
#include "features/timetable/vqTimetableRegistration.h"
#include "platform/win/vqPlatformRegistration.h"
#include "runtime/vqServiceSlot.h"
#include "ui/scene/vqUiRegistration.h"

#include <functional>

// What both client programs are made of, registered while it lives; a program adds only its edition's
// own lines beside it.
struct vqClientComposition {
    // The providers of the layers under the features.
    vqUiRegistration ui;
    vqPlatformRegistration platform;
    // vqRunComposedProgram calls Shutdown on it as soon as the run ends, before the shell is
    // retired; its destructor follows later, with the rest of the struct.
    vqBrowserRegistration browser;
    // Supplies the entry that the program runs through, and is retired after the browser has shut
    // down. Standing below the browser, it is also destroyed before it.
    vqShellRegistration shell;
    // The last of the lower layers: built after the shell and before the first feature, and
    // destroyed once all the features have gone.
    vqRegisteredProvider<vqContentParserTable, vqContentParserServices> contentParsers;
    // The features, one line each.
    vqAdsRegistration ads;
    // A feature that is built in needs its registration here or in the program itself; without
    // one, "--check-features" prints its folder and returns 1.
    vqBlogsRegistration blogs;
    vqBookMallRegistration bookMall;
    vqChatRegistration chat;
    vqClassBoardRegistration classBoard;
    vqClassManagementRegistration classManagement;
    vqClassMomentsRegistration classMoments;
    vqClassSpaceRegistration classSpace;
    vqClassroomRegistration classroom;
    vqClassToolsRegistration classTools;
    vqCommentRegistration comments;
    vqContactsRegistration contacts;
    vqEbookRegistration ebook;
    vqEvaluationRegistration evaluation;
    vqForeignTeacherRegistration foreignTeacher;
    vqHomeRegistration home;
    vqHomeworkRegistration homework;
    // Registered apart from homework, from a folder of its own, so taking out one line leaves the
    // other in force.
    vqHomeworkV1Registration homeworkV1;
    vqLiveRegistration live;
    vqLoginRegistration login;
    vqMallRegistration mall;
    vqMediaRegistration media;
    vqMoocRegistration mooc;
    vqTrainingRegistration training;
    // These lines alone set the order of registration, not the includes above: moments comes after
    // mooc and training here, though its header is included before theirs.
    vqMomentsRegistration moments;
    vqNewCampaignRegistration newcampaign;
    vqMySetupRegistration mySetup;
    vqNewsRegistration news;
    vqNewsChannelsRegistration newsChannels;
    vqNoticesRegistration notices;
    vqOrganizationRegistration organization;
    vqRewardsRegistration rewards;
    vqSchoolManagementRegistration schoolManagement;
    vqBureauManagementRegistration bureauManagement;
    vqScoresRegistration scores;
    vqSearchRegistration search;
    vqSpeechRegistration speech;
    vqSurveysRegistration surveys;
    vqTalentShowRegistration talentShow;
    vqTeachingResourcesRegistration teachingResources;
    vqTeachToolRegistration teachTools;
    // The timetable is built last and destroyed first; a feature added below it takes over that
    // place.
    vqTimetableRegistration timetable;
};

// Runs a program of the composition: "--check-features" fails, naming them, when a feature the program is
// built with has no registration or a screen slot of a feature is left empty; otherwise the entry makes
// the program's application object (of the single-instance name `appIdentifier`) and runs it. Returns the
// exit code.
int vqRunComposedProgram(int argc, char** argv, vqClientComposition& parts, const char* appIdentifier,
                         std::function<AppDelegate*()> makeApp);
