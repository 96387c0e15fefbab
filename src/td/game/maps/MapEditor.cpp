/*
 * Runs the map's editing and debugging views. init reads the two switches, makes the working
 * template and the position labels for the editor, and puts the marker sprite on the map. The
 * layer views record the chosen layer in layerIndex_ and draw it with coloured cells and numbers;
 * a tap is turned into a cell, changes that same layer of the working template, and redraws it.
 * showAllCells takes its own path: it draws the busy cells on a canvas, renders the map into a
 * picture, encodes it as PNG and asks where to save it.
 */
#include "td/game/maps/MapEditor.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Matrix.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/game/maps/Map.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModMapTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::maps {

namespace {

constexpr const char* CHANNEL = "editor";

bool listed(const std::vector<std::uint32_t>& cells, std::uint32_t n) {
    return std::find(cells.begin(), cells.end(), n) != cells.end();
}

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so that a
// failed write never leaves half a picture; what went wrong, or an empty string.
std::string writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    // map7.png is first written as map7.png.part in the same folder, which keeps the rename within
    // one folder.
    temporary += ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "it cannot be opened for writing";
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out, so that a write error shows up in the check below and not
        // after the rename.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "the picture could not be written in full";
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The rename's error is the one reported, so a failure to delete the temporary file is
        // dropped.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return ec.message();
    }
    return {};
}

}  // namespace

MapEditor::MapEditor(Map& map) : map_(map) {}

MapEditor::~MapEditor() = default;

// The folder named by the environment wins if it exists, then Documents under the home folder,
// then the home folder itself. Without HOME the last two are skipped and the path is empty.
std::filesystem::path MapEditor::documentsFolder() {
    std::error_code ec;
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
        xdg && *xdg && std::filesystem::is_directory(xdg, ec))
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    std::filesystem::path documents = std::filesystem::path(home) / "Documents";
    if (std::filesystem::is_directory(documents, ec)) return documents;
    return home;
}

void MapEditor::init(bool editor, bool debug) {
    editor_ = editor;
    debug_ = debug;
    if (canvas_) {
        canvas_->removeFromParent();
        canvas_.reset();
    }
    // Done before the switches are looked at, so turning both off leaves no markers or numbers on
    // the map.
    clearView();
    if (!editor && !debug) {
        if (quadBatch_) quadBatch_->removeFromParent();
        return;
    }
    if (!quadBatch_) {
        quadBatch_ = std::make_shared<platform::Sprite>();
        quadBatch_->setTouchable(false);
    }
    if (editor) {
        const auto& record = map_.getMapTemplate();
        modMapTemplate_ = record ? std::make_shared<parser::ModMapTemplate>(*record) : nullptr;
        makeNumbers();
    } else {
        // The layer views and edits test this pointer, so with debug alone they return without
        // doing anything.
        modMapTemplate_.reset();
    }
    map_.addChild(quadBatch_);
}

void MapEditor::destroy() {
    clearView();
    if (quadBatch_) quadBatch_->removeFromParent();
    if (canvas_) canvas_->removeFromParent();
    quadBatch_.reset();
    canvas_.reset();
    numbers_.clear();
    modMapTemplate_.reset();
    gridBytes_.clear();
    editor_ = debug_ = false;
}

void MapEditor::makeNumbers() {
    const auto& centers = map_.getCenters();
    if (numbers_.size() == centers.size()) return;  // the same grid: the fields are kept
    numbers_.clear();
    numbers_.reserve(centers.size());
    for (const auto& c : centers) {
        // The label's text is the count of fields so far, so field n reads n and is placed from
        // centre n.
        auto field = utils::TextUtils::createTextField(
            utils::TextUtils::GAME, static_cast<int>(c.getX() - Map::CELL_QUARTER),
            static_cast<int>(c.getY() - Map::CELL_QUARTER), utils::TextUtils::WHITE,
            std::to_string(numbers_.size()), 16, Map::CELL_DIAGONAL, "center");
        numbers_.push_back(field);
    }
}

void MapEditor::clearView() {
    if (quadBatch_) quadBatch_->removeChildren();
    // The labels are detached, not destroyed; numbers_ keeps them for the next view.
    for (const auto& field : shown_) field->removeFromParent();
    shown_.clear();
}

void MapEditor::mark(std::uint32_t n, bool busy) {
    const auto& centers = map_.getCenters();
    if (!quadBatch_ || n >= centers.size()) return;  // not a position of this grid
    auto image = Resources::getImage(Resources::COMMON_UI, busy ? Resources::redCell : Resources::greenCell);
    // The picture is placed by its top left corner: cell 1 with its centre at (34, 9) puts it at
    // (0, -8).
    image->setPosition(static_cast<float>(centers[n].getX() - Map::CELL_HALF),
                       static_cast<float>(centers[n].getY() - Map::CELL_QUARTER));
    image->setTouchable(false);
    quadBatch_->addChild(image);
}

void MapEditor::showNumber(std::uint32_t n) {
    if (n >= numbers_.size()) return;
    const auto& field = numbers_[n];
    // A cell listed twice, as on a route that crosses itself, already has its label up and must
    // not enter shown_ again.
    if (field->parent() == &map_) return;
    map_.addChild(field);
    shown_.push_back(field);
}

void MapEditor::showCells(const std::vector<std::uint32_t>& cells) {
    clearView();
    for (std::uint32_t n : cells) {
        mark(n, true);
        showNumber(n);
    }
}

void MapEditor::showBusyCells() {
    if (!modMapTemplate_) return;
    layerIndex_ = BUSY_INDEX;
    clearView();
    const auto& busy = *modMapTemplate_->getBusyCells();
    const auto count = static_cast<std::uint32_t>(map_.getCenters().size());
    for (std::uint32_t n = 0; n < count; ++n) {
        // Unlike the other layer views, this one marks the unlisted positions too, in green.
        mark(n, listed(busy, n));
        showNumber(n);
    }
}

void MapEditor::showMineCells() {
    if (!modMapTemplate_) return;
    layerIndex_ = MINE_INDEX;
    showCells(*modMapTemplate_->getMineCells());
}

void MapEditor::showFactoryCells() {
    if (!modMapTemplate_) return;
    layerIndex_ = FACTORY_INDEX;
    showCells(*modMapTemplate_->getFactoryCells());
}

void MapEditor::showPath(std::uint32_t index) {
    if (!modMapTemplate_ || index < PATH_INDEX) return;
    layerIndex_ = index;
    const auto& paths = modMapTemplate_->getPath();
    std::size_t route = index - PATH_INDEX;
    // An index past the last route shows an empty view but stays selected, so the next tap is sent
    // on with that index.
    showCells(route < paths.size() ? paths[route] : std::vector<std::uint32_t>{});
}

// Rebuilds the selected view after a change by calling that layer's own show method, which sets
// layerIndex_ to the value it already has.
void MapEditor::redraw() {
    if (layerIndex_ == BUSY_INDEX)
        showBusyCells();
    else if (layerIndex_ == MINE_INDEX)
        showMineCells();
    else if (layerIndex_ == FACTORY_INDEX)
        showFactoryCells();
    else if (layerIndex_ != UNKNOWN_INDEX)
        showPath(layerIndex_);
}

void MapEditor::clearEditor() {
    if (!modMapTemplate_ || layerIndex_ == UNKNOWN_INDEX) return;
    modMapTemplate_->clear(layerIndex_);
    redraw();
}

void MapEditor::moveLayerDown() {
    if (!modMapTemplate_ || layerIndex_ == UNKNOWN_INDEX) return;
    modMapTemplate_->moveLayerDown(layerIndex_);
    redraw();
}

void MapEditor::tap(double x, double y) {
    if (!editor_) return;
    editCell(map_.findCellNumber(x, y));
}

void MapEditor::editCell(std::uint32_t cell) {
    if (!modMapTemplate_ || layerIndex_ == UNKNOWN_INDEX) return;
    if (layerIndex_ == BUSY_INDEX)
        modMapTemplate_->updateBusyCell(cell);
    else if (layerIndex_ == MINE_INDEX)
        modMapTemplate_->updateMineCell(cell);
    else if (layerIndex_ == FACTORY_INDEX)
        modMapTemplate_->updateFactoryCell(cell);
    else
        modMapTemplate_->updatePathCell(layerIndex_, cell);
    redraw();
}

// Takes the busy cells from the map record and not from the working template, so it also works
// without the editor switch. layerIndex_ is left as it was.
void MapEditor::showDebugInfo() {
    const auto& record = map_.getMapTemplate();
    if (!record) return;
    if (!quadBatch_) {
        quadBatch_ = std::make_shared<platform::Sprite>();
        quadBatch_->setTouchable(false);
    }
    if (quadBatch_->parent() != &map_) map_.addChild(quadBatch_);
    makeNumbers();
    clearView();
    // A record without a busy list is treated as one with no busy cells: every position turns
    // green.
    const auto busy = record->getBusyCells().value_or(parser::CellList{});
    const auto count = static_cast<std::uint32_t>(map_.getCenters().size());
    for (std::uint32_t n = 0; n < count; ++n) {
        mark(n, listed(busy, n));
        showNumber(n);
    }
}

void MapEditor::drawCanvas() {
    canvas_ = platform::Canvas::create();
    canvas_->setTouchable(false);
    const auto& centers = map_.getCenters();
    const auto& busy = *modMapTemplate_->getBusyCells();
    const auto& mines = *modMapTemplate_->getMineCells();
    const auto& factories = *modMapTemplate_->getFactoryCells();
    for (std::uint32_t n : busy) {
        if (n == 0 || n >= centers.size()) continue;  // no cell of this grid
        // Mine comes before factory, and both before plain busy. The loop runs over the busy list,
        // so a mine or factory cell missing from it is not drawn.
        std::uint32_t color = listed(mines, n)       ? MINE_COLOR
                              : listed(factories, n) ? FACTORY_COLOR
                                                     : BUSY_COLOR;
        auto x = static_cast<float>(centers[n].getX());
        auto y = static_cast<float>(centers[n].getY());
        canvas_->beginFill(color, EXPORT_ALPHA);
        // Top, right, bottom, left: for cell 1 at (34, 9) these are (34, -8), (68, 9), (34, 26)
        // and (0, 9).
        canvas_->drawPolygon(
            {platform::Point(x, y - Map::CELL_QUARTER), platform::Point(x + Map::CELL_HALF, y),
             platform::Point(x, y + Map::CELL_QUARTER), platform::Point(x - Map::CELL_HALF, y)});
        canvas_->endFill();
    }
}

bool MapEditor::capture() {
    // The field alone, from its own origin, at twice the size: the picture does not depend on
    // the screen, the camera or the panels over the field.
    auto target = platform::RenderTexture::create(FIELD_WIDTH, FIELD_HEIGHT, EXPORT_SCALE);
    if (!target) {
        platform::log::error(CHANNEL,
                             "the grid picture cannot be drawn: there is no renderer to draw it with");
        return false;
    }
    target->clear(0x000000, 1.0f);
    target->draw(map_, platform::Matrix());
    platform::Bitmap picture = target->readPixels();
    // Any size other than the field at export scale counts as a failed read.
    if (picture.width() != FIELD_WIDTH * EXPORT_SCALE || picture.height() != FIELD_HEIGHT * EXPORT_SCALE) {
        platform::log::error(CHANNEL, "the grid picture could not be read back from the renderer");
        return false;
    }
    // Each pixel takes four bytes with alpha last, so bytes 3, 7, 11 and so on are set.
    for (std::size_t i = 3; i < picture.rgba().size(); i += 4) picture.rgba()[i] = 0xFF;  // opaque
    std::string error;
    gridBytes_ = picture.encodePng(&error);
    if (gridBytes_.empty()) {
        platform::log::error(CHANNEL, "the grid picture cannot be encoded: " + error);
        return false;
    }
    return true;
}

void MapEditor::save() {
    auto dialog = platform::Services::fileSaveDialog();
    if (!dialog || !dialog->isAvailable()) {
        platform::log::warn(CHANNEL, "there is no save dialog: the grid picture is not saved");
        return;
    }
    // Map 7 is offered as map7.png in the documents folder; the dialog's answer decides the real
    // path.
    std::string name = "map" + std::to_string(modMapTemplate_->getId()) + ".png";
    auto chosen = dialog->choose(SAVE_TITLE, documentsFolder(), name);
    if (!chosen) {
        platform::log::info(CHANNEL, "no file chosen: the grid picture is not saved");
        return;
    }
    std::string problem = writeFile(*chosen, gridBytes_);
    if (!problem.empty()) {
        platform::log::error(CHANNEL,
                             "the grid picture is not saved to " + chosen->string() + ": " + problem);
        return;
    }
    platform::log::info(CHANNEL, "the grid picture is saved to " + chosen->string());
}

void MapEditor::showAllCells() {
    if (!editor_ || !modMapTemplate_) return;
    clearView();
    drawCanvas();
    // The map is emptied so that the picture holds the diamonds alone. The background and the
    // layers stay off the field afterwards, until Map::init puts them back.
    map_.removeChildren();
    map_.addChild(canvas_);
    gridBytes_.clear();
    // A failed capture has already logged its reason, and save is reached just with encoded bytes
    // in gridBytes_.
    if (capture()) save();
}

}  // namespace td::game::maps
