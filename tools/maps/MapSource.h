// Readable battle map sources (assets/maps/mapNN.txt) and the map records made from them.
//
// The format is described in assets/maps/README.md. The library qv_map_source serves the
// generator that writes the records into assets/config.xml, the map picture generator, the
// art generator's battle scenes and the content tests, so that all of them read a map the
// same way.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mapsrc {

constexpr int kWidth = 11;   // cells per row
constexpr int kHeight = 76;  // rows
constexpr int kCellCount = kWidth * kHeight;

// What a cell of the grid is.
enum class Ground {
    Open,   // '.': towers may be built here
    Road,   // '#' and road marks: mobs walk here, rocks and mine fields may be set
    Lane,   // '=' and lane marks: road where nothing may be set
    Mine,   // '$': silver-mine ground
    Trees,  // '*'
    Rocks,  // '^'
    Water,  // '~'
    Base,   // 'B': ground under the player's base
};

struct ParseError : std::runtime_error {
    ParseError(int line, const std::string& what);
    int line;
};

struct Route {
    std::vector<char> marks;  // in walking order; the last one is the gate 'G'
    int line = 0;             // source line, for error messages
};

struct MapSource {
    uint32_t id = 0;
    std::string title;  // the first comment line, for people reading the file
    std::string theme;  // picture theme (steppe, autumn, snow, ...)
    std::string camera = "center";
    bool leftBase = true;
    std::vector<Route> routes;
    std::vector<char> cells;  // kCellCount characters, row by row
    int gridLine = 0;         // source line of the first grid row
};

// Cell numbers run from 1 (row 0, column 1) to kCellCount; row r, column c (1-based) is
// r * kWidth + c. Centres follow the battlefield's staggered grid.
struct Point {
    double x = 0;
    double y = 0;
};
Point cellCentre(int cell);
int cellRow(int cell);
int cellColumn(int cell);
// The four diagonal neighbours (up-left, up-right, down-left, down-right); 0 when off the grid.
int neighbour(int cell, int direction);
// The cell under a point of the field, by the battlefield's own rule: the nearest centre with
// horizontal offsets counting half, the later cell on a tie; 0 when no cell is near.
int cellAtPoint(double x, double y);

Ground groundOf(char c);
bool isMark(char c);

MapSource parseMapSource(std::string_view text);

struct MapRecord {
    uint32_t id = 0;
    std::vector<uint32_t> busyCells;
    std::vector<uint32_t> mineCells;
    std::vector<uint32_t> factoryCells;
    std::vector<std::vector<uint32_t>> paths;
    std::string camera;
    double baseX = 0;
    double baseY = 0;
    bool leftBase = true;
};

// Works out the routes and cell lists; throws ParseError for a route that cannot be walked.
MapRecord buildRecord(const MapSource& source);

// One <map> element in the config's form, indented for the maps section.
std::string recordXml(const MapRecord& record);

// The maps section body for every source of a folder (mapNN.txt files, in id order).
std::vector<MapSource> loadSources(const std::string& folder);
std::string mapsXml(const std::vector<MapSource>& sources);

// The text between the marker lines of the config's maps section, and a copy of the config
// with that text replaced. Both throw std::runtime_error when the markers are missing.
inline constexpr std::string_view kBeginMarker = "<!-- BEGIN MAP RECORDS";
inline constexpr std::string_view kEndMarker = "<!-- END MAP RECORDS";
std::string generatedPart(const std::string& config);
std::string replaceGeneratedPart(const std::string& config, const std::string& body);

}  // namespace mapsrc
