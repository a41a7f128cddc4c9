// One mail: an item sent to the player that waits to be taken, with its moment of expiry.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "Grid/ItemEntityData.h"
#include "Tools/Schema/RecordCodec.h"
#include "Tools/Util/EnumExtensions.h"

enum class MailType {
    none = 0,
    item = 1,
};

RAID_ENUM_TABLE(MailType, {MailType::none, "none", nullptr}, {MailType::item, "item", nullptr});

class MailData {
  public:
    MailType mailType = MailType::none;
    int targetId = 0;  // item id of the attached item
    std::shared_ptr<ItemEntityData> itemEntityData;
    int64_t endTime = 0;  // ms since 1970 UTC; 0 or less never expires
};

template <>
struct RecordSchema<MailData> {
    static constexpr auto fields = std::tuple{
        RecordField("mailType", &MailData::mailType, ValueRule::Between(0, 1)),
        RecordField("targetId", &MailData::targetId),
        RecordField("itemEntityData", &MailData::itemEntityData),
        RecordField("endTime", &MailData::endTime, ValueRule::Any64()),
    };
};

RAID_RECORD_JSON(MailData)

void to_json(nlohmann::json& j, const std::shared_ptr<MailData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<MailData>& p);
