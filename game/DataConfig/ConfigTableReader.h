// One configuration table's text read into its records. The flat tree reads the cells of a clean
// table fast; a table it cannot vouch for (text it refuses, a row that is no object, a cell that
// throws or reports a problem its row survives) is read again through nlohmann's tree, so every
// error and warning is that reading's: the table, the row, the bad cell and the reason. Each row's
// Init runs once either way, in row order, so what it logs is logged once.
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/ConfigCellError.h"
#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "engine/core/Log.h"
#include "engine/io/JsonDom.h"
#include "engine/io/JsonOrderedObject.h"
#include "engine/io/JsonText.h"

class ConfigTableReader {
  public:
    // The records of a table text, or false with the reason in `error` (the old list is the
    // caller's to keep); problems the rows survive are logged by table, row and cell.
    template <typename T>
    static bool Read(std::string_view text, std::string_view tableName, std::vector<T>& records,
                     std::string& error) {
        auto dom = engine::JsonDom::Parse(text);
        std::vector<T> list;
        if (!dom || !ReadCells(dom->Root(), list)) return ReadTree(text, tableName, records, error);
        size_t i = 0;
        for (engine::JsonNode cells : dom->Root()) {
            ConfigReadReport::Begin();
            if (!InitRow(list[i], cells, tableName, i, error)) return false;
            ++i;
        }
        records = std::move(list);
        return true;
    }

    // The rows' cells read from the flat tree (no Init); nothing when the tree refuses the text,
    // the table is no array, or any row is no object, throws, or reports a problem it survives.
    template <typename T>
    static std::optional<std::vector<T>> ReadCells(std::string_view text) {
        auto dom = engine::JsonDom::Parse(text);
        std::vector<T> list;
        if (!dom || !ReadCells(dom->Root(), list)) return std::nullopt;
        return list;
    }

    // The table read through nlohmann's tree: the first bad row stops it, naming its cell.
    template <typename T>
    static bool ReadTree(std::string_view text, std::string_view tableName, std::vector<T>& records,
                         std::string& error) {
        nlohmann::json table;
        try {
            table = engine::JsonText::ParseOrThrow(text);
        } catch (const std::exception& e) {
            error = "配置表 " + std::string(tableName) + " 加载失败: JSON 无法解析: " + e.what();
            return false;
        }
        if (!table.is_array()) {
            error = "配置表 " + std::string(tableName) + " 加载失败: 内容不是数组";
            return false;
        }

        std::vector<T> list;
        list.reserve(table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            // The parsed table is this load's own, so rows are read where they lie, not copied.
            auto& cells = table[i];
            if (!cells.is_object()) {
                error = ConfigCellReader::RowName(tableName, i) + " 加载失败: 该行不是对象";
                return false;
            }
            // A null cell counts as a missing one: the field keeps its default.
            for (auto it = cells.begin(); it != cells.end();)
                it = it->is_null() ? cells.erase(it) : std::next(it);

            ConfigReadReport::Begin();
            try {
                list.push_back(cells.get<T>());
            } catch (const ConfigCellError& e) {
                ConfigReadReport::End();
                error = ConfigCellReader::RowName(tableName, i) + " " + e.CellName() +
                        " 列 加载失败: " + e.what();
                return false;
            } catch (const std::exception& e) {
                ConfigReadReport::End();
                error = ConfigCellReader::RowName(tableName, i) + " " + FindBadCell<T>(cells) +
                        " 列 加载失败: " + e.what();
                return false;
            }
            if (!InitRow(list.back(), cells, tableName, i, error)) return false;
        }
        records = std::move(list);
        return true;
    }

  private:
    template <typename T>
    static constexpr bool HasInit = requires(T record) {
        record.Init();
    };

    // Reads every row's cells; false at the first row the tree's reading would have to judge.
    // Reading cells logs nothing: what a row survives goes to ConfigReadReport.
    template <typename T>
    static bool ReadCells(engine::JsonNode table, std::vector<T>& list) {
        if (!table.is_array()) return false;
        list.reserve(table.size());
        for (engine::JsonNode cells : table) {
            if (!cells.is_object()) return false;
            ConfigReadReport::Begin();
            try {
                ReadConfigRow(engine::JsonOrderedObject(cells), list.emplace_back());
            } catch (...) {
                ConfigReadReport::End();
                return false;
            }
            if (!ConfigReadReport::End().empty()) return false;
        }
        return true;
    }

    // Runs the row's Init (a row collection begun before) and logs the problems the row survives;
    // false, with the reason in `error`, when Init refuses the row.
    template <typename T, typename Row>
    static bool InitRow(T& record, const Row& cells, std::string_view tableName, size_t rowIndex,
                        std::string& error) {
        auto row = [&] { return ConfigCellReader::RowName(tableName, rowIndex); };
        if constexpr (HasInit<T>) {
            try {
                record.Init();
            } catch (const ConfigCellError& e) {
                ConfigReadReport::End();
                error = row() + " " + e.CellName() + " 列 加载失败: " + e.what();
                return false;
            } catch (const std::exception& e) {
                ConfigReadReport::End();
                error = row() + " 加载失败: " + e.what();
                return false;
            }
        }
        // Problems the row survives: it stays, with defaults where its cells were bad.
        for (const auto& problem : ConfigReadReport::End()) {
            std::string cell =
                problem.cellName.empty() ? FindCellByText(cells, problem.text) : problem.cellName;
            engine::Log::Error(row() + " " + cell + " 列: " + problem.message);
        }
        return true;
    }

    // The first key, in name order, whose value is this text, for naming the cell of a bad member
    // (nlohmann's rows walk in name order and hold no null cell by then).
    template <typename Row>
    static std::string FindCellByText(const Row& row, const std::string& text) {
        std::optional<std::string_view> found;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it->is_null()) continue;
            bool isMatch = (it->is_string() && ConfigCellReader::Text(*it) == text) || it->dump() == text;
            if (isMatch && (!found || it.key() < *found)) found = it.key();
        }
        return found ? std::string(*found) : "?";
    }

    // The first key whose value alone cannot be read into the record.
    template <typename T>
    static std::string FindBadCell(const nlohmann::json& row) {
        for (auto it = row.begin(); it != row.end(); ++it) {
            try {
                nlohmann::json single = nlohmann::json::object();
                single[it.key()] = *it;
                (void)single.get<T>();
            } catch (const ConfigCellError& e) {
                // A check on another cell (a size missing from the lone cell) is not this cell's fault.
                if (e.CellName() == it.key()) return it.key();
            } catch (const std::exception&) {
                return it.key();
            }
        }
        return "?";
    }
};
