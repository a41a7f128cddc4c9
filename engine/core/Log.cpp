// Logger implementation: one process-wide list of sinks, no locking (one thread).
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

// Passes each message through one shared state to stderr, an appended file and registered
// callbacks. The severity calls all go through Write, which applies the console threshold to
// stderr alone. A LogCapture adds its own callback when built, stores what that receives, and
// removes it when destroyed.
struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

// Built on the first call, so code that logs during static initialization still finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
        default:
            return "";
    }
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // With the threshold at None (3), even Error (2) fails this test and stderr stays quiet.
    if (level >= s.consoleLevel) {
        std::cerr << '[' << LevelName(level) << "] " << message << '\n';
    }
    if (s.file.is_open()) {
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        s.file << stamp << " [" << LevelName(level) << "] " << message << '\n';
        // Flushed per line, so a crash right after does not lose the text in the stream's buffer.
        s.file.flush();
    }
    if (!s.sinks.empty()) {
        // The copy runs in id order, which is the order of adding; a sink added during the pass
        // misses this message.
        auto snapshot = s.sinks;  // a sink may remove itself
        for (auto& [id, sink] : snapshot) sink(level, message);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    // Opening a stream that is already open fails, so the old file has to be closed first.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids are not handed out again after a removal, so a late RemoveSink cannot hit a newer sink.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The callback keeps this object's address, so the object must stay in place and unregister
    // before it goes.
    sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    // The level is a minimum here but an exact match in Count: a lone Error line can satisfy
    // Contains at Warning while Count(Warning) is 0.
    for (auto& l : lines)
        if (l.level >= level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine
