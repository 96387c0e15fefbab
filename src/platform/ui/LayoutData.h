#pragma once

#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

// Edge offsets of an item in an anchored layout, in the group's units. Left and right
// together stretch the item between them (likewise top and bottom); a centre offset puts
// the item's centre that far from the group's centre. Unset sides leave the item's own
// position on that axis alone.
struct AnchorLayoutData {
    std::optional<float> left = std::nullopt;
    std::optional<float> right = std::nullopt;
    std::optional<float> top = std::nullopt;
    std::optional<float> bottom = std::nullopt;
    std::optional<float> horizontalCenter = std::nullopt;
    std::optional<float> verticalCenter = std::nullopt;
};

// What a layout knows about one display object besides its size: its anchors and whether it
// takes part in layout at all (apart from being visible). Kept beside the objects, for any
// kind of display object, and forgotten when the object goes.
class LayoutData {
public:
    static void setAnchors(const std::shared_ptr<DisplayObject>& object, const AnchorLayoutData& anchors);
    static void clearAnchors(const DisplayObject* object);
    // The anchors of object, or nullptr.
    static const AnchorLayoutData* anchors(const DisplayObject* object);

    // Default true. An object left out keeps its position and does not count for the size.
    static void setIncludeInLayout(const std::shared_ptr<DisplayObject>& object, bool include);
    static bool includeInLayout(const DisplayObject* object);

    // Forgets everything (tests).
    static void reset();
};

}  // namespace platform
