// Collection of the cell problems a table row survives while it is read.
#include "DataConfig/ConfigReadReport.h"

#include "engine/core/Log.h"

namespace {
// One flag and one list serve every table, so collections do not nest: a second Begin drops what
// the first had gathered.
bool isCollecting = false;
std::vector<ConfigReadReport::Problem> collected;
}  // namespace

void ConfigReadReport::Begin() {
    isCollecting = true;
    collected.clear();
}

std::vector<ConfigReadReport::Problem> ConfigReadReport::End() {
    isCollecting = false;
    std::vector<Problem> result;
    // The swap leaves the shared list empty, so a second End returns nothing.
    result.swap(collected);
    return result;
}

void ConfigReadReport::Report(std::string_view cellName, std::string_view text, std::string_view message) {
    // The views are copied into strings because a collected problem outlives the call. Outside a
    // collection the text is logged only where the message quotes it.
    if (isCollecting) {
        collected.push_back({std::string(cellName), std::string(text), std::string(message)});
        return;
    }
    engine::Log::Error(cellName.empty() ? std::string(message)
                                        : std::string(cellName) + " 列: " + std::string(message));
}

void ConfigReadReport::ReportBadMember(std::string_view enumName, std::string_view text,
                                       std::string_view cellName) {
    Report(cellName, text, std::string(enumName) + " 没有成员 \"" + std::string(text) + "\"，按默认值读取");
}
