/*
 * Fills the router with the demo server's routes. AddDemoRoutes registers the root path itself and
 * then passes the same router to one function per area, each declared in DemoRoutes.h. It keeps
 * nothing of its own: the router holds the result, and handlers receive their request and context
 * when a call comes in. Declaring an area's function adds no route until something calls it.
 */
#include "tools/demo-server/routes/DemoRoutes.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"

namespace demo {

void AddDemoRoutes(DemoRouter& router) {
    // The address check of a client that cannot sign in yet asks the login server for "/".
    router.add("GET", "/", DemoAccess::Public, [](const DemoRequest&, DemoContext& context) {
        // The handler captures nothing and uses neither the request nor a user id, so it can
        // answer before anyone has signed in.
        vqJson body;
        body.setString("name", "Quillan demo platform");
        // The name is read at each request, so a renamed school shows without registering the
        // routes again. Ordering by id makes the answer the school with the lowest id when there
        // are several.
        body.setStdString("school", context.db.selectOne("SELECT name FROM schools ORDER BY id", {}));
        return JsonReply(body);
    });
    // These functions return nothing, so an area dropped from the list raises no error here; its
    // paths are simply not registered by this function.
    AddAccountRoutes(router);
    AddServerTableRoutes(router);
    AddKeyValueRoutes(router);
    AddReportRoutes(router);
    AddReportFormRoutes(router);
    AddAssetRoutes(router);
    AddOrderCentreRoutes(router);
    AddPayGatewayRoutes(router);
    AddPhoneRoutes(router);
    AddDownloadRoutes(router);
    AddMessageCentreRoutes(router);
    AddAccessReportRoutes(router);
    AddHomeCounterRoutes(router);
    AddTeacherCertificationRoutes(router);
    AddUserDeviceRoutes(router);
    AddAdRoutes(router);
    AddZoneRoutes(router);
    AddLiveRoutes(router);
    AddLivePatrolRoutes(router);
    AddLiveBuyRoutes(router);
    AddMoocRoutes(router);
    AddLegacyLiveRoutes(router);
    AddSchoolRoutes(router);
    // According to DemoRoutes.h this call also brings in the custom groups and the centre schools,
    // so AddCustomGroupRoutes and AddCentreSchoolRoutes are not listed here. The organisation's
    // title and import routes, the directory's comments and the phone check of registration are
    // likewise added through their parent area.
    AddSchoolManagementRoutes(router);
    AddOrganizationRoutes(router);
    AddPolicyRoutes(router);
    AddPeopleRoutes(router);
    AddContactRoutes(router);
    AddUserListRoutes(router);
    AddSubscribedAppRoutes(router);
    AddAroundRoutes(router);
    AddAppListRoutes(router);
    AddNewsTipsRoutes(router);
    AddMonitorRoutes(router);
    AddServiceCheckRoutes(router);
    AddNewsChannelRoutes(router);
    AddNewsChannelSettingsRoutes(router);
    AddNewsColumnRoutes(router);
    AddNewsReporterRoutes(router);
    AddHomePageRoutes(router);
    AddNewsRoutes(router);
    AddUploadRoutes(router);
    AddVideoRoutes(router);
    AddVerifyRoutes(router);
    AddQrLoginRoutes(router);
    AddOpenPlatformRoutes(router);
    AddWebAppRoutes(router);
    AddSeededPageRoutes(router);
    AddMediaPageRoutes(router);
    AddSessionPageRoutes(router);
    AddAppObjectPageRoutes(router);
    AddRegisterRoutes(router);
    AddPersonalInfoRoutes(router);
    AddCommentRoutes(router);
    AddComplaintRoutes(router);
    AddRewardRoutes(router);
    AddTaskCentreRoutes(router);
    AddSignInRoutes(router);
    AddSpeechRoutes(router);
    AddRecognitionRoutes(router);
    AddDocumentRoutes(router);
    AddVoteRoutes(router);
    AddQuestionnaireRoutes(router);
    AddQuestionnairePublishRoutes(router);
    AddQuestionnaireStatRoutes(router);
    AddSurveyRoutes(router);
    AddHomeworkV1Routes(router);
    AddEvaluationRoutes(router);
    AddEvaluationPupilRoutes(router);
    AddEvaluationSecondRoutes(router);
    AddEvaluationSecondListRoutes(router);
    AddEvaluationSecondReportRoutes(router);
    AddEvaluationSecondConfigRoutes(router);
    AddEvaluationSecondTemplateRoutes(router);
    AddEvaluationAdminRoutes(router);
    AddEvaluationStatisticsRoutes(router);
    AddTeacherRegisterRoutes(router);
    AddRegistrationCodeRoutes(router);
    AddProfessionSpaceRoutes(router);
    AddSearchRoutes(router);
    AddTimetableRoutes(router);
    AddGiftRoutes(router);
    AddNoticeRoutes(router);
    AddOlderNoticeRoutes(router);
    AddCollectionRoutes(router);
    AddTextbookRoutes(router);
    AddKnowledgePointRoutes(router);
    AddWebArticleRoutes(router);
    AddHomeworkRoutes(router);
    AddHomeworkTeacherRoutes(router);
    AddTeachToolPublishRoutes(router);
    AddHomeworkListRoutes(router);
    AddHomeworkTeacherListRoutes(router);
    AddScoreQueryRoutes(router);
    AddScoreRoutes(router);
    AddOfficialDocRoutes(router);
    AddAppLogoRoutes(router);
    AddClassBoardRoutes(router);
    AddHomeworkGiftRoutes(router);
    AddClassToolRoutes(router);
    AddUserInfoRoutes(router);
    AddQuestionBankRoutes(router);
    AddWrongBookRoutes(router);
    AddOlderWrongBookRoutes(router);
    AddOlderWrongExplanationRoutes(router);
    AddTeachingResourceRoutes(router);
    AddAppExplainRoutes(router);
    AddResourceReviewRoutes(router);
    AddHomeworkEditorRoutes(router);
    // DemoRoutes.h describes some paths as shared by two views, such as one homework seen by its
    // author and by the teacher who checks it. The second view is then declared as a plain
    // function returning a DemoReply, like HomeworkCheckInfo, and not as another Add function.
    // Look for such a function before adding a handler on an existing path.
    AddHomeworkCheckRoutes(router);
    AddHomeworkOutboxRoutes(router);
    AddClassMomentsRoutes(router);
    AddCampaignRoutes(router);
    AddMomentsRoutes(router);
    AddForeignTeacherRoutes(router);
    AddCheckInRoutes(router);
    AddClassMomentsRankingRoutes(router);
    AddClassMgrRoutes(router);
    AddChatTopRoutes(router);
    AddChatBindingRoutes(router);
    AddClassSpaceRoutes(router);
    AddTeachToolRoutes(router);
    AddEbookRoutes(router);
    AddEbookResourceRoutes(router);
    AddEbookRangeRoutes(router);
    AddClassLogRoutes(router);
    AddSkyDriveRoutes(router);
    AddChatGroupRoutes(router);
    AddContactPickerRoutes(router);
    AddKeypadRoutes(router);
}

}  // namespace demo
