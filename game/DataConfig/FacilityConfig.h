// One upgrade step of a hub facility: the level it reaches, what it needs and what it costs.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Tools/Structure/OrderedDictionary.h"

// Defined in FacilityType.h; the member's number is 0 for `none`.
enum class FacilityType;

class FacilityConfig {
  public:
    FacilityType facilityType{};  // read from a member-name cell
    int32_t index = 0;
    int32_t targetLevel = 0;
    int32_t unlockPlayerLevel = 0;
    std::string materials;  // pair list: (item id, count)
    // Built by Init, in the cell's order: the level-up panel lists the materials that way.
    OrderedDictionary<int32_t, int32_t> materialsDict;
    int32_t silverCoin = 0;

    // Throws ConfigCellError when the pair list cannot be read; the loader adds the table and row.
    void Init();

    // The member-name cell: names must match exactly; a missing or unknown name is `none`
    // with an error log line.
    template <typename Row>
    static FacilityType ParseFacilityType(const Row& row);
};

// Made for nlohmann::json and engine::JsonOrderedObject rows.
template <typename Row>
void ReadConfigRow(const Row& row, FacilityConfig& config);
void from_json(const nlohmann::json& j, FacilityConfig& config);
