// A signed-in user's personal information: the basic record (gender, birth date, home town, residence,
// signature), the dictionaries the extended information chooses from, the teaching subjects by school stage,
// and the extended information of each role, stored field by field.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <vector>

namespace demo {
namespace {

// Serves a basic record split between users and user_profiles, lists from dictionaries, and
// extended records kept as one extend_info row per field. kFields ties a form name to its stored
// name and kind, and RoleFields picks the fields of a role; extendInfo and updateExtendInfo both
// walk kFields and skip what the role lacks, so reading and saving agree on the set. Saves touch
// only the signed-in user's own record, while readsTeacherRecord opens some extended records of
// others for reading. The role comes from the route's path, bound at registration, not from a
// parameter.
constexpr int kResultNotYours = 403;

// An extended field: its form name on saving, its name in the record, and whether it is a number.
struct ExtendField {
    // RoleFields lists fields by this name, so the two spellings must match exactly.
    const char* form;
    // This is also the value of the field column in extend_info, so renaming one here cuts it off
    // from the rows already saved.
    const char* stored;
    // Matters only when the record is read, where numbers go out as integers and the rest as text;
    // a save stores either kind as it was received.
    bool number;
};
// Each name used in RoleFields needs an entry here. One without an entry would never be saved or
// answered, yet would still count in the divisor of user_completeness and keep it below 1.
constexpr ExtendField kFields[] = {
    {"UserNation", "user_nation", true},
    {"join_party_date", "join_party_date", false},
    {"UserPost", "user_post", false},
    {"UserLoan", "user_loan", true},
    {"UserPoliticalState", "user_political_state", true},
    {"UserProfessionalTitle", "user_professional_title", true},
    {"UserTeacherSubject", "user_teacher_subject", false},
    {"UserInitEducational", "user_init_educational", true},
    {"UserMostEducational", "user_most_educational", true},
    {"UserBackbone", "user_back_bone", false},
    {"UserSpecialGradeTeacher", "user_special_grade_teacher", true},
    {"UserExternalEmployee", "user_external_employee", true},
    {"UserYearEndAssessment", "user_year_end_assessment", true},
    {"UserHonour", "user_honour", false},
    {"UserStudentCode", "user_student_code", false},
    {"UserOfficial", "user_official", true},
    {"UserHobbies", "user_hobbies", false},
    {"UserEducational", "user_educational", true},
    {"UserCompany", "user_company", false},
    {"UserCompanyNature", "user_company_nature", true},
    {"UserIsCityEmployee", "user_is_city_employee", true},
};

// The fields each role's save takes (besides the nation and the party year, which all but pupils keep).
const std::vector<std::string>& RoleFields(const std::string& role) {
    // The lists are static because the function returns a reference to one of them, which has to
    // outlive the call.
    static const std::vector<std::string> edu = {"UserNation", "join_party_date",    "UserPost",
                                                 "UserLoan",   "UserPoliticalState", "UserProfessionalTitle"};
    static const std::vector<std::string> teacher = {"UserNation",
                                                     "join_party_date",
                                                     "UserTeacherSubject",
                                                     "UserInitEducational",
                                                     "UserMostEducational",
                                                     "UserProfessionalTitle",
                                                     "UserBackbone",
                                                     "UserSpecialGradeTeacher",
                                                     "UserLoan",
                                                     "UserExternalEmployee",
                                                     "UserPoliticalState",
                                                     "UserYearEndAssessment",
                                                     "UserHonour"};
    static const std::vector<std::string> student = {"UserNation", "UserStudentCode", "UserOfficial",
                                                     "UserHonour", "UserHobbies"};
    static const std::vector<std::string> parent = {"UserNation",  "join_party_date",   "UserEducational",
                                                    "UserCompany", "UserCompanyNature", "UserPoliticalState",
                                                    "UserPost",    "UserIsCityEmployee"};
    // The teacher list is the fallback for a role name that matches none of the three compared
    // here, and "Teacher" itself arrives that way.
    return role == "Edu" ? edu : role == "Student" ? student : role == "Parent" ? parent : teacher;
}

// Only the signed-in user's own record is read or written.
bool ownRecord(const DemoRequest& request, const DemoContext& context, const char* idName) {
    // A request without the id means the caller's own record. User 7 passes with no id or with 7,
    // and is turned away with 8.
    return !request.has(idName) || request.intParam(idName) == context.userId;
}

DemoReply notYours() {
    return ErrorReply(kResultNotYours, "That is not your information.");
}

DemoReply basicInfo(const DemoRequest& request, DemoContext& context) {
    if (!ownRecord(request, context, "user_id"))
        return notYours();
    // The LEFT JOIN keeps a user who has never saved a profile; the COALESCE calls then give an
    // empty birth date and 0 for both places. No row at all means that the user itself is not in
    // the table.
    const DbRows rows = context.db.select(
        "SELECT u.gender, u.sign, COALESCE(p.birth, ''), COALESCE(p.hometown, 0), COALESCE(p.residence, 0) "
        "FROM users u LEFT JOIN user_profiles p ON p.user_id = u.id WHERE u.id = ?",
        {context.userId});
    if (rows.empty())
        return notYours();
    vqJson body;
    vqJson* info = body.getObjectPath("data", "user_info_ext", true);
    info->setInt64("gender", DemoDatabase::toInt(rows[0][0]));
    info->setStdString("sign", rows[0][1]);
    info->setStdString("birth", rows[0][2]);
    info->setInt64("hometown", DemoDatabase::toInt(rows[0][3]));
    info->setInt64("residence", DemoDatabase::toInt(rows[0][4]));
    return JsonReply(body);
}

DemoReply changeBasicInfo(const DemoRequest& request, DemoContext& context) {
    const int64_t gender = request.intParam("gender");
    // Checked ahead of both writes, so a refused request changes nothing.
    if (gender != 1 && gender != 2)
        return ErrorReply(1, "The gender is not known.");
    context.db.run("UPDATE users SET gender = ?, sign = ? WHERE id = ?",
                   {gender, request.param("sign"), context.userId});
    // The first save inserts the values as sent. Later ones replace the birth date each time, but
    // a place only when the new number is above 0: with 12 stored as hometown, sending 0 keeps 12
    // and sending 30 stores 30. The form calls the residence "resident".
    context.db.run(
        "INSERT INTO user_profiles (user_id, birth, hometown, residence) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(user_id) DO UPDATE SET birth = excluded.birth, "
        "hometown = CASE WHEN excluded.hometown > 0 THEN excluded.hometown ELSE hometown END, "
        "residence = CASE WHEN excluded.residence > 0 THEN excluded.residence ELSE residence END",
        {context.userId, request.param("birth"), request.intParam("hometown"), request.intParam("resident")});
    return OkReply();
}

// Builds an object whose Items array holds a group's entries. It is newly allocated, and both
// callers pass it straight to setObject under the key they need.
vqJson* dictionaryItems(DemoContext& context, const std::string& group) {
    auto* holder = new vqJson();
    // Adding an empty vector puts Items in place before the loop, so a group without rows still
    // answers with an empty list.
    const std::vector<int> none;
    holder->addIntVector("Items", &none);
    // Entries that share a position are ordered by value, which keeps the list the same from call
    // to call.
    for (const DbRow& row : context.db.select(
             "SELECT value, name FROM dictionaries WHERE dict_group = ? ORDER BY position, value", {group})) {
        auto* item = new vqJson();
        item->setInt64("dict_value_number", DemoDatabase::toInt(row[0]));
        item->setStdString("dict_key", row[1]);
        holder->appendObjectToArray("Items", item, true);
    }
    return holder;
}

DemoReply dictionary(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    body.setObject("data", dictionaryItems(context, request.param("DictGroup")), true);
    return JsonReply(body);
}

DemoReply subjects(const DemoRequest&, DemoContext& context) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Each stage name serves both as the dict_group to look up and as the key in the answer, so
    // changing one changes both.
    for (const char* stage : {"small_school_subject", "middle_school_subject", "high_school_subject"})
        data->setObject(stage, dictionaryItems(context, stage), true);
    return JsonReply(body);
}

// A bureau's members read the records of their colleagues (the staff panel shows how complete they are).
bool readsColleagueRecord(const DemoRequest& request, DemoContext& context) {
    // Row a is the caller and row b the user asked about, in the order of the parameters. One
    // area_id in common is enough when either belongs to several areas.
    return !context.db
                .selectOne("SELECT 1 FROM bureau_members a JOIN bureau_members b ON a.area_id = b.area_id "
                           "WHERE a.user_id = ? AND b.user_id = ?",
                           {context.userId, request.intParam("UserId")})
                .empty();
}

// One record with the stored fields and the share of the role's fields that hold a value.
// A school's administrators read the records of its teachers too (a teacher's page shows how complete it is).
bool readsTeacherRecord(const DemoRequest& request, DemoContext& context, const std::string& role) {
    // Only the Edu and Teacher records can be read by someone else; for Student and Parent the
    // result is false.
    if (role == "Edu")
        return readsColleagueRecord(request, context);
    // School 0 is left out because two users who both hold 0 would otherwise count as being at the
    // same school. Here the user asked about is the first parameter and the caller the second.
    return role == "Teacher" && !context.db
                                     .selectOne("SELECT 1 FROM users t JOIN users a ON a.school_id = t.school_id "
                                                "WHERE t.id = ? AND t.role = 3 AND t.school_id <> 0 AND a.id = ? "
                                                "AND a.school_admin = 1",
                                                {request.intParam("UserId"), context.userId})
                                     .empty();
}

// Looks up the role's fields one by one and counts the filled ones on the way. A field without a
// row is still answered, as 0 or empty text, so the record has the same shape for everyone of that
// role.
DemoReply extendInfo(const DemoRequest& request, DemoContext& context, const std::string& role) {
    const bool own = ownRecord(request, context, "UserId");
    // The lookup for other people's records runs only when the request names someone else.
    if (!own && !readsTeacherRecord(request, context, role))
        return notYours();
    const int64_t userId = own ? context.userId : request.intParam("UserId");
    const std::vector<std::string>& wanted = RoleFields(role);
    auto* record = new vqJson();
    size_t filled = 0;
    for (const ExtendField& field : kFields) {
        if (std::find(wanted.begin(), wanted.end(), field.form) == wanted.end())
            continue;
        const DbRows rows = context.db.select("SELECT value FROM extend_info WHERE user_id = ? AND field = ?",
                                              {userId, std::string(field.stored)});
        const std::string value = rows.empty() ? "" : rows[0][0];
        // The comparison adds 1 or 0. A stored "0" counts as unfilled for text fields as well as
        // numbers.
        filled += !value.empty() && value != "0";
        if (field.number)
            record->setInt64(field.stored, DemoDatabase::toInt(value));
        else
            record->setStdString(field.stored, value);
    }
    // The cast comes before the division, which would otherwise drop the fraction: 3 of the 6 Edu
    // fields give 0.5. The divisor is never 0, since all four role lists have entries.
    record->setDouble("user_completeness", static_cast<double>(filled) / wanted.size(), 3);
    vqJson body;
    body.getObject("data", true)->appendObjectToArray("Items", record, true);
    return JsonReply(body);
}

// A save may be partial. Fields that are not sent keep their stored values, and fields that do not
// belong to the role are passed over without an error.
DemoReply updateExtendInfo(const DemoRequest& request, DemoContext& context, const std::string& role) {
    if (!ownRecord(request, context, "UserId"))
        return notYours();
    const std::vector<std::string>& taken = RoleFields(role);
    for (const ExtendField& field : kFields) {
        if (!request.has(field.form) || std::find(taken.begin(), taken.end(), field.form) == taken.end())
            continue;
        // OR REPLACE acts on a uniqueness conflict, so keeping one value per field depends on the
        // table's key covering user_id and field. The row goes under the stored name, where
        // extendInfo looks for it.
        context.db.run("INSERT OR REPLACE INTO extend_info (user_id, field, value) VALUES (?, ?, ?)",
                       {context.userId, std::string(field.stored), request.param(field.form)});
    }
    return OkReply();
}

}  // namespace

void AddPersonalInfoRoutes(DemoRouter& router) {
    router.add("POST", "/platform/userinfo/getuserextinfo", DemoAccess::Session, basicInfo);
    router.add("POST", "/platform/userinfo/changeuserinfo", DemoAccess::Session, changeBasicInfo);
    router.add("POST", "/Platform/ExtendInfoManager/PostDictionaryList", DemoAccess::Session, dictionary);
    router.add("GET", "/Platform/ExtendInfoManager/GetTeacherSubject", DemoAccess::Session, subjects);
    // These spellings are the ones RoleFields and readsTeacherRecord compare with, and they also
    // complete the path.
    for (const char* role : {"Edu", "Teacher", "Student", "Parent"}) {
        const std::string name = role;
        // The handler captures its own copy of the name, because it runs long after this loop has
        // ended.
        router.add("POST", "/Platform/ExtendInfoManager/GetExtendInfo" + name, DemoAccess::Session,
                   [name](const DemoRequest& request, DemoContext& context) {
                       return extendInfo(request, context, name);
                   });
    }
    // Paths and roles are paired by hand because the parent's path starts with a small letter and
    // so does not follow the pattern of the others.
    const std::pair<const char*, const char*> updates[] = {{"UpdateExtendInfoEdu", "Edu"},
                                                           {"UpdateExtendInfoTeacher", "Teacher"},
                                                           {"UpdateExtendInfoStudent", "Student"},
                                                           {"updateExtendInfoParent", "Parent"}};
    for (const auto& [path, role] : updates) {
        const std::string name = role;
        router.add("POST", std::string("/Platform/ExtendInfoManager/") + path, DemoAccess::Session,
                   [name](const DemoRequest& request, DemoContext& context) {
                       return updateExtendInfo(request, context, name);
                   });
    }
}

}  // namespace demo
