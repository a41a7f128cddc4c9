// The one logger: information, warning and error, to stderr and to a log file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are not printed to stderr (they still reach the file and sinks).
    static void SetConsoleLevel(LogLevel level);
    // Appends every line to this file; an empty path closes it.
    static void SetFile(const std::string& path);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Extra receivers of every line (tests use them to check what was reported).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

  private:
    std::vector<Line> lines;
    int sinkId;
};

}  // namespace engine
