/*
 * Records each received frame under one mutex. A frame is appended as a text line to an optional
 * file, which is flushed after every line, and is also kept in memory unless keeping is turned
 * off. formatLine() joins the raw frame, the controller index or "-", the fate name and any reply
 * with tabs.
 */
#include "sim_frame_log.h"

#include "link/command_frame.h"

namespace quendal::sim {

SimFrameLog::~SimFrameLog() {
    if (m_file)
        std::fclose(m_file);
}

bool SimFrameLog::writeTo(const std::string& path) {
    // The file is opened before the lock is taken, so a failed open leaves any file already
    // attached in use.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return false;
    std::lock_guard lock(m_mutex);
    // A second writeTo() closes the previous file and switches every later line to the new one.
    if (m_file)
        std::fclose(m_file);
    m_file = file;
    return true;
}

void SimFrameLog::record(SimFrameRecord entry) {
    std::lock_guard lock(m_mutex);
    if (m_file) {
        const std::string line = formatLine(entry) + '\n';
        std::fwrite(line.data(), 1, line.size(), m_file);
        // Flushing each line keeps the file complete up to the last frame even if the simulator is
        // killed.
        std::fflush(m_file);
    }
    // With keeping off, the record goes only to the file, if any; with no file as well, it is
    // dropped.
    if (m_keep)
        m_records.push_back(std::move(entry));
}

void SimFrameLog::setKeepRecords(bool keep) {
    std::lock_guard lock(m_mutex);
    m_keep = keep;
    // Turning keeping off also discards what was kept, so records() returns nothing from then on.
    if (!keep)
        m_records.clear();
}

std::vector<SimFrameRecord> SimFrameLog::records() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller can read it while other threads keep
    // recording.
    return m_records;
}

void SimFrameLog::clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

const char* SimFrameLog::fateName(FrameFate fate) {
    switch (fate) {
    case FrameFate::Answered:
        return "answered";
    case FrameFate::NotAddressed:
        return "not-addressed";
    case FrameFate::WrongRate:
        return "wrong-rate";
    case FrameFate::Suppressed:
        return "unanswered";
    case FrameFate::AfterDrop:
        return "after-drop";
    }
    return "?";
}

std::string SimFrameLog::formatLine(const SimFrameRecord& entry) {
    std::string line = describeBytes(entry.raw);
    line += "\tcontroller ";
    line += entry.controllerIndex < 0 ? std::string("-") : std::to_string(entry.controllerIndex);
    line += '\t';
    line += fateName(entry.fate);
    // A frame with no reply gets no fourth field.
    if (!entry.reply.empty()) {
        line += '\t';
        line += describeBytes(entry.reply);
    }
    return line;
}

} // namespace quendal::sim
