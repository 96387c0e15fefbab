#pragma once

#include <memory>

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/VerticalLayout.h"

// Small builders the battle's windows share for their rows and columns.
namespace td::game::ui::parts {

// A piece `w` wide whose items are placed by their anchors.
inline std::shared_ptr<platform::LayoutGroup> piece(float w, float h = 0) {
    auto g = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    g->setWidth(w);
    if (h > 0) g->setHeight(h);
    return g;
}

// A row of items side by side, centred on one another vertically.
inline std::shared_ptr<platform::LayoutGroup> row(float gap) {
    auto layout = std::make_shared<platform::HorizontalLayout>(gap);
    layout->setVerticalAlign(platform::VerticalAlign::Middle);
    return platform::LayoutGroup::create(layout);
}

// A column of items, each centred horizontally.
inline std::shared_ptr<platform::LayoutGroup> column(float gap) {
    auto layout = std::make_shared<platform::VerticalLayout>(gap);
    layout->setHorizontalAlign(platform::HorizontalAlign::Center);
    return platform::LayoutGroup::create(layout);
}

inline void centred(const std::shared_ptr<platform::DisplayObject>& item) {
    platform::AnchorLayoutData a;
    a.horizontalCenter = 0.f;
    a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(item, a);
}

inline void rightAligned(const std::shared_ptr<platform::DisplayObject>& item) {
    platform::AnchorLayoutData a;
    a.right = 0.f;
    a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(item, a);
}

}  // namespace td::game::ui::parts
