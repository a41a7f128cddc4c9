// Collection of enum cells that name no member while a table row is read.
#include "DataConfig/ConfigReadReport.h"

#include "engine/core/Log.h"

namespace {
bool isCollecting = false;
std::vector<ConfigReadReport::BadMember> collected;
}  // namespace

void ConfigReadReport::Begin() {
    isCollecting = true;
    collected.clear();
}

std::vector<ConfigReadReport::BadMember> ConfigReadReport::End() {
    isCollecting = false;
    std::vector<BadMember> result;
    result.swap(collected);
    return result;
}

void ConfigReadReport::ReportBadMember(std::string_view enumName, std::string_view text) {
    if (isCollecting) {
        collected.push_back({std::string(enumName), std::string(text)});
        return;
    }
    engine::Log::Error(std::string("枚举 ") + std::string(enumName) + " 没有成员: " + std::string(text));
}
