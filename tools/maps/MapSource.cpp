/*
 * Turns a text map into a map record and splices the records into the config. The parser checks
 * form alone, because routes stand before the grid they refer to; whether their marks exist and
 * are joined by road comes out when the record is built. Both stages share one numbering, in which
 * cells count from 1 and 0 means no cell. Faults travel as ParseError with a source line, and the
 * folder loader adds the file name. The finished XML replaces the text between two marker lines.
 */
#include "MapSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace mapsrc {

namespace {

// Doubled column coordinates: X runs 1..2*kWidth, and a cell's centre is at x = 34 * X.
// Even rows hold the odd X, odd rows the even X.
int cellX(int cell) {
    const int r = cellRow(cell);
    const int c = cellColumn(cell);
    return r % 2 == 0 ? 2 * c - 1 : 2 * c;
}

// The inverse of cellX; gives 0 where no cell lies.
int cellAt(int x, int y) {
    if (y < 0 || y >= kHeight) return 0;
    // Cell centres have an odd sum of X and row; an even sum falls between cells. X 2 in row 1 has
    // sum 3 and becomes column 1, cell 12.
    if ((x + y) % 2 == 0) return 0;
    const int c = y % 2 == 0 ? (x + 1) / 2 : x / 2;
    // X 0 on an odd row gives column 0 and X 23 on an even row column 12, which would otherwise
    // run into the next row's numbers.
    if (c < 1 || c > kWidth) return 0;
    return y * kWidth + c;
}

constexpr std::array<std::pair<int, int>, 4> kSteps{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

std::string trim(std::string_view s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool walkable(char c) {
    const Ground g = groundOf(c);
    return g == Ground::Road || g == Ground::Lane;
}

std::string joinNumbers(const std::vector<uint32_t>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(v[i]);
    }
    return out;
}

// Default stream formatting drops a trailing .0, so 1298.0 prints as 1298.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Cheapest walk from one cell to another over road cells: every step costs 10 and every
// change of direction 1 more, so a route keeps to its lane instead of weaving.
std::vector<uint32_t> walk(const MapSource& src, int from, int to, int line) {
    using State = std::tuple<int, int, int>;  // cost, cell, direction of the last step (4: none)
    // Costs are kept per cell and direction of arrival, because the next turn charge depends on
    // that direction; keyed by cell alone, a cheaper arrival could hide one that goes straight on.
    std::map<std::pair<int, int>, int> best;
    std::map<std::pair<int, int>, std::pair<int, int>> prev;
    std::priority_queue<State, std::vector<State>, std::greater<>> open;
    open.emplace(0, from, 4);
    best[{from, 4}] = 0;
    std::pair<int, int> goal{-1, -1};
    while (!open.empty()) {
        auto [cost, cell, dir] = open.top();
        open.pop();
        // A state is queued again when a cheaper way to it turns up; the dearer entry is then out
        // of date and dropped here.
        if (best[{cell, dir}] != cost) continue;
        // The lowest cost leaves the queue first, so the first arrival is a cheapest one. When
        // from equals to, the path is that one cell.
        if (cell == to) {
            goal = {cell, dir};
            break;
        }
        for (int d = 0; d < 4; ++d) {
            const int next = neighbour(cell, d);
            if (next == 0 || !walkable(src.cells[next - 1])) continue;
            // Three steps with one change of direction cost 10 + 10 + 11 = 31; ten turns weigh as
            // much as one extra step.
            const int c = cost + 10 + (dir != 4 && dir != d ? 1 : 0);
            auto key = std::make_pair(next, d);
            auto it = best.find(key);
            if (it == best.end() || c < it->second) {
                best[key] = c;
                prev[key] = {cell, dir};
                open.emplace(c, next, d);
            }
        }
    }
    if (goal.first < 0)
        throw ParseError(line,
                         "no road joins cell " + std::to_string(from) + " to cell " + std::to_string(to));
    std::vector<uint32_t> cells;
    // Follows the predecessors back from the goal. The start state has no entry in prev, so the
    // loop must stop on it before the lookup.
    for (auto at = goal;;) {
        cells.push_back(static_cast<uint32_t>(at.first));
        if (at.first == from && at.second == 4) break;
        at = prev.at(at);
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace

ParseError::ParseError(int l, const std::string& what)
    : std::runtime_error("line " + std::to_string(l) + ": " + what), line(l) {}

// Numbers start at 1, so one is taken off first: cell 11 is still in row 0, cell 12 opens row 1.
int cellRow(int cell) {
    return (cell - 1) / kWidth;
}
int cellColumn(int cell) {
    return (cell - 1) % kWidth + 1;
}

// Rows are 17 apart and the centres within a row 68: cell 1 lies at (34, 9), cell 12 at (68, 26).
Point cellCentre(int cell) {
    return {34.0 * cellX(cell), 17.0 * cellRow(cell) + 9.0};
}

// In doubled coordinates a diagonal step is one X and one row, whichever row it starts on. From
// cell 1, direction 3 reaches X 2, row 1, cell 12; direction 2 reaches X 0 and gives 0.
int neighbour(int cell, int direction) {
    if (cell < 1 || cell > kCellCount || direction < 0 || direction > 3) return 0;
    const auto [dx, dy] = kSteps[static_cast<size_t>(direction)];
    return cellAt(cellX(cell) + dx, cellRow(cell) + dy);
}

int cellAtPoint(double px, double py) {
    const int x = static_cast<int>(px);
    const int y = static_cast<int>(py);
    // The filter below bounds the distance at 24 (17 across after halving, 17 down), so this start
    // value turns no candidate away.
    int best = 34;
    int result = 0;
    for (int n = 1; n <= kCellCount; ++n) {
        const Point c = cellCentre(n);
        const int dx = std::abs(static_cast<int>(c.x) - x);
        const int dy = std::abs(static_cast<int>(c.y) - y);
        if (dx > 34 || dy > 17) continue;
        // The cut to a whole number makes near-equal distances tie, and the <= below then favours
        // the higher cell number. Point (52, 17) is 12.04 from both cell 1 and cell 12, which is
        // cut to 12, and goes to cell 12.
        const int d = static_cast<int>(std::sqrt((dx / 2.0) * (dx / 2.0) + dy * dy));
        if (d == 0) return n;
        if (d <= best) {
            best = d;
            result = n;
        }
    }
    return result;
}

bool isMark(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z' && c != 'B');
}

Ground groundOf(char c) {
    switch (c) {
        case '.':
            return Ground::Open;
        case '#':
            return Ground::Road;
        case '=':
            return Ground::Lane;
        case '$':
            return Ground::Mine;
        case '*':
            return Ground::Trees;
        case '^':
            return Ground::Rocks;
        case '~':
            return Ground::Water;
        case 'B':
            return Ground::Base;
        default:
            break;
    }
    // A mark also decides the ground beneath it: a capital makes its cell a lane and so keeps it
    // out of mineCells.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return Ground::Road;
    if (c >= 'A' && c <= 'Z') return Ground::Lane;  // 'G' the gate among them
    throw std::invalid_argument(std::string("unknown cell character '") + c + "'");
}

// Header lines may come in a free order, but after the grid just blank and comment lines are
// accepted, so routes must stand before it.
MapSource parseMapSource(std::string_view text) {
    MapSource src;
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string l(text.substr(start, end - start));
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        start = end + 1;
    }
    bool haveId = false;
    bool haveGrid = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string l = trim(lines[i]);
        if (l.empty()) continue;
        if (l[0] == '#') {
            // A bare # leaves the title empty, so the next comment can fill it. Grid rows
            // beginning with # do not arrive here, because the grid branch consumes them.
            if (src.title.empty() && !haveGrid) src.title = trim(std::string_view(l).substr(1));
            continue;
        }
        if (haveGrid) throw ParseError(lineNo, "text after the grid");
        const auto w = words(l);
        const std::string& key = w[0];
        if (key == "map") {
            if (w.size() != 2) throw ParseError(lineNo, "expected: map <id>");
            try {
                const unsigned long v = std::stoul(w[1]);
                src.id = static_cast<uint32_t>(v);
            } catch (const std::exception&) {
                throw ParseError(lineNo, "map id is not a number");
            }
            haveId = true;
        } else if (key == "theme") {
            if (w.size() != 2) throw ParseError(lineNo, "expected: theme <word>");
            src.theme = w[1];
        } else if (key == "camera") {
            if (w.size() != 2 || (w[1] != "center" && w[1] != "top" && w[1] != "bottom"))
                throw ParseError(lineNo, "expected: camera center|top|bottom");
            src.camera = w[1];
        } else if (key == "base") {
            if (w.size() != 2 || (w[1] != "left" && w[1] != "right"))
                throw ParseError(lineNo, "expected: base left|right");
            src.leftBase = w[1] == "left";
        } else if (key == "route") {
            Route r;
            r.line = lineNo;
            for (size_t k = 1; k < w.size(); ++k) {
                if (w[k].size() != 1 || !isMark(w[k][0]))
                    throw ParseError(lineNo, "'" + w[k] + "' is not a mark");
                r.marks.push_back(w[k][0]);
            }
            if (r.marks.size() < 2) throw ParseError(lineNo, "a route names at least two marks");
            if (r.marks.back() != 'G') throw ParseError(lineNo, "a route ends at the gate G");
            src.routes.push_back(r);
        } else if (key == "grid") {
            haveGrid = true;
            src.gridLine = lineNo + 1;
            if (i + static_cast<size_t>(kHeight) >= lines.size())
                throw ParseError(lineNo, "the grid needs " + std::to_string(kHeight) + " rows");
            for (int r = 0; r < kHeight; ++r) {
                // Rows are taken untrimmed, apart from the carriage return removed earlier, so a
                // stray space counts as a cell and is refused.
                std::string row = lines[i + 1 + static_cast<size_t>(r)];
                if (static_cast<int>(row.size()) != kWidth)
                    throw ParseError(lineNo + 1 + r, "a grid row has " + std::to_string(kWidth) + " cells");
                for (char c : row) {
                    // The ground is looked up just to test the character, so that buildRecord can
                    // call groundOf on parsed cells without it throwing.
                    try {
                        (void)groundOf(c);
                    } catch (const std::invalid_argument& e) {
                        throw ParseError(lineNo + 1 + r, e.what());
                    }
                    src.cells.push_back(c);
                }
            }
            // Moves to the last row; the loop's own increment then steps past the grid.
            i += kHeight;
        } else {
            throw ParseError(lineNo, "unknown line '" + key + "'");
        }
    }
    if (!haveId) throw ParseError(1, "no map id");
    if (!haveGrid) throw ParseError(static_cast<int>(lines.size()), "no grid");
    if (src.routes.empty()) throw ParseError(src.gridLine, "no route");
    return src;
}

// Scans the grid once for cell lists and marks, then joins the marks of each route. It needs
// kCellCount characters in src.cells, as parseMapSource leaves them.
MapRecord buildRecord(const MapSource& src) {
    MapRecord rec;
    rec.id = src.id;
    rec.camera = src.camera;
    rec.leftBase = src.leftBase;
    rec.busyCells.push_back(0);  // the extra position left of the field never takes a tower
    std::map<char, int> marks;
    for (int n = 1; n <= kCellCount; ++n) {
        const char c = src.cells[static_cast<size_t>(n - 1)];
        const Ground g = groundOf(c);
        // The lists overlap: a road cell goes into busyCells and mineCells, mine ground into
        // busyCells and factoryCells, a lane cell into busyCells alone. Scanning by number keeps
        // them in ascending order.
        if (g != Ground::Open) rec.busyCells.push_back(static_cast<uint32_t>(n));
        if (g == Ground::Road) rec.mineCells.push_back(static_cast<uint32_t>(n));
        if (g == Ground::Mine) rec.factoryCells.push_back(static_cast<uint32_t>(n));
        if (isMark(c)) {
            const int line = src.gridLine + cellRow(n);
            if (!marks.emplace(c, n).second)
                throw ParseError(line, std::string("mark '") + c + "' stands twice");
        }
    }
    const auto gate = marks.find('G');
    if (gate == marks.end()) throw ParseError(src.gridLine, "the grid has no gate G");
    for (const Route& r : src.routes) {
        std::vector<uint32_t> path;
        for (size_t k = 0; k < r.marks.size(); ++k) {
            const auto it = marks.find(r.marks[k]);
            if (it == marks.end())
                throw ParseError(r.line, std::string("mark '") + r.marks[k] + "' is not in the grid");
            if (k == 0) {
                path.push_back(static_cast<uint32_t>(it->second));
                continue;
            }
            // Each leg starts afresh in walk, without a direction, so a turn made at a mark costs
            // nothing.
            const auto leg = walk(src, static_cast<int>(path.back()), it->second, r.line);
            // A leg begins with the cell the path already ends on, and skipping it keeps that cell
            // from standing twice: legs 5, 16 and 16, 28 join as 5, 16, 28.
            path.insert(path.end(), leg.begin() + 1, leg.end());
        }
        // Different marks stand on different cells, so a single-cell path comes from a route that
        // repeats one mark, such as G G.
        if (path.size() < 2) throw ParseError(r.line, "a route walks at least two cells");
        rec.paths.push_back(std::move(path));
    }
    // The gate's aim point is the bottom corner of the gate cell, where the route ends.
    const Point g = cellCentre(gate->second);
    // A gate on cell 836 has its centre at (748, 1284): a left base gets (748, 1301), a right base
    // (510, 1298).
    rec.baseX = src.leftBase ? g.x : g.x - 238;
    rec.baseY = src.leftBase ? g.y + 17 : g.y + 14;
    return rec;
}

std::string recordXml(const MapRecord& r) {
    std::ostringstream o;
    o << "    <map id=\"" << r.id << "\">\n";
    o << "      <width value=\"" << kWidth << "\"/>\n";
    o << "      <height value=\"" << kHeight << "\"/>\n";
    o << "      <camera value=\"" << r.camera << "\"/>\n";
    o << "      <busyCells value=\"" << joinNumbers(r.busyCells) << "\"/>\n";
    o << "      <mineCells value=\"" << joinNumbers(r.mineCells) << "\"/>\n";
    o << "      <factoryCells value=\"" << joinNumbers(r.factoryCells) << "\"/>\n";
    for (const auto& p : r.paths) o << "      <path value=\"" << joinNumbers(p) << "\"/>\n";
    o << "      <base>\n";
    o << "        <x value=\"" << number(r.baseX) << "\"/>\n";
    o << "        <y value=\"" << number(r.baseY) << "\"/>\n";
    o << "        <left value=\"" << (r.leftBase ? "true" : "false") << "\"/>\n";
    o << "      </base>\n";
    o << "    </map>\n";
    return o.str();
}

std::vector<MapSource> loadSources(const std::string& folder) {
    namespace fs = std::filesystem;
    static const std::regex name(R"(map[0-9]+\.txt)");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.is_regular_file() && std::regex_match(e.path().filename().string(), name))
            files.push_back(e.path());
    }
    // Directory order is unspecified; sorting settles which of two files with the same id is
    // reported. Names sort as text, map10.txt before map2.txt, hence the second sort by id.
    std::sort(files.begin(), files.end());
    std::vector<MapSource> out;
    std::set<uint32_t> ids;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        try {
            MapSource s = parseMapSource(text.str());
            (void)buildRecord(s);  // report route faults with the file's name
            if (!ids.insert(s.id).second)
                throw ParseError(1, "map id " + std::to_string(s.id) + " is used twice");
            out.push_back(std::move(s));
        } catch (const ParseError& e) {
            throw std::runtime_error(f.filename().string() + ": " + e.what());
        }
    }
    // Ids are unique by now, so the order is fully fixed, which the comparison made by --check
    // relies on.
    std::sort(out.begin(), out.end(), [](const MapSource& a, const MapSource& b) { return a.id < b.id; });
    return out;
}

std::string mapsXml(const std::vector<MapSource>& sources) {
    std::string out;
    for (const auto& s : sources) {
        if (!s.title.empty()) out += "    <!-- " + s.title + " -->\n";
        out += recordXml(buildRecord(s));
    }
    return out;
}

namespace {
// Gives the offsets from the start of the line after the begin marker to the start of the end
// marker's line. The marker lines, with the indent before the end marker, stay outside the span.
std::pair<size_t, size_t> markerSpan(const std::string& config) {
    const size_t begin = config.find(kBeginMarker);
    if (begin == std::string::npos)
        throw std::runtime_error("the config has no begin marker of the map records");
    const size_t bodyStart = config.find('\n', begin);
    const size_t end = config.find(kEndMarker, begin);
    if (bodyStart == std::string::npos || end == std::string::npos)
        throw std::runtime_error("the config has no end marker of the map records");
    size_t lineStart = config.rfind('\n', end);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    if (lineStart < bodyStart + 1) return {bodyStart + 1, bodyStart + 1};
    return {bodyStart + 1, lineStart};
}
}  // namespace

std::string generatedPart(const std::string& config) {
    const auto [a, b] = markerSpan(config);
    return config.substr(a, b - a);
}

// The body has to end in a newline, as the records from mapsXml do, or the end marker would join
// its last line.
std::string replaceGeneratedPart(const std::string& config, const std::string& body) {
    const auto [a, b] = markerSpan(config);
    return config.substr(0, a) + body + config.substr(b);
}

}  // namespace mapsrc
