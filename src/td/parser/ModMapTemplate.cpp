/*
 * Edits the cell layers of a copied map and writes the result as a config record. Each edit finds
 * its list through layerList and changes it in place, or does nothing when the layer has no list.
 */
#include "td/parser/ModMapTemplate.h"

#include <algorithm>
#include <charconv>

namespace td::parser {
namespace {

std::string join(const CellList& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(cells[i]);
    }
    return text;
}

// Shortest plain decimal that reads back as the same real.
std::string number(double value) {
    // Fixed notation writes out every digit, over 300 characters for the largest and smallest
    // doubles, so a short buffer would fail.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";
}

}  // namespace

// Each optional list gets a value here, because layerList dereferences them without a check.
ModMapTemplate::ModMapTemplate(const MapTemplate& map)
    : MapTemplate(map.getId(), map.getWidth(), map.getHeight(), map.getPath(),
                  map.getBusyCells().value_or(CellList{}), map.getMineCells().value_or(CellList{}),
                  map.getFactoryCells().value_or(CellList{}), map.getBasePos(), map.isLeftBase()) {}

CellList* ModMapTemplate::layerList(uint32_t layer) {
    switch (layer) {
        case BUSY_INDEX:
            return &*busyCells_;
        case MINE_INDEX:
            return &*mineCells_;
        case FACTORY_INDEX:
            return &*factoryCells_;
        default: {
            // Layer 3 is path 0 and layer 4 is path 1; UNKNOWN_INDEX (99) would need 97 paths to
            // match one.
            size_t path = layer - PATH_INDEX;
            return path < path_.size() ? &path_[path] : nullptr;
        }
    }
}

void ModMapTemplate::toggle(uint32_t layer, uint32_t cell) {
    CellList* cells = layerList(layer);
    if (!cells) return;
    auto it = std::find(cells->begin(), cells->end(), cell);
    if (it == cells->end()) {
        // A new cell goes to the end, which on a path makes it the last one walked.
        cells->push_back(cell);
    } else {
        cells->erase(it);
    }
}

void ModMapTemplate::clear(uint32_t layer) {
    if (CellList* cells = layerList(layer)) *cells = CellList{};
}

void ModMapTemplate::moveLayerDown(uint32_t layer) {
    CellList* cells = layerList(layer);
    if (!cells) return;
    // Both values are 64-bit so that the sums below cannot wrap. On a grid 10 wide and 12 high the
    // shift is 80 and the total 120: cell 40 moves to 120, while cell 41 would reach 121 and stays
    // at 41.
    const uint64_t shift = 8ull * width_;
    const uint64_t total = static_cast<uint64_t>(width_) * height_;
    // Position 0 (no cell) and numbers beyond the grid are not cells of it: they stay.
    for (uint32_t& cell : *cells) {
        if (cell != 0 && cell + shift <= total) cell = static_cast<uint32_t>(cell + shift);
    }
    if (layer == BUSY_INDEX) {
        // The rows the shift left open at the top, then the last eight rows, all busy.
        const uint64_t rows = std::min<uint64_t>(8, height_);
        // Width 10 and height 20 give cells 1 to 80 here and 121 to 200 in the next loop. Capping
        // rows at the height keeps the subtraction there from going below 0 on a lower map.
        for (uint64_t c = 1; c <= rows * width_; ++c) cells->push_back(static_cast<uint32_t>(c));
        for (uint64_t c = (height_ - rows) * width_ + 1; c <= total; ++c)
            cells->push_back(static_cast<uint32_t>(c));
    }
}

std::string ModMapTemplate::toXML() const {
    std::string xml = "<map id=\"" + std::to_string(id_) + "\">\n";
    auto value = [&xml](const char* name, const std::string& text) {
        xml += "  <";
        xml += name;
        xml += " value=\"" + text + "\"/>\n";
    };
    value("width", std::to_string(width_));
    value("height", std::to_string(height_));
    value("busyCells", join(busyCells_.value_or(CellList{})));
    value("factoryCells", join(factoryCells_.value_or(CellList{})));
    value("mineCells", join(mineCells_.value_or(CellList{})));
    for (const auto& path : path_) value("path", join(path));
    xml += "  <base>\n";
    xml += "    <left value=\"" + std::string(baseType_ ? "true" : "false") + "\"/>\n";
    xml += "    <x value=\"" + number(basePos_.getX()) + "\"/>\n";
    xml += "    <y value=\"" + number(basePos_.getY()) + "\"/>\n";
    xml += "  </base>\n</map>\n";
    return xml;
}

}  // namespace td::parser
