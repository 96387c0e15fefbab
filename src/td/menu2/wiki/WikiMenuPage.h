#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "td/menu2/MenuPage.h"

namespace platform {
class PageIndicator;
class PagedList;
class TextField;
}  // namespace platform

namespace td::menu2::wiki {

class WikiButton;

// What the four encyclopedia tabs share: their tiles, the last selection, and the two ways of
// laying tiles out (captioned fixed rows, or a paged grid with its page indicator).
class WikiMenuPage : public MenuPage {
public:
    explicit WikiMenuPage(std::uint32_t firstId);
    ~WikiMenuPage() override;

    void init() override;
    void show() override { select(lastId_); }
    virtual void select(std::uint32_t id) = 0;
    virtual void dropSelection() { lastId_ = firstId_; }
    void changeLang() override;
    void destroy() override;

    std::uint32_t getLastId() const { return lastId_; }
    const std::vector<std::shared_ptr<WikiButton>>& getTiles() const { return tiles_; }
    std::shared_ptr<WikiButton> tileOf(std::uint32_t id) const;
    const std::shared_ptr<platform::PagedList>& getList() const { return list_; }
    const std::shared_ptr<platform::PageIndicator>& getIndicator() const { return indicator_; }
    const std::vector<std::shared_ptr<platform::TextField>>& getCaptions() const { return captions_; }

    // x of tile i of a centred row of n tiles.
    static float rowX(std::size_t i, std::size_t n);

protected:
    void activate(std::uint32_t id);
    // A captioned row of tiles at y (the caption above it).
    void addRow(const std::string& caption, const std::vector<std::shared_ptr<WikiButton>>& tiles, float y);
    // The tiles in a paged grid of at most maxColumns columns, three rows a page.
    void addGrid(const std::vector<std::shared_ptr<WikiButton>>& tiles, int maxColumns, float y);
    void placeCaptions();

    std::uint32_t firstId_;
    std::uint32_t lastId_;
    std::vector<std::shared_ptr<WikiButton>> tiles_;

private:
    std::vector<std::shared_ptr<platform::TextField>> captions_;
    std::vector<std::string> captionKeys_;
    std::vector<float> captionYs_;
    std::shared_ptr<platform::PagedList> list_;
    std::shared_ptr<platform::PageIndicator> indicator_;
};

}  // namespace td::menu2::wiki
