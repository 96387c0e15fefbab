#pragma once

#include "platform/ui/Layout.h"

namespace platform {

enum class Paging { None, Horizontal, Vertical };

// Items in a grid of equal tiles as large as the largest item (or squares of the larger
// side), each item aligned inside its tile. TiledRowsLayout fills rows left to right, top
// to bottom; TiledColumnsLayout fills columns top to bottom, left to right. With paging, a
// page holds as many tiles as fit the box and further pages follow to the right (or below),
// each as large as the box.
class TiledLayout : public Layout {
public:
    float horizontalGap() const { return horizontalGap_; }
    float verticalGap() const { return verticalGap_; }
    void setGap(float gap);
    void setHorizontalGap(float gap);
    void setVerticalGap(float gap);
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding);
    void setPadding(float all) { setPadding(Padding{all, all, all, all}); }

    // 0: as many as fit the box (all items on one line when the box is open on that axis).
    int requestedColumnCount() const { return requestedColumns_; }
    void setRequestedColumnCount(int count);
    int requestedRowCount() const { return requestedRows_; }
    void setRequestedRowCount(int count);

    Paging paging() const { return paging_; }
    void setPaging(Paging paging);
    bool useSquareTiles() const { return square_; }
    void setUseSquareTiles(bool square);

    // Where the grid of a page lies in the box.
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign align);
    // Where an item lies in its tile (Justify stretches it to the tile).
    HorizontalAlign tileHorizontalAlign() const { return tileHorizontalAlign_; }
    void setTileHorizontalAlign(HorizontalAlign align);
    VerticalAlign tileVerticalAlign() const { return tileVerticalAlign_; }
    void setTileVerticalAlign(VerticalAlign align);

    LayoutSize layout(const std::vector<DisplayObject*>& items, std::optional<float> boxWidth,
                      std::optional<float> boxHeight) override;

    // Results of the last pass.
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    int pageCount() const { return pages_; }

protected:
    explicit TiledLayout(bool columnsFirst) : columnsFirst_(columnsFirst) {}

private:
    bool columnsFirst_;
    float horizontalGap_ = 0.f;
    float verticalGap_ = 0.f;
    Padding padding_;
    int requestedColumns_ = 0;
    int requestedRows_ = 0;
    Paging paging_ = Paging::None;
    bool square_ = false;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Center;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    HorizontalAlign tileHorizontalAlign_ = HorizontalAlign::Center;
    VerticalAlign tileVerticalAlign_ = VerticalAlign::Middle;
    int columns_ = 0;
    int rows_ = 0;
    int pages_ = 1;
};

}  // namespace platform
