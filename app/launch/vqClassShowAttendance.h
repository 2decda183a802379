#pragma once

#include <cstdint>
#include <deque>
#include <string>

class vqJson;

// One card presented for attendance, as the board uploads it.
struct vqClassShowAttendanceRecord {
    // Tells the record apart from others with the same card and time; given by the queue.
    int64_t serial = 0;
    std::string card;
    int schoolVersion = 0;
    int vendorId = 0;
    int deviceId = 0;
    std::string deviceSerial;
    int checkType = 100;
    std::string image;
    int64_t time = 0;
};

// The attendance records waiting for their upload, oldest first, kept in "attendance.json" so that a
// restart loses none: "count" (the number of records minus 1) and "list" with the newest record first.
class vqClassShowAttendance {
public:
    static constexpr const char* kFileName = "attendance.json";
    // A queue that long takes no more records.
    static constexpr size_t kMaxRecords = 100000;

    // Appends a record (its serial is set here); false when the queue is full.
    bool Add(vqClassShowAttendanceRecord record);
    // The record sent next; null when none waits.
    const vqClassShowAttendanceRecord* First() const { return m_records.empty() ? nullptr : &m_records.front(); }
    // Removes the record with that serial; false when it is no longer queued.
    bool Remove(int64_t serial);
    size_t Size() const { return m_records.size(); }

    // Writes the queue to the file in the folder (atomically, readable by this user only); false
    // without a folder.
    bool Save(const std::string& folder) const;
    // Appends the file's records in their original order, with the board's values for what the file
    // does not keep; a missing or unreadable file adds none.
    void Load(const std::string& folder, const vqClassShowAttendanceRecord& board);

private:
    std::deque<vqClassShowAttendanceRecord> m_records;
    int64_t m_nNextSerial = 1;
};
