#include "tools/demo-server/DemoSeed.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoPasswords.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

namespace demo {
namespace {

// The seeded tables, in the order their references need.
const char* const kTables[] = {"schools",
                               "classes",
                               "users",
                               "parents",
                               "courses",
                               "teaching",
                               "timetable_sections",
                               "timetable_lessons",
                               "timetable_subjects",
                               "older_timetable_lessons",
                               "school_units",
                               "org_departments",
                               "org_titles",
                               "org_memberships",
                               "org_members",
                               "muted",
                               "documents",
                               "agreements",
                               "apps",
                               "server_table",
                               "login_settings",
                               "user_settings",
                               "kv",
                               "report_kinds",
                               "report_forms",
                               "report_form_fields",
                               "report_usage",
                               "assets",
                               "asset_details",
                               "exchange_rules",
                               "shop_coin_products",
                               "pay_orders",
                               "pay_cards",
                               "pay_passwords",
                               "pay_app_keys",
                               "bm_channels",
                               "bm_books",
                               "bm_cart",
                               "bm_favourites",
                               "bm_footprints",
                               "bm_addresses",
                               "bm_orders",
                               "bm_order_items",
                               "bm_parcel_events",
                               "files",
                               "phone_notices",
                               "user_devices",
                               "auth_codes",
                               "friend_requests",
                               "comment_methods",
                               "comment_app_configs",
                               "banners",
                               "external_accounts",
                               "news_tips",
                               "channel_news",
                               "news_channels",
                               "news_channel_followers",
                               "news_channel_plans",
                               "news_channel_columns",
                               "news_channel_reporters",
                               "news_channel_articles",
                               "news_channel_collections",
                               "hls_videos",
                               "news_columns",
                               "news_articles",
                               "news_carousels",
                               "news_audit_labels",
                               "news_user_labels",
                               "news_collections",
                               "app_blocks",
                               "comments",
                               "content_thumbs",
                               "rewards",
                               "speech_clips",
                               "document_conversions",
                               "app_groups",
                               "class_boards",
                               "device_accounts",
                               "class_cards",
                               "board_faces",
                               "dictionaries",
                               "user_profiles",
                               "extend_info",
                               "votes",
                               "questionnaires",
                               "questionnaire_receivers",
                               "questionnaire_answers",
                               "questionnaire_template_types",
                               "questionnaire_templates",
                               "questionnaire_covers",
                               "vote_ballots",
                               "school_grades",
                               "teacher_invitations",
                               "teacher_certifications",
                               "spaces",
                               "space_members",
                               "talent",
                               "app_intros",
                               "app_assessments",
                               "lotteries",
                               "lottery_prizes",
                               "lottery_tickets",
                               "mall_channels",
                               "mall_products",
                               "mall_skus",
                               "mall_sku_prices",
                               "mall_properties",
                               "mall_recharge_products",
                               "mall_recharge_prices",
                               "mall_cart_lines",
                               "mall_categories",
                               "mall_brands",
                               "class_logs",
                               "checkins",
                               "checkin_comments",
                               "ft_students",
                               "ft_courses",
                               "ft_lessons",
                               "ft_teachers",
                               "ft_orders",
                               "ft_classes",
                               "ft_errors",
                               "ft_assessments",
                               "ft_notes",
                               "campaigns",
                               "campaign_works",
                               "campaign_template_categories",
                               "campaign_templates",
                               "campaign_covers",
                               "gifts",
                               "classroom_content",
                               "moments_posts",
                               "moments_comments",
                               "moments_likes",
                               "blog",
                               "blog_follows",
                               "blog_collects",
                               "reading_blog",
                               "reading_blog_collects",
                               "notices",
                               "notice_receivers",
                               "notice_scopes",
                               "msgcenter_messages",
                               "msgcenter_reads",
                               "bureau_members",
                               "organisation_staff",
                               "bureau_app_admins",
                               "textbook_nodes",
                               "knowpot_nodes",
                               "app_explanations",
                               "older_notices",
                               "older_notice_receivers",
                               "older_notice_replies",
                               "older_surveys",
                               "older_survey_receivers",
                               "hw2_homework",
                               "hw2_receivers",
                               "hw2_replies",
                               "hw2_textsms",
                               "hw2_wrong_items",
                               "eval_items",
                               "eval_questions",
                               "eval_options",
                               "eval_school_templates",
                               "eval_school_grades",
                               "eval_school_modes",
                               "eval_periods",
                               "eval_evaluations",
                               "eval_answers",
                               "eval2_titles",
                               "eval2_questions",
                               "eval2_items",
                               "eval2_config",
                               "eval2_months",
                               "eval2_answers",
                               "eval2_comments",
                               "eval2_title_groups",
                               "eval2_exam_records",
                               "eval2_terms",
                               "eval2_exam_scores",
                               "eval2_subjects",
                               "eval2_role_months",
                               "ad_zones",
                               "ad_providers",
                               "ad_items",
                               "collections",
                               "homework",
                               "homework_classes",
                               "homework_answers",
                               "homework_reads",
                               "homework_flowers",
                               "flower_records",
                               "star_rewards",
                               "task_centre",
                               "task_states",
                               "homework_results",
                               "chats",
                               "exam_scores",
                               "score_subjects",
                               "score_exam_types",
                               "score_exams",
                               "score_results",
                               "score_subject_results",
                               "question_bank",
                               "doc_institutions",
                               "official_docs",
                               "official_doc_receivers",
                               "official_doc_readers",
                               "doc_admins",
                               "custom_groups",
                               "custom_group_members",
                               "wrong_questions",
                               "wrong_answers",
                               "older_wrong_questions",
                               "older_wrong_replies",
                               "older_wrong_explanations",
                               "class_applications",
                               "class_squads",
                               "class_squad_members",
                               "sign_in_days",
                               "pupil_signs",
                               "sign_tasks",
                               "skydrive_folders",
                               "skydrive_files",
                               "class_sign_roll",
                               "chat_groups",
                               "chat_group_members",
                               "resource_templates",
                               "resource_uses",
                               "resource_masters",
                               "resource_audits",
                               "live_lessons",
                               "live_attachments",
                               "live_members",
                               "live_questions",
                               "live_channels",
                               "mooc_courses",
                               "mooc_progress",
                               "mooc_favorites",
                               "mooc_orders",
                               "training_units",
                               "training_types",
                               "training_roles",
                               "training_comments",
                               "training_thumbs",
                               "ebooks",
                               "ebook_favorites",
                               "ebook_admins",
                               "chinese_characters",
                               "ebook_kp_lists",
                               "ebook_res_stats",
                               "resc_resources",
                               "preparations",
                               "ebook_stages",
                               "monitor_devices"};

bool readText(const std::filesystem::path& path, std::string* out) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    *out = text.str();
    return true;
}

std::set<std::string> columnsOf(DemoDatabase& db, const std::string& table) {
    std::set<std::string> names;
    for (const DbRow& row : db.select(("SELECT name FROM pragma_table_info('" + table + "')").c_str()))
        names.insert(row[0]);
    return names;
}

bool valueOf(const vqJsonNode* node, DbValue* out) {
    switch (node->kind) {
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
            *out = node->getNumberAsInt64();
            return true;
        case vqJsonNode::kBool:
            *out = static_cast<int64_t>(node->value.b ? 1 : 0);
            return true;
        case vqJsonNode::kString:
            *out = std::string(node->text ? node->text : "");
            return true;
        // A document is written in the seed as JSON and stored as its text.
        case vqJsonNode::kObject:
        case vqJsonNode::kArray:
            *out = node->toString();
            return true;
        default:
            return false;
    }
}

// The live lessons' and the foreign-teacher classes' times are written in the seed as seconds from the moment
// the database is built, so a demo started on any day has lessons coming, on air and ended, as their states
// say.
bool isTimeFromStart(const std::string& table, const std::string& member) {
    return (table == "live_lessons" && (member == "begin_t" || member == "end_t")) ||
           (table == "ft_classes" && (member == "start_t" || member == "end_t"));
}

// Seed members that are stored in another form.
std::string columnFor(const std::string& table, const std::string& member, int64_t start, DbValue* value) {
    if (isTimeFromStart(table, member) && std::holds_alternative<int64_t>(*value)) {
        *value = start + std::get<int64_t>(*value);
        return member;
    }
    if ((table == "users" || table == "external_accounts") && member == "password") {
        *value = DemoPasswords::HashTyped(std::get<std::string>(*value));
        return "password_hash";
    }
    if (table == "files" && member == "text")
        return "data";
    // Binary files (a web app's zip package) are written in the seed as Base64.
    if (table == "files" && member == "base64") {
        const std::string text = std::get<std::string>(*value);
        int size = static_cast<int>(text.size());
        char* bytes = vq_base64_decode(text.c_str(), &size);
        *value = bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
        std::free(bytes);
        return "data";
    }
    return member;
}

bool insertRow(DemoDatabase& db, const std::string& table, const std::set<std::string>& columns, vqJson* row,
               int64_t start, std::string* error) {
    std::string names;
    std::string marks;
    DbValues values;
    for (int i = 0; vqJsonNode* node = row->getNodeAt(i); ++i) {
        DbValue value;
        if (!node->key || !valueOf(node, &value)) {
            *error = table + ": a member is not a number or a text";
            return false;
        }
        std::string column = columnFor(table, node->key, start, &value);
        if (!columns.count(column)) {
            *error = table + ": no column " + node->key;
            return false;
        }
        names += (names.empty() ? "" : ",") + column;
        marks += marks.empty() ? "?" : ",?";
        values.push_back(std::move(value));
    }
    // Column names come from the schema (checked above), never from the seed as such.
    if (!db.run(("INSERT INTO " + table + "(" + names + ") VALUES(" + marks + ")").c_str(), values)) {
        *error = table + ": a row does not fit the schema";
        return false;
    }
    return true;
}

// A member of the seed that names no table would be left out without a word.
bool namesOnlyTables(vqJson& seed, std::string* error) {
    for (int i = 0; vqJsonNode* member = seed.getNodeAt(i); ++i) {
        const std::string name = member->key ? member->key : "";
        if (name == "settings")
            continue;
        bool known = false;
        for (const char* table : kTables)
            known = known || name == table;
        if (!known) {
            *error = "the seed names no table \"" + name + "\"";
            return false;
        }
    }
    return true;
}

bool insertSettings(DemoDatabase& db, vqJson* settings, std::string* error) {
    for (int i = 0; settings && settings->getNodeAt(i); ++i) {
        vqJsonNode* node = settings->getNodeAt(i);
        DbValue value;
        if (!node->key || !valueOf(node, &value)) {
            *error = "settings: a value is not a number or a text";
            return false;
        }
        std::string text = std::holds_alternative<int64_t>(value) ? std::to_string(std::get<int64_t>(value))
                                                                  : std::get<std::string>(value);
        db.run("INSERT INTO meta(key, value) VALUES(?, ?)", {std::string(node->key), text});
    }
    return true;
}

// The file and what SQLite keeps beside it: a journal left by a crash would otherwise be rolled back into the
// database built in its place.
void removeDatabase(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

// What a database was built from, kept in its settings as "seed_digest".
std::string seedDigest(const std::filesystem::path& seedFolder) {
    std::string schema;
    std::string school;
    readText(seedFolder / "schema.sql", &schema);
    readText(seedFolder / "school.json", &school);
    const std::string both = schema + '\0' + school;
    char digest[33];
    return vq_md5_hex(both.data(), static_cast<int>(both.size()), digest);
}

// A database built from another seed lacks what this server's routes read.
bool builtFromOtherSeed(const std::filesystem::path& seedFolder, const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return false;
    DemoDatabase built;
    return !built.open(file.string()) || built.meta("seed_digest") != seedDigest(seedFolder);
}

}  // namespace

std::filesystem::path DemoSeed::DefaultFolder() {
    return VQ_DEMO_SEED_DIR;
}

bool DemoSeed::Build(const std::filesystem::path& seedFolder, DemoDatabase& db, std::string* error) {
    std::string schema;
    if (!readText(seedFolder / "schema.sql", &schema) || !db.runScript(schema)) {
        *error = "cannot create the schema from " + (seedFolder / "schema.sql").string();
        return false;
    }
    vqJson seed;
    if (!seed.loadFromFile((seedFolder / "school.json").c_str())) {
        *error = "cannot read " + (seedFolder / "school.json").string();
        return false;
    }
    if (!namesOnlyTables(seed, error))
        return false;
    const int64_t start = static_cast<int64_t>(std::time(nullptr));
    db.beginTransaction();
    bool good = insertSettings(db, seed.getObject("settings", false), error);
    for (const char* table : kTables) {
        std::set<std::string> columns = columnsOf(db, table);
        std::vector<vqJsonNode*>* rows = seed.getArray(table);
        for (size_t i = 0; good && rows && i < rows->size(); ++i) {
            vqJson* row = (*rows)[i]->kind == vqJsonNode::kObject ? (*rows)[i]->getObject() : nullptr;
            good = row ? insertRow(db, table, columns, row, start, error) : false;
            if (!row)
                *error = std::string(table) + ": a row is not an object";
        }
    }
    good = good && db.run("INSERT INTO meta(key, value) VALUES('seed_digest', ?)", {seedDigest(seedFolder)});
    db.commitTransaction();
    return good;
}

// A database file is built from the seed beside itself and renamed into place, so that a start that is
// stopped half-way leaves no half-built database behind.
bool DemoSeed::OpenFile(const std::filesystem::path& seedFolder, const std::filesystem::path& file,
                        bool reset, DemoDatabase& db, std::string* error) {
    if (reset || builtFromOtherSeed(seedFolder, file))
        removeDatabase(file);
    if (!std::filesystem::exists(file)) {
        std::error_code failed;
        std::filesystem::create_directories(file.parent_path(), failed);
        const std::filesystem::path building = file.string() + ".new";
        removeDatabase(building);
        DemoDatabase fresh;
        if (!fresh.open(building.string()) || !Build(seedFolder, fresh, error))
            return false;
        fresh.close();
        std::filesystem::rename(building, file, failed);
        if (failed) {
            *error = "cannot move the new database into place: " + failed.message();
            return false;
        }
    }
    if (!db.open(file.string())) {
        *error = "cannot open " + file.string();
        return false;
    }
    return true;
}

std::vector<DemoAccount> DemoSeed::Accounts(const std::filesystem::path& seedFolder) {
    std::vector<DemoAccount> accounts;
    vqJson seed;
    if (!seed.loadFromFile((seedFolder / "school.json").c_str()))
        return accounts;
    std::vector<vqJsonNode*>* users = seed.getArray("users");
    for (size_t i = 0; users && i < users->size(); ++i) {
        vqJson* user = (*users)[i]->getObject();
        if (!user)
            continue;
        accounts.push_back({user->getString("login_name", ""), user->getString("password", ""),
                            user->getString("name", ""), user->getString("phone", ""), user->getInt("role", 0),
                            user->getInt("locked", 0) != 0});
    }
    return accounts;
}

}  // namespace demo
