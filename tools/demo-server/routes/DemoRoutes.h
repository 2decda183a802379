#pragma once

#include <cstdint>
#include <optional>
#include <string>

class vqJson;

namespace demo {

// The root of the campaign service's newer calls, served by the campaign and template routes.
inline constexpr const char* kActivityApiRoot = "/rest/activity/api/";

class DemoDatabase;
class DemoRouter;
struct DemoContext;
struct DemoReply;
struct DemoRequest;

// Every area of the platform the demo serves. A later feature adds its area as one more file in this
// folder with one more function here, called from AddDemoRoutes.
void AddDemoRoutes(DemoRouter& router);

void AddAccountRoutes(DemoRouter& router);
void AddServerTableRoutes(DemoRouter& router);
void AddKeyValueRoutes(DemoRouter& router);
void AddReportRoutes(DemoRouter& router);
void AddReportFormRoutes(DemoRouter& router);
void AddAssetRoutes(DemoRouter& router);
void AddOrderCentreRoutes(DemoRouter& router);
void AddShopRoutes(DemoRouter& router);
void AddPayGatewayRoutes(DemoRouter& router);
// The book mall: its shelves and favourites, the user's cart and delivery addresses, its settlement and
// orders, and its coupons.
void AddBookMallRoutes(DemoRouter& router);
void AddBookMallCartRoutes(DemoRouter& router);
void AddBookMallAddressRoutes(DemoRouter& router);
void AddBookMallOrderRoutes(DemoRouter& router);
// The order centre's calls of the book mall's order pages.
void AddBookMallOrderCentreRoutes(DemoRouter& router);
void AddBookMallSearchRoutes(DemoRouter& router);
void AddCouponRoutes(DemoRouter& router);
void AddPhoneRoutes(DemoRouter& router);
void AddDownloadRoutes(DemoRouter& router);
void AddMessageCentreRoutes(DemoRouter& router);
void AddAccessReportRoutes(DemoRouter& router);
void AddHomeCounterRoutes(DemoRouter& router);
void AddTeacherCertificationRoutes(DemoRouter& router);
void AddUserDeviceRoutes(DemoRouter& router);
// Renaming the own account: its display name and its login name.
void AddAccountNameRoutes(DemoRouter& router);
// A teacher leaving a class.
void AddTeacherClassExitRoutes(DemoRouter& router);
// Moving an account to a new mobile number.
void AddPhoneChangeRoutes(DemoRouter& router);
// A parent's linked children.
void AddChildLinkRoutes(DemoRouter& router);
// Setting, changing and resetting the payment password.
void AddPayCodeRoutes(DemoRouter& router);
// Closing the own account.
void AddUnregisterRoutes(DemoRouter& router);
void AddAdRoutes(DemoRouter& router);
void AddZoneRoutes(DemoRouter& router);
void AddOrganizationRoutes(DemoRouter& router);
// Called by AddOrganizationRoutes: the job titles.
void AddOrganizationTitleRoutes(DemoRouter& router);
// Called by AddOrganizationRoutes: the adding of teachers.
void AddOrganizationImportRoutes(DemoRouter& router);
void AddLiveRoutes(DemoRouter& router);
void AddLivePatrolRoutes(DemoRouter& router);
void AddLiveBuyRoutes(DemoRouter& router);
// The online courses: lists, content, progress, views, favourites, orders and states.
void AddMoocRoutes(DemoRouter& router);
void AddLegacyLiveRoutes(DemoRouter& router);
void AddSchoolRoutes(DemoRouter& router);
// School management: branch schools, custom groups, administrators, banners and the home's look-ups.
void AddSchoolManagementRoutes(DemoRouter& router);
// Called by AddSchoolManagementRoutes: a school's custom groups.
void AddCustomGroupRoutes(DemoRouter& router);
// Called by AddSchoolManagementRoutes: binding schools to centre schools.
void AddCentreSchoolRoutes(DemoRouter& router);
void AddPolicyRoutes(DemoRouter& router);
void AddPeopleRoutes(DemoRouter& router);
void AddContactRoutes(DemoRouter& router);
void AddUserListRoutes(DemoRouter& router);
void AddBannerSaveRoutes(DemoRouter& router);
void AddSubscribedAppRoutes(DemoRouter& router);
void AddAroundRoutes(DemoRouter& router);
// Called by AddAroundRoutes: the directory's comments, replies, thumbs, reservations and tag changes.
void AddAroundCommentRoutes(DemoRouter& router);
void AddAroundUnitRoutes(DemoRouter& router);
void AddAppListRoutes(DemoRouter& router);
void AddUploadRoutes(DemoRouter& router);
void AddVideoRoutes(DemoRouter& router);
void AddVerifyRoutes(DemoRouter& router);
void AddNewsTipsRoutes(DemoRouter& router);
void AddMonitorRoutes(DemoRouter& router);
void AddServiceCheckRoutes(DemoRouter& router);
void AddNewsChannelRoutes(DemoRouter& router);
void AddNewsChannelSettingsRoutes(DemoRouter& router);
void AddNewsColumnRoutes(DemoRouter& router);
void AddNewsReporterRoutes(DemoRouter& router);
void AddHomePageRoutes(DemoRouter& router);
void AddNewsRoutes(DemoRouter& router);
void AddQrLoginRoutes(DemoRouter& router);
void AddOpenPlatformRoutes(DemoRouter& router);
void AddWebAppRoutes(DemoRouter& router);
void AddSeededPageRoutes(DemoRouter& router);
void AddMediaPageRoutes(DemoRouter& router);
void AddSessionPageRoutes(DemoRouter& router);
void AddAppObjectPageRoutes(DemoRouter& router);
void AddRegisterRoutes(DemoRouter& router);
// Called by AddRegisterRoutes: whether a phone is registered.
void AddPhoneCheckRoute(DemoRouter& router);
void AddPersonalInfoRoutes(DemoRouter& router);
void AddCommentRoutes(DemoRouter& router);
void AddComplaintRoutes(DemoRouter& router);
void AddRewardRoutes(DemoRouter& router);
void AddTaskCentreRoutes(DemoRouter& router);
void AddSignInRoutes(DemoRouter& router);
void AddSpeechRoutes(DemoRouter& router);
void AddRecognitionRoutes(DemoRouter& router);
void AddDocumentRoutes(DemoRouter& router);
void AddAppLogoRoutes(DemoRouter& router);
void AddVoteRoutes(DemoRouter& router);
void AddQuestionnaireRoutes(DemoRouter& router);
void AddQuestionnairePublishRoutes(DemoRouter& router);
void AddQuestionnaireStatRoutes(DemoRouter& router);
void AddSurveyRoutes(DemoRouter& router);
void AddHomeworkV1Routes(DemoRouter& router);
void AddHomeworkV1StatsRoutes(DemoRouter& router);
// The comments of a first-design homework (app 1044), served on the common comment paths.
DemoReply HomeworkV1ListReplies(const DemoRequest& request, DemoContext& context);
DemoReply HomeworkV1NewReply(const DemoRequest& request, DemoContext& context);
DemoReply HomeworkV1DeleteReply(const DemoRequest& request, DemoContext& context);
void AddHomeworkV1CommentRoutes(DemoRouter& router);
// The sender's view of a first-design homework: the items' statistics (of one class, or of all) and each
// class row's summed correct rates.
void AddHomeworkItemStats(vqJson& body, DemoContext& context, const std::string& hwId,
                          std::optional<int64_t> classId);
void AddHomeworkCorrectRates(vqJson& body, DemoContext& context, const std::string& hwId);
// True when the signed-in user watches that first-design homework (its sender, or a holder of app 1044's
// power over a school it reached).
bool WatchesHomeworkV1(const std::string& hwId, DemoContext& context);
// The gift call's homework flowers ("subid" 1044): answers it and is true, else false and leaves it.
bool GiveHomeworkFlowers(vqJson& args, vqJson& reply, DemoContext& context);
void AddEvaluationRoutes(DemoRouter& router);
void AddEvaluationPupilRoutes(DemoRouter& router);
void AddEvaluationSecondRoutes(DemoRouter& router);
void AddEvaluationSecondListRoutes(DemoRouter& router);
void AddEvaluationSecondReportRoutes(DemoRouter& router);
void AddEvaluationSecondConfigRoutes(DemoRouter& router);
void AddEvaluationSecondTemplateRoutes(DemoRouter& router);
void AddEvaluationSecondExamUploadRoutes(DemoRouter& router);
void AddEvaluationAdminRoutes(DemoRouter& router);
void AddEvaluationStatisticsRoutes(DemoRouter& router);
void AddTeacherRegisterRoutes(DemoRouter& router);
void AddRegistrationCodeRoutes(DemoRouter& router);
void AddProfessionSpaceRoutes(DemoRouter& router);
void AddSearchRoutes(DemoRouter& router);
// The blog app: lists, bodies, views, follows, favourites, flowers, tags, deletion and the writers' labels.
void AddBlogRoutes(DemoRouter& router);
// The blog app's statistics, counts of a class, a school or an area, and the follows and fans lists.
void AddBlogSummaryRoutes(DemoRouter& router);
// The reading club's reading blogs: lists by book and channel, bodies, views, publishing, changes,
// removal, favourites, flowers and the managers' tags.
void AddReadingBlogRoutes(DemoRouter& router);
// The remote call "give_gift" for a reading blog (sub id 1133), as for blogs.
void GiveReadingBlogFlower(vqJson& args, vqJson& reply, DemoContext& context);
// The remote call "give_gift" for a blog (sub id 1093): one red flower from a teacher of the blog's class
// or a manager of the app to its writer.
void GiveBlogFlower(vqJson& args, vqJson& reply, DemoContext& context);
// The timetable: sections, lessons of classes, pupils and teachers, and the school's subjects.
void AddTimetableRoutes(DemoRouter& router);
void AddGiftRoutes(DemoRouter& router);
void AddClassBoardRoutes(DemoRouter& router);
void AddNoticeRoutes(DemoRouter& router);
// The bureau staff pages: role changes, leaving a bureau, removing, adding and registering its members.
void AddBureauRoutes(DemoRouter& router);
// The older management views' lesson exchange and replacement look-ups.
void AddOlderManagementRoutes(DemoRouter& router);
// The bureau's app administrators, their grants and withdrawals, and the school counts of its areas.
void AddBureauListRoutes(DemoRouter& router);
void AddOlderNoticeRoutes(DemoRouter& router);
void AddCollectionRoutes(DemoRouter& router);
void AddTextbookRoutes(DemoRouter& router);
void AddKnowledgePointRoutes(DemoRouter& router);
void AddWebArticleRoutes(DemoRouter& router);
void AddHomeworkRoutes(DemoRouter& router);
void AddHomeworkTeacherRoutes(DemoRouter& router);
void AddTeachToolPublishRoutes(DemoRouter& router);
void AddHomeworkListRoutes(DemoRouter& router);
void AddHomeworkTeacherListRoutes(DemoRouter& router);
// The class statistics of a head teacher's classes, which share their path with a pupil's statistics.
DemoReply HomeworkClassStatistics(const DemoRequest& request, DemoContext& context);
void AddScoreQueryRoutes(DemoRouter& router);
void AddScoreRoutes(DemoRouter& router);
void AddHomeworkGiftRoutes(DemoRouter& router);
// Red flowers given from the class tools, and the feedback form.
void AddClassToolRoutes(DemoRouter& router);
void AddUserInfoRoutes(DemoRouter& router);
void AddQuestionBankRoutes(DemoRouter& router);
void AddOfficialDocRoutes(DemoRouter& router);
void AddWrongBookRoutes(DemoRouter& router);
void AddOlderWrongBookRoutes(DemoRouter& router);
void AddOlderWrongExplanationRoutes(DemoRouter& router);
void AddTeachingResourceRoutes(DemoRouter& router);
void AddAppExplainRoutes(DemoRouter& router);
void AddResourceReviewRoutes(DemoRouter& router);
void AddHomeworkEditorRoutes(DemoRouter& router);
void AddHomeworkCheckRoutes(DemoRouter& router);
void AddHomeworkOutboxRoutes(DemoRouter& router);
void AddClassMomentsRoutes(DemoRouter& router);
// The talent show's works; its red flower is the gift call's subid 1033.
void AddTalentRoutes(DemoRouter& router);
void AddLotteryRoutes(DemoRouter& router);
void AddAppAssessRoutes(DemoRouter& router);
// The goods mall's channels, products, phone-recharge products and cart, the demo being its server.
void AddGoodsMallRoutes(DemoRouter& router);
void GiveTalentFlower(vqJson& args, vqJson& reply, DemoContext& context);
// The campaign app's works: removing, pinning, red flowers, and its action log.
void AddCampaignRoutes(DemoRouter& router);
void AddCampaignTemplateRoutes(DemoRouter& router);
void AddCampaignPublishRoutes(DemoRouter& router);
void AddMomentsRoutes(DemoRouter& router);
void AddForeignTeacherRoutes(DemoRouter& router);
void AddCheckInRoutes(DemoRouter& router);
void AddClassMomentsRankingRoutes(DemoRouter& router);
// One homework of one class as its teacher checks it, which shares its path with the author's homework.
DemoReply HomeworkCheckInfo(const DemoRequest& request, DemoContext& context);
void AddClassMgrRoutes(DemoRouter& router);
void AddClassMgrStatisticsRoutes(DemoRouter& router);
void AddClassMgrAddRoutes(DemoRouter& router);
// The caller's own classes as class management lists them, which shares its path with a head teacher's
// classes for registration.
DemoReply ClassMgrTeacherClasses(DemoContext& context);
// The class takes join requests at once (its admit mode is 4).
bool ClassMgrAdmitsAtOnce(DemoContext& context, int64_t classId);
// Whether the caller may add, change or remove the class's members (its head teacher, managers and the
// school's administrators).
bool ClassMgrMayActOnMembers(DemoContext& context, int64_t classId);
void AddChatTopRoutes(DemoRouter& router);
void AddChatBindingRoutes(DemoRouter& router);
void AddClassSpaceRoutes(DemoRouter& router);
void AddTeachToolRoutes(DemoRouter& router);
void AddEbookRoutes(DemoRouter& router);
void AddEbookResourceRoutes(DemoRouter& router);
void AddEbookRangeRoutes(DemoRouter& router);
void AddClassLogRoutes(DemoRouter& router);
void AddChatGroupRoutes(DemoRouter& router);
void AddSkyDriveRoutes(DemoRouter& router);
// A folder made and a folder listed as the class space's file service does it, which the personal disk
// shares.
DemoReply SkyDriveAddFolder(const DemoRequest& request, DemoContext& context);
DemoReply SkyDriveList(const DemoRequest& request, DemoContext& context);
void AddContactPickerRoutes(DemoRouter& router);
// Keypad ids of many students at once ("/ssp/kv/pgets.ashx").
void AddKeypadRoutes(DemoRouter& router);
// A chat group (form 301) made through the build path that also makes profession spaces.
DemoReply BuildChatGroup(const DemoRequest& request, DemoContext& context);
// The address of a seeded video's stream for the signed-in user, which is cut the first time it is asked
// for; empty when the video is not ready or its stream could not be made. The player fetches it without the
// session, so the address carries an access value of the user's for that stream's files.
std::string VideoStreamAddress(DemoContext& context, const std::string& videoId);
// The same stream looped as a live one, for a lesson on air until endsAt; empty as above. Its address
// carries an access value of the user's for that playlist.
std::string LiveStreamAddress(DemoContext& context, const std::string& videoId, int64_t endsAt);
// The playlist of that stream looped as a live one at this second, its segments named with access values
// of the viewer's; a 404 reply as above.
DemoReply LoopedStreamReply(DemoContext& context, const std::string& videoId, int64_t viewerId);
// The video whose stream a file of the download area belongs to ("<video>-index.m3u8" or
// "<video>-seg<n>.ts" of a seeded video); "" for any other file.
std::string StreamVideoOfFile(DemoDatabase& db, const std::string& fileId);
// Cuts a ready seeded video's stream now, so that a later request finds it made; false when it cannot be.
bool MakeVideoStream(DemoDatabase& db, const std::string& videoId);

}  // namespace demo
