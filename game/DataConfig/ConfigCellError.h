// A table cell whose value cannot stand in its column; the loader adds the table and the row.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class ConfigCellError : public std::invalid_argument {
  public:
    ConfigCellError(std::string cellName, const std::string& message)
        : std::invalid_argument(message), cellName(std::move(cellName)) {}

    const std::string& CellName() const { return cellName; }

  private:
    std::string cellName;
};
