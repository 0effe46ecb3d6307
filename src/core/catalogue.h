// What every catalogue table needs: its lists derived from the rows at compile
// time, so that a list and its table cannot drift apart, and lookups by a column.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvara::catalogue {

template <class Row> using Text = std::string_view Row::*;

// How many runs of equal values the column has (rows of one model stand together).
template <class Row, std::size_t N> constexpr std::size_t CountRuns(const std::array<Row, N>& rows, Text<Row> column) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i == 0 || rows[i].*column != rows[i - 1].*column) ++runs;
    }
    return runs;
}

// The column's value of each run, in row order: a model list from its size rows.
template <const auto& Rows, auto Column> constexpr auto Runs() {
    std::array<std::string_view, CountRuns(Rows, Column)> list{};
    std::size_t count = 0;
    for (const auto& row : Rows) {
        if (count == 0 || list[count - 1] != row.*Column) list[count++] = row.*Column;
    }
    return list;
}

// The column's value of every row, in row order.
template <const auto& Rows, auto Column> constexpr auto Values() {
    std::array<std::string_view, std::size(Rows)> list{};
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = Rows[i].*Column;
    return list;
}

// The first row that matches; nullptr when none does.
template <class Rows, class Match> auto Find(const Rows& rows, Match match) -> decltype(&*std::begin(rows)) {
    const auto at = std::ranges::find_if(rows, match);
    return at == std::end(rows) ? nullptr : &*at;
}

// The column's value of every row that matches, in row order.
template <class Rows, class Match, class Row = std::ranges::range_value_t<Rows>>
std::vector<std::string_view> Select(const Rows& rows, Match match, Text<Row> column) {
    std::vector<std::string_view> values;
    for (const Row& row : rows) {
        if (match(row)) values.push_back(row.*column);
    }
    return values;
}

}  // namespace tolvara::catalogue
