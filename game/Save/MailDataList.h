// The mailbox: mails in order of arrival; expired ones are dropped on each check.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Save/MailData.h"
#include "Tools/Schema/RecordCodec.h"

class MailDataList {
  public:
    std::vector<std::shared_ptr<MailData>> mailDataList;

    void AddMailData(std::shared_ptr<MailData> mailData);
    // Removes that very mail object, not an equal one.
    void RemoveMailData(const std::shared_ptr<MailData>& mailData);
    // Removes every mail whose end time is above 0 and already past.
    void CheckMailData();
    void CheckMailData(int64_t nowMilliseconds);
};

template <>
struct RecordSchema<MailDataList> {
    static constexpr auto fields = std::tuple{
        RecordField("mailDataList", &MailDataList::mailDataList),
    };
};

RAID_RECORD_JSON(MailDataList)
