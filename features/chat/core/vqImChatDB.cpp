/*
 * Stores chat records, sessions and catch-up positions in one SQLite file per user. Each change
 * becomes a PendingWrite, is applied at once inside a transaction that stays open until flush, and
 * is remembered until the commit succeeds. If SQLite rolls the transaction back, m_replay makes
 * the next beginFrame apply the remembered changes again in their old order. Reads use the same
 * connection and so see applied changes before they are committed, but not those still waiting for
 * a replay. The prepared statements exist only between a successful openFile and close, and the
 * calls that need them fail while they are missing.
 */
#include "features/chat/core/vqImChatDB.h"

#include "base/vqJson.h"
#include "runtime/vqAppLogServices.h"

#include <cstdio>
#include <cstring>

namespace {

// Executed so at every open; the texts are the stores' shared schema, tabs and all.
const char* const kSchema[] = {
    "create table if not exists sessionlist(\t\t\t\t  \tsessionID VARCHAR(128) NOT NULL,\t\t\t\t\tlastID "
    "BIGINT NOT NULL,\t\t\t\t\tlastUpdate  BIGINT NOT NULL,\t\t\t\t\tLocallastID  BIGINT NOT "
    "NULL,\t\t\t\t\tLocalFirstID  BIGINT NOT NULL,\t\t\t\t\tLocalNeedMore  INT NOT "
    "NULL,\t\t\t\t\tLocalReadTime "
    "BIGINT NOT NULL,\t\t\t\t\tdeleteLastID BIGINT NOT NULL,\t\t\t\t\tCONSTRAINT sessionlist_primary PRIMARY "
    "KEY(sessionID)); ",
    "create table if not exists chatlist(\t\t\t\t\tchatID BIGINT NOT NULL,\t\t\t\t\tzoneID INT NOT "
    "NULL,\t\t\t\t\tfromID INT NOT NULL,\t\t\t\t\ttoID INT NOT NULL,\t\t\t\t\tchatTime  BIGINT NOT "
    "NULL,\t\t\t\t\tstatus INT NOT NULL,\t\t\t\t\treadflag INT NOT NULL,\t\t\t\t\tsessionID VARCHAR(128) NOT "
    "NULL,\t\t\t\t\tCBID VARCHAR(128) NOT NULL,\t\t\t\t\tsequenceID INT NOT NULL,\t\t\t\t\tcontent "
    "BLOB,\t\t\t\t\tchattype INT NOT NULL,\t\t\t\t\tchattext TEXT,\t\t\t\t\tCONSTRAINT chatlist_primary "
    "PRIMARY "
    "KEY(CBID)); ",
    "create index if not exists chatlist_chatid on chatlist(chatID);",
    "create index if not exists chatlist_chatcbid on chatlist(CBID);",
    "create index if not exists chatlist_chattype on chatlist(chattype);",
    "create index if not exists chatlist_session on chatlist(sessionID,chatTime);",
    "create index if not exists chatlist_status on chatlist(status);",
    // Where a long catch-up stopped, kept until it ends so that a restart goes on from there.
    "create table if not exists syncresume(sessionID VARCHAR(128) NOT NULL PRIMARY KEY,roundNewest BIGINT "
    "NOT NULL,roundOldest BIGINT NOT NULL,floorID BIGINT NOT NULL,fresh INT NOT NULL);",
};

// readRows fetches these by position, 0 for chatID up to 10 for content, so a change of order here
// must be made there too. The columns chattype and chattext are left out; they serve searchRecords
// only.
constexpr const char* kRecordColumns =
    "chatID,zoneID,fromID,toID,chatTime,status,readflag,sessionID,CBID,sequenceID,content";

const std::string kSelectRecords = std::string("select ") + kRecordColumns + " from chatlist ";

constexpr int kSearchRows = 100;

// The typed text is a literal: LIKE's wildcards and the escape character itself are escaped.
std::string likePattern(const char* text) {
    // The text 5%_a becomes %5\%\_a%, which matches the literal 5%_a anywhere in a message. The
    // query must name the backslash in its escape clause for this to work.
    std::string pattern = "%";
    for (const char* c = text; *c; ++c) {
        if (*c == '%' || *c == '_' || *c == '\\')
            pattern += '\\';
        pattern += *c;
    }
    return pattern + "%";
}

// The text is stored as a blob without its closing zero, which is why the search has to cast
// chattext before it can use LIKE.
void bindTextBlob(vqAppDataBase& db, vqDbStatement* statement, int index, const char* text) {
    db.bindBlob(statement, index, text, static_cast<int>(std::strlen(text)));
}

// The string gets its full size before the copy, so the value needs no closing zero in the column.
std::string columnText(vqAppDataBase& db, vqDbStatement* statement, int column) {
    std::string text(static_cast<size_t>(db.getColumnBytes(statement, column)), '\0');
    db.getColumnBlob(statement, column, text.data());
    return text;
}

void logLine(const std::string& line) {
    std::string text = "chat store: " + line + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The statements prepared once per open and reused by every call. Whoever steps one must reset it
// afterwards, or the next user would find it half read.
struct vqImChatDB::Statements {
    vqAppDataBase& db;
    vqDbStatement* storeRecord = nullptr;
    vqDbStatement* getRecord = nullptr;
    vqDbStatement* getRecordByCbId = nullptr;
    vqDbStatement* pageAll = nullptr;
    vqDbStatement* pageBefore = nullptr;
    vqDbStatement* countAfter = nullptr;
    vqDbStatement* ofStatus = nullptr;
    vqDbStatement* deleteRecord = nullptr;
    vqDbStatement* deleteByCbId = nullptr;
    vqDbStatement* loadSessions = nullptr;
    vqDbStatement* saveSession = nullptr;
    vqDbStatement* saveResume = nullptr;
    vqDbStatement* loadResume = nullptr;
    vqDbStatement* clearResume = nullptr;

    explicit Statements(vqAppDataBase& database) : db(database) {}
    // Finalizes through the reference to the database, so this object has to go before the
    // connection is closed.
    ~Statements() {
        for (vqDbStatement* statement : all())
            db.finalize(statement);
    }
    // The destructor and the check in prepare both go through this list; a statement missing here
    // would neither be checked nor finalized.
    std::vector<vqDbStatement*> all() const {
        return {storeRecord,  getRecord,    getRecordByCbId, pageAll,     pageBefore, countAfter,
                deleteRecord, deleteByCbId, loadSessions,    saveSession, ofStatus,   saveResume,
                loadResume,   clearResume};
    }
    // A file of another schema fails here.
    bool prepare() {
        // The 13 values follow the column order of chatlist in kSchema. The primary key is CBID,
        // so storing a record with a known cb id replaces the earlier row, whatever its chatID.
        storeRecord = db.prepare("insert or replace into chatlist values(?,?,?,?,?,?,?,?,?,?,?,?,?);");
        // chatID has an index but no unique constraint, so several rows may carry the same one;
        // the row with the highest rowid is taken.
        getRecord = db.prepare(
            (kSelectRecords + "where sessionID = ? and chatID = ? order by rowid desc limit 1;").c_str());
        getRecordByCbId = db.prepare((kSelectRecords + "where CBID = ?;").c_str());
        pageAll =
            db.prepare((kSelectRecords + "where sessionID = ? order by chatTime desc limit ?;").c_str());
        // The time bound is inclusive: a page asked for before time 700 also holds the records of
        // time 700 itself, so a caller paging backwards meets the boundary record again.
        pageBefore = db.prepare(
            (kSelectRecords + "where sessionID = ? and chatTime <= ? order by chatTime desc limit ?;")
                .c_str());
        // The sender is bound twice. With 0 the first test is true and every sender counts; with 7
        // only records whose fromID is not 7 do.
        countAfter = db.prepare(
            "select count(*) from chatlist where sessionID = ? and chatTime > ? and (? = 0 or fromID <> ?);");
        // Oldest first, unlike the pages, with sequenceID deciding between records of the same
        // time.
        ofStatus = db.prepare(
            (kSelectRecords + "where status = ? and fromID = ? order by chatTime, sequenceID;").c_str());
        deleteRecord = db.prepare("delete from chatlist where sessionID = ? and chatID = ?;");
        deleteByCbId = db.prepare("delete from chatlist where CBID = ?;");
        loadSessions = db.prepare(
            "select sessionID,lastID,lastUpdate,LocallastID,LocalFirstID,LocalNeedMore,LocalReadTime,"
            "deleteLastID from sessionlist order by lastUpdate desc;");
        saveSession = db.prepare("replace into sessionlist values(?,?,?,?,?,?,?,?);");
        saveResume = db.prepare("replace into syncresume values(?,?,?,?,?);");
        loadResume = db.prepare(
            "select roundNewest,roundOldest,floorID,fresh from syncresume where sessionID = ?;");
        clearResume = db.prepare("delete from syncresume where sessionID = ?;");
        for (vqDbStatement* statement : all()) {
            if (statement == nullptr)
                return false;
        }
        return true;
    }
};

// One change of the open transaction, as it was asked for.
struct vqImChatDB::PendingWrite {
    enum class Kind { StoreRecord, SaveSession, DeleteRecord, DeleteByCbId, SaveResume, ClearResume } kind;
    std::string text;  // the record, session or resume JSON, the session id, or the cb id
    // Used by DeleteRecord only, where text holds the session id.
    int64_t id = 0;
};

vqImChatDB::vqImChatDB(std::string path, const char* vfs) : m_path(std::move(path)), m_vfs(vfs) {}

// Closes while the statements and the pending changes still exist, so that the last frame is
// committed; the base destructor runs too late for that.
vqImChatDB::~vqImChatDB() {
    vqImChatDB::close();
}

// The directory must end with its separator: "share/" and 42 give "share/db/chat42.db".
std::string vqImChatDB::pathFor(const std::string& userShareDir, unsigned uid) {
    return userShareDir + "db/chat" + std::to_string(uid) + ".db";
}

// True from the first accepted change until a flush commits, including changes that wait for a
// replay.
bool vqImChatDB::hasPendingWrites() const {
    return !m_pending.empty();
}

// Tries the file twice. If the first attempt fails at opening, checking, creating the schema or
// preparing, the file is closed, moved aside and a new one is made at the same path. A non-empty
// m_asidePath afterwards tells that this happened.
bool vqImChatDB::open() {
    close();
    m_asidePath.clear();
    if (openFile())
        return true;
    // The file has to be closed before it can be moved.
    close();
    return keepAside() && openFile();
}

bool vqImChatDB::openFile() {
    // The check comes before the schema statements so that nothing is written into a damaged file.
    if (!openPrivateFile(m_path.c_str(), vqDbJournal::Wal, m_vfs) || !quickCheck())
        return false;
    // Every statement says "if not exists", so an existing table is left as it is, even with other
    // columns; such a mismatch shows up when the statements are prepared.
    for (const char* statement : kSchema) {
        if (!execute(statement))
            return false;
    }
    m_statements = std::make_unique<Statements>(*this);
    return m_statements->prepare();
}

bool vqImChatDB::keepAside() {
    std::string error;
    m_asidePath = vqAppDataBase::keepAside(m_path, &error);
    if (m_asidePath.empty()) {
        logLine("cannot move the unreadable store aside: " + error);
        return false;
    }
    logLine("the store could not be read and was moved to " + m_asidePath +
            "; the history comes from the server");
    return true;
}

void vqImChatDB::close() {
    if (!isOpen())
        return;
    // The order matters: the commit may need the statements for a replay, and the statements must
    // be finalized before the connection closes.
    flush(true);
    m_statements.reset();
    vqAppDataBase::close();
}

// Commits the frame; the argument makes no difference here. There is work to do if a transaction
// is open, or if changes of a rolled-back one still wait in m_pending.
void vqImChatDB::flush(bool) {
    if (!isOpen() || (!inTransaction() && !m_replay))
        return;
    // When the transaction cannot be opened or the replay breaks off, m_pending stays as it is for
    // the next flush.
    if (!beginFrame())
        return;
    if (commitTransaction()) {
        // Changes are forgotten only now, after the commit has succeeded; dropping them earlier
        // would lose them in a rollback.
        m_pending.clear();
        return;
    }
    // SQLite may have rolled the transaction back; then the next frame writes the changes again.
    m_replay = !inTransaction();
    reportWriteFailure("commit");
}

// Opens the frame's transaction; after a rolled-back one it first writes its changes again.
bool vqImChatDB::beginFrame() {
    if (inTransaction())
        return true;
    if (!beginTransaction())
        return false;
    if (m_replay) {
        // Cleared before the loop and set again only if the transaction breaks down once more, in
        // which case the whole list is replayed from its start next time.
        m_replay = false;
        for (const PendingWrite& change : m_pending) {
            // A change refused while the transaction stands is passed over, so one bad statement
            // cannot block the rest. The loop stops only when the transaction itself is gone.
            if (!apply(change) && !inTransaction()) {
                m_replay = true;
                return false;
            }
        }
    }
    return true;
}

// True means that the change is applied or kept for a replay, not that it is on disk. False means
// that the store is not open or that this one change was refused while the transaction went on.
bool vqImChatDB::write(PendingWrite change) {
    if (!m_statements || !beginFrame()) {
        if (!m_statements)
            return false;
        // The transaction could not be opened or refilled. The change joins the end of the list,
        // so that a delete asked for after a store of the same record is also replayed after it.
        m_pending.push_back(std::move(change));
        m_replay = true;
        return true;
    }
    if (apply(change)) {
        m_pending.push_back(std::move(change));
        return true;
    }
    if (inTransaction())
        return false;  // the statement itself was refused; the frame's other changes stand
    // The rollback took the frame's earlier changes along with this one; they are all in m_pending
    // and come back together in the next frame.
    m_pending.push_back(std::move(change));
    m_replay = true;
    reportWriteFailure("write");
    return true;
}

// Runs one change in the open transaction without touching m_pending, so write and the replay can
// share it. Text that does not parse as JSON counts as a refusal.
bool vqImChatDB::apply(const PendingWrite& change) {
    Statements& s = *m_statements;
    vqDbStatement* statement = nullptr;
    vqJson json;
    if ((change.kind == PendingWrite::Kind::StoreRecord || change.kind == PendingWrite::Kind::SaveSession ||
         change.kind == PendingWrite::Kind::SaveResume) &&
        !json.parse(change.text.c_str()))
        return false;
    // Texts bound below live in json or change until the step.
    switch (change.kind) {
        case PendingWrite::Kind::StoreRecord: {
            statement = s.storeRecord;
            bindInt64(statement, 1, json.getInt64("id", 0));
            bindInt(statement, 2, json.getInt("zone_id", 0));
            bindInt(statement, 3, json.getInt("from", 0));
            bindInt(statement, 4, json.getInt("to", 0));
            bindInt64(statement, 5, json.getInt64("ts", 0));
            // A record without a status is stored with 200, while the other missing numbers become
            // 0.
            bindInt(statement, 6, json.getInt("status", 200));
            bindInt(statement, 7, json.getInt("readflag", 0));
            bindText(statement, 8, json.getString("session_id", ""));
            bindText(statement, 9, json.getString("cb_id", ""));
            bindInt(statement, 10, json.getInt("sequenceid", 0));
            bindTextBlob(*this, statement, 11, json.getString("body", ""));
            // These two columns serve the filters of searchRecords; readRows does not bring them
            // back.
            bindInt(statement, 12, json.getInt("chattype", 0));
            bindTextBlob(*this, statement, 13, json.getString("chattext", ""));
            break;
        }
        case PendingWrite::Kind::SaveSession: {
            statement = s.saveSession;
            bindText(statement, 1, json.getString("session_id", ""));
            bindInt64(statement, 2, json.getInt64("last_id", 0));
            bindInt64(statement, 3, json.getInt64("last_ts", 0));
            bindInt64(statement, 4, json.getInt64("local_last_id", 0));
            bindInt64(statement, 5, json.getInt64("local_first_id", 0));
            // Missing means 1, the value a new vqIMSessionItemInfo also starts with.
            bindInt(statement, 6, json.getInt("local_need_more", 1));
            bindInt64(statement, 7, json.getInt64("last_read", 0));
            bindInt64(statement, 8, json.getInt64("local_delete_lastID", 0));
            break;
        }
        case PendingWrite::Kind::DeleteRecord:
            statement = s.deleteRecord;
            bindText(statement, 1, change.text.c_str());
            bindInt64(statement, 2, change.id);
            break;
        case PendingWrite::Kind::DeleteByCbId:
            statement = s.deleteByCbId;
            bindText(statement, 1, change.text.c_str());
            break;
        case PendingWrite::Kind::SaveResume:
            statement = s.saveResume;
            bindText(statement, 1, json.getString("session_id", ""));
            bindInt64(statement, 2, json.getInt64("round_newest", 0));
            bindInt64(statement, 3, json.getInt64("round_oldest", 0));
            bindInt64(statement, 4, json.getInt64("floor", 0));
            bindInt(statement, 5, json.getInt("fresh", 0));
            break;
        case PendingWrite::Kind::ClearResume:
            statement = s.clearResume;
            bindText(statement, 1, change.text.c_str());
            break;
    }
    // step gives 1 when a statement has finished and 2 when a row is ready. A write has no rows,
    // so anything but 1 is a failure.
    bool done = step(statement) == 1;
    // The statement is shared by later calls, so it must not keep pointers to texts that end with
    // this function.
    clearBindings(statement);
    reset(statement);
    return done;
}

void vqImChatDB::reportWriteFailure(const char* what) {
    // A disk that stays full would fail on every frame; the flag keeps the log and the callback to
    // the first failure.
    if (m_failureReported)
        return;
    m_failureReported = true;
    logLine(std::string("the disk refused a ") + what + " (SQLite code " + std::to_string(lastErrorCode()) +
            "); the changes are kept for the next commit");
    if (m_onWriteFailure)
        m_onWriteFailure();
}

// Takes the record as text at the time of the call, so later changes to the caller's object do not
// reach the store or a replay.
bool vqImChatDB::storeRecord(vqJson* record) {
    std::string text;
    if (record == nullptr || !record->toString(&text))
        return false;
    return write({PendingWrite::Kind::StoreRecord, std::move(text), 0});
}

bool vqImChatDB::saveSession(vqJson* session) {
    std::string text;
    if (session == nullptr || !session->toString(&text))
        return false;
    return write({PendingWrite::Kind::SaveSession, std::move(text), 0});
}

// Every write of a frame shares its one transaction, so a session batch is an ordinary save.
bool vqImChatDB::saveSessionBatched(vqJson* session) {
    return saveSession(session);
}

// An id of 0 is refused, as in getRecord, so records stored without a server id can only be
// removed through their cb id.
bool vqImChatDB::deleteRecord(const char* sessionId, int64_t id) {
    if (sessionId == nullptr || id == 0)
        return false;
    return write({PendingWrite::Kind::DeleteRecord, sessionId, id});
}

bool vqImChatDB::deleteRecordByCbId(const char* cbId) {
    if (cbId == nullptr || *cbId == '\0')
        return false;
    return write({PendingWrite::Kind::DeleteByCbId, cbId, 0});
}

// The session id is the table's primary key, so each session has one resume row and a new save
// replaces the old one.
bool vqImChatDB::saveSyncResume(vqJson* resume) {
    std::string text;
    if (resume == nullptr || *resume->getString("session_id", "") == '\0' || !resume->toString(&text))
        return false;
    return write({PendingWrite::Kind::SaveResume, std::move(text), 0});
}

bool vqImChatDB::loadSyncResume(const char* sessionId, vqJson* out) {
    if (!m_statements || sessionId == nullptr || out == nullptr)
        return false;
    vqDbStatement* statement = m_statements->loadResume;
    bindText(statement, 1, sessionId);
    // At most one row can match the primary key, so a single step is enough. When there is none,
    // out is left untouched.
    const bool found = step(statement) == 2;
    if (found) {
        out->setStdString("session_id", sessionId);
        out->setInt64("round_newest", getColumnInt64(statement, 0));
        out->setInt64("round_oldest", getColumnInt64(statement, 1));
        out->setInt64("floor", getColumnInt64(statement, 2));
        out->setInt("fresh", getColumnInt(statement, 3));
    }
    clearBindings(statement);
    reset(statement);
    return found;
}

bool vqImChatDB::clearSyncResume(const char* sessionId) {
    if (sessionId == nullptr || *sessionId == '\0')
        return false;
    return write({PendingWrite::Kind::ClearResume, sessionId, 0});
}

// Steps a statement whose parameters are already bound, appends its rows to out without clearing
// it and leaves the statement ready for reuse. The result is true if at least one row came, so no
// match and a failed read both give false.
bool vqImChatDB::readRows(vqDbStatement* statement, bool withErrorCode, vqJsonRows* out) {
    bool any = false;
    while (step(statement) == 2) {
        auto row = std::make_unique<vqJson>();
        row->setInt64("id", getColumnInt64(statement, 0));
        row->setInt("zone_id", getColumnInt(statement, 1));
        row->setInt("from", getColumnInt(statement, 2));
        row->setInt("to", getColumnInt(statement, 3));
        row->setInt64("ts", getColumnInt64(statement, 4));
        row->setInt("status", getColumnInt(statement, 5));
        row->setInt("readflag", getColumnInt(statement, 6));
        row->setStdString("session_id", columnText(*this, statement, 7));
        row->setStdString("cb_id", columnText(*this, statement, 8));
        row->setInt("sequenceid", getColumnInt(statement, 9));
        std::string body = columnText(*this, statement, 10);
        if (withErrorCode) {
            vqJson parsed;
            // A body that is not JSON, or has no errorCode, counts as 0. Only values from 1 up are
            // put in the row, so a missing key means no error.
            int errorCode = parsed.parse(body.c_str()) ? parsed.getInt("errorCode", 0) : 0;
            if (errorCode >= 1)
                row->setInt("errorCode", errorCode);
        }
        row->setStdString("body", body);
        out->push_back(std::move(row));
        any = true;
    }
    clearBindings(statement);
    reset(statement);
    return any;
}

// Clears out and sets "chatid" before the read, so out is changed even when the record is not
// found.
bool vqImChatDB::getRecord(const char* sessionId, int64_t id, vqJson* out) {
    if (!m_statements || sessionId == nullptr || id == 0 || out == nullptr)
        return false;
    bindText(m_statements->getRecord, 1, sessionId);
    bindInt64(m_statements->getRecord, 2, id);
    vqJsonRows rows;
    out->clear(true);
    out->setInt64("chatid", id);
    if (!readRows(m_statements->getRecord, true, &rows))
        return false;
    out->moveNodesFrom(nullptr, rows.front().get());
    return true;
}

bool vqImChatDB::getRecordByCbId(const char* cbId, vqJson* out) {
    if (!m_statements || cbId == nullptr || *cbId == '\0' || out == nullptr)
        return false;
    bindText(m_statements->getRecordByCbId, 1, cbId);
    vqJsonRows rows;
    out->clear(true);
    // CBID is the primary key, so there is at most one row and front is the whole result.
    if (!readRows(m_statements->getRecordByCbId, true, &rows))
        return false;
    out->moveNodesFrom(nullptr, rows.front().get());
    return true;
}

// Gives up to count records, newest first. A beforeTime of 0 stands for no bound and selects the
// statement without the time condition.
bool vqImChatDB::getRecordPage(const char* sessionId, int count, int64_t beforeTime, vqJsonRows* out) {
    if (!m_statements || sessionId == nullptr || out == nullptr || count <= 0)
        return false;
    vqDbStatement* statement = beforeTime != 0 ? m_statements->pageBefore : m_statements->pageAll;
    // The limit is the third parameter with a time bound and the second without, hence the running
    // index.
    int index = 1;
    bindText(statement, index++, sessionId);
    if (beforeTime != 0)
        bindInt64(statement, index++, beforeTime);
    bindInt(statement, index, count);
    return readRows(statement, true, out);
}

// Combines the filters that are given and needs at least one of them. An empty session id or text
// is no filter, nor is a negative chatType, while 0 is a type like any other.
bool vqImChatDB::searchRecords(const char* sessionId, int chatType, const char* text, vqJsonRows* out) {
    bool bySession = sessionId != nullptr && *sessionId != '\0';
    bool byText = text != nullptr && *text != '\0';
    bool byType = chatType >= 0;
    if (!m_statements || out == nullptr || (!bySession && !byText && !byType))
        return false;
    // The newest matches are chosen by row id first, so the sort for them carries two numbers per match
    // instead of the whole record: a letter found in every message no longer sorts every message's body.
    std::string newest = "select rowid from chatlist where 1";
    if (bySession)
        newest += " and sessionID = ?";
    if (byText)
        newest += " and cast(chattext as text) like ? escape '\\'";  // LIKE never matches a blob
    if (byType)
        newest += " and chattype = ?";
    newest += " order by chatTime desc limit " + std::to_string(kSearchRows);
    // The inner query picks the newest 100 rows, but "in" does not keep their order, so the outer
    // query has to sort again.
    const std::string sql = kSelectRecords + "where rowid in (" + newest + ") order by chatTime desc;";
    // The text of the query depends on the filters, so it is prepared for each call and finalized
    // below instead of being kept in Statements.
    vqDbStatement* statement = prepare(sql.c_str());
    if (statement == nullptr)
        return false;
    // Kept in a local variable so that the bound text stays valid until readRows has stepped
    // through the rows.
    std::string pattern = byText ? likePattern(text) : "";
    // Parameters are numbered in the order the conditions were added. With a session and a type
    // but no text, the session is 1 and the type is 2.
    int index = 1;
    if (bySession)
        bindText(statement, index++, sessionId);
    if (byText)
        bindText(statement, index++, pattern.c_str());
    if (byType)
        bindInt(statement, index, chatType);
    // Search results carry no "errorCode" key; their bodies are not parsed.
    bool any = readRows(statement, false, out);
    finalize(statement);
    return any;
}

bool vqImChatDB::getRecordsOfStatus(int status, int fromId, vqJsonRows* out) {
    if (!m_statements || out == nullptr)
        return false;
    bindInt(m_statements->ofStatus, 1, status);
    bindInt(m_statements->ofStatus, 2, fromId);
    return readRows(m_statements->ofStatus, true, out);
}

// Counts records strictly later than time, so one at exactly that time is left out. A closed store
// or a failed read gives 0, which looks the same as no records.
int vqImChatDB::countRecordsAfter(const char* sessionId, int64_t time, int exceptFrom) {
    if (!m_statements || sessionId == nullptr)
        return 0;
    vqDbStatement* statement = m_statements->countAfter;
    bindText(statement, 1, sessionId);
    bindInt64(statement, 2, time);
    bindInt(statement, 3, exceptFrom);
    bindInt(statement, 4, exceptFrom);
    int count = step(statement) == 2 ? getColumnInt(statement, 0) : 0;
    clearBindings(statement);
    reset(statement);
    return count;
}

// Unlike readRows, an empty table is a success here: true means that the read ran to its end.
bool vqImChatDB::loadSessions(vqJsonRows* out) {
    if (!m_statements || out == nullptr)
        return false;
    vqDbStatement* statement = m_statements->loadSessions;
    int result = 0;
    while ((result = step(statement)) == 2) {
        auto row = std::make_unique<vqJson>();
        row->setStdString("session_id", columnText(*this, statement, 0));
        row->setInt64("last_id", getColumnInt64(statement, 1));
        row->setInt64("last_ts", getColumnInt64(statement, 2));
        row->setInt64("local_last_id", getColumnInt64(statement, 3));
        row->setInt64("local_first_id", getColumnInt64(statement, 4));
        row->setInt("local_need_more", getColumnInt(statement, 5));
        row->setInt64("last_read", getColumnInt64(statement, 6));
        row->setInt64("local_delete_lastID", getColumnInt64(statement, 7));
        out->push_back(std::move(row));
    }
    reset(statement);
    // If a step fails midway the result is false, but the rows read until then are already in out.
    return result == 1;
}
