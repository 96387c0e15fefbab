/*
 * Turns TextureAtlas XML text into a table of named picture rectangles. Parsing has two levels of
 * failure: a fault in the root rejects the whole document, while a fault in one region drops only
 * that region and is noted as a warning. The folder scan puts a cheap root-tag test before the
 * full parse, so unrelated XML files are passed over without building a document. No state is
 * shared between calls, and a finished layout changes no further.
 */
#include "platform/assets/AtlasLayout.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace platform {

// The directory part goes first, so a dot in a folder name is not taken for an extension:
// "v1.2/hero" gives "hero". Only the last ending is cut ("a.b.png" gives "a.b"), a leading dot is
// kept, and a path ending in a slash gives an empty name.
std::string assetBaseName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    auto dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

std::vector<std::pair<std::string, AtlasLayout>> AtlasLayout::readFolder(
    const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, AtlasLayout>> found;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes it repeatable which of two files
    // with the same stem wins.
    std::sort(files.begin(), files.end());
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        // A file that could not be opened yields empty text and is dropped here too.
        if (!looksLikeLayout(xml)) continue;
        auto layout = parse(xml);
        std::string name = file.stem().string();
        // The name is claimed only after a successful parse, so a broken a/ui.xml does not block a
        // good b/ui.xml.
        if (layout && seen.insert(name).second) found.emplace_back(std::move(name), std::move(*layout));
    }
    return found;
}

namespace {

// Whole numbers as the layouts write them; a fraction is cut ("12.0" is 12).
bool readInt(const pugi::xml_node& node, const char* name, int& out, bool required) {
    pugi::xml_attribute attr = node.attribute(name);
    // A missing optional attribute succeeds and leaves the caller's default in place.
    if (!attr) return !required;
    const char* text = attr.value();
    const char* end = text + std::strlen(text);
    while (text < end && *text == ' ') ++text;
    double value = 0;
    // from_chars ignores the locale, so the decimal point is always a dot; it does not skip
    // leading blanks itself.
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr == text) return false;
    while (ptr < end && *ptr == ' ') ++ptr;
    // Trailing text such as "12px" fails. The range is tested before the cast because converting
    // an out-of-range double to int is undefined, and the negated form also rejects NaN.
    if (ptr != end || !(value > -1e9 && value < 1e9)) return false;
    out = static_cast<int>(value);
    return true;
}

void warn(std::vector<std::string>* warnings, std::string text) {
    if (warnings) warnings->push_back(std::move(text));
}

}  // namespace

bool AtlasLayout::looksLikeLayout(std::string_view xml) {
    // Skip a byte-order mark, the declaration, comments and doctype up to the root tag.
    std::size_t at = 0;
    if (xml.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    while (at < xml.size()) {
        at = xml.find('<', at);
        if (at == std::string_view::npos || at + 1 >= xml.size()) return false;
        char next = xml[at + 1];
        if (next == '?' || next == '!') {
            auto close = xml.find('>', at);
            if (close == std::string_view::npos) return false;
            at = close + 1;
            continue;
        }
        std::string_view rest = xml.substr(at + 1);
        constexpr std::string_view tag = "TextureAtlas";
        if (rest.substr(0, tag.size()) != tag) return false;
        if (rest.size() == tag.size()) return false;
        // The name must end here, or a root such as TextureAtlasList would match by its prefix.
        char after = rest[tag.size()];
        return after == ' ' || after == '>' || after == '/' || after == '\t' || after == '\n' ||
               after == '\r';
    }
    return false;
}

// Both out-parameters may be null. The error is written only on failure, and warnings are appended
// to what the list already holds. A layout without regions is still a success.
std::optional<AtlasLayout> AtlasLayout::parse(std::string_view xml, std::string* error,
                                              std::vector<std::string>* warnings) {
    auto fail = [&](std::string why) -> std::optional<AtlasLayout> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result)
        return fail(std::string("not well-formed XML (") + result.description() + " at byte " +
                    std::to_string(result.offset) + ")");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "TextureAtlas") != 0)
        return fail(std::string("root element is <") + root.name() + ">, not <TextureAtlas>");

    AtlasLayout layout;
    layout.imagePath_ = root.attribute("imagePath").value();
    // A path like "textures/" is refused as well, since it leaves no texture name to look up.
    if (layout.imagePath_.empty() || assetBaseName(layout.imagePath_).empty())
        return fail("TextureAtlas has no imagePath");
    // Zero, given or by default, means the size is unknown and turns off the bounds checks on that
    // axis.
    if (!readInt(root, "width", layout.width_, false) || !readInt(root, "height", layout.height_, false) ||
        layout.width_ < 0 || layout.height_ < 0)
        return fail("TextureAtlas has a bad width or height");

    for (pugi::xml_node node : root.children("SubTexture")) {
        Region region;
        region.name = node.attribute("name").value();
        if (region.name.empty()) {
            warn(warnings, "a SubTexture has no name");
            continue;
        }
        if (!readInt(node, "x", region.x, true) || !readInt(node, "y", region.y, true) ||
            !readInt(node, "width", region.width, true) || !readInt(node, "height", region.height, true) ||
            region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0) {
            warn(warnings, "SubTexture \"" + region.name + "\" has a bad or missing x, y, width or height");
            continue;
        }
        // A layout that gives the picture's size must keep its regions inside it: a region
        // that starts outside is dropped; one that only runs over an edge is cut at the edge,
        // so a picture one row short still shows.
        if ((layout.width_ > 0 && region.x >= layout.width_) ||
            (layout.height_ > 0 && region.y >= layout.height_)) {
            warn(warnings, "SubTexture \"" + region.name + "\" lies outside the picture");
            continue;
        }
        // Both terms are below 1e9, so the sum fits an int. With a picture 100 wide, x 90 and
        // width 20 reach 110, and the width is cut to 10. The start is already known to lie
        // inside, so at least one pixel remains to the edge.
        if ((layout.width_ > 0 && region.x + region.width > layout.width_) ||
            (layout.height_ > 0 && region.y + region.height > layout.height_)) {
            warn(warnings,
                 "SubTexture \"" + region.name + "\" runs past the picture's edge; cut at the edge");
            if (layout.width_ > 0) region.width = std::min(region.width, layout.width_ - region.x);
            if (layout.height_ > 0) region.height = std::min(region.height, layout.height_ - region.y);
        }
        // Only the exact text "true" counts. Width and height stay as they lie in the picture;
        // textureWidth and textureHeight swap them for an untrimmed region.
        region.rotated = std::strcmp(node.attribute("rotated").value(), "true") == 0;
        // Either frame size marks the region as trimmed, and then both are required and must be
        // positive. The offsets default to 0 and may be negative; given alone, they are ignored.
        if (node.attribute("frameWidth") || node.attribute("frameHeight")) {
            if (!readInt(node, "frameX", region.frameX, false) ||
                !readInt(node, "frameY", region.frameY, false) ||
                !readInt(node, "frameWidth", region.frameWidth, true) ||
                !readInt(node, "frameHeight", region.frameHeight, true) || region.frameWidth <= 0 ||
                region.frameHeight <= 0) {
                warn(warnings, "SubTexture \"" + region.name + "\" has a bad trim frame");
                continue;
            }
            region.trimmed = true;
        }
        if (layout.regions_.count(region.name))
            warn(warnings, "SubTexture \"" + region.name + "\" appears twice; the later one is kept");
        // The key is a separate copy because the region holding the name is moved in the same
        // call.
        std::string name = region.name;
        layout.regions_.insert_or_assign(std::move(name), std::move(region));
    }
    return layout;
}

std::string AtlasLayout::imageName() const {
    return assetBaseName(imagePath_);
}

// The pointer leads into this layout's own map, so it must not outlive the layout.
const AtlasLayout::Region* AtlasLayout::find(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace platform
