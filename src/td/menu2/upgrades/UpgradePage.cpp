/*
 * Base of the upgrade trees: it checks an object's upgrade list, builds columns of nodes and
 * connecting lines, and keeps node states in line with the profile. A derived constructor calls
 * addUpgrades, adds columns from left to right if that succeeded, and ends with finish. Nodes
 * start out as available, so init has to run before their states mean anything, and again whenever
 * ownership changes. The offsets of the lines and of the nodes are worked out separately and must
 * agree.
 */
#include "td/menu2/upgrades/UpgradePage.h"

#include <cmath>

#include "platform/display/Canvas.h"
#include "platform/log/Log.h"
#include "td/menu2/upgrades/UpgradeButton.h"
#include "td/menu2/upgrades/UpgradeUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/UpgradeTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::menu2::upgrades {

namespace {
// The height at which frames and lines meet; the offsets passed to fork and parallel count from
// here.
constexpr float kCentre = UpgradePage::PAGE_HEIGHT / 2.f;
constexpr float kForkWidth = 40.f;
constexpr float kLineWidth = 30.f;
constexpr float kTwoApart = 98.f;    // two small nodes 24 apart: 74 + 24
constexpr float kThreeApart = 78.f;  // three small nodes 4 apart: 74 + 4
constexpr std::uint32_t kLineColour = 0xCCCCCC;

// A light grey line 2 wide with a black edge of 1 on both sides.
void line(platform::Canvas& canvas, float x1, float y1, float x2, float y2) {
    // The black stroke is 4 wide and goes first, so the grey one of 2 leaves an edge of 1 on each
    // side. A vertical line is also lengthened by 1 at both ends, which works only if it is drawn
    // downwards, y1 above y2.
    canvas.beginFill(0x000000);
    if (y1 == y2)
        canvas.drawLine(x1, y1, x2, y2, 4.f);
    else
        canvas.drawLine(x1, y1 - 1.f, x2, y2 + 1.f, 4.f);
    canvas.endFill();
    canvas.beginFill(kLineColour);
    canvas.drawLine(x1, y1, x2, y2, 2.f);
    canvas.endFill();
}

std::shared_ptr<platform::Sprite> column(const std::shared_ptr<platform::Canvas>& canvas) {
    auto col = std::make_shared<platform::Sprite>();
    // Lines take no touches.
    col->setTouchable(false);
    col->addChild(canvas);
    return col;
}

// A fork (or its mirror) with arms at the given offsets from the centre.
std::shared_ptr<platform::Sprite> fork(const std::vector<float>& arms, bool mirrored) {
    // A plain fork has its stem from x = 0 to 20 and its arms from 20 to 40; mirrored, the arms
    // come first. The upright runs from the first arm to the last, so the arms must be listed from
    // top to bottom.
    auto canvas = platform::Canvas::create();
    const float mid = kForkWidth / 2.f;
    const float stemFrom = mirrored ? mid : 0.f, stemTo = mirrored ? kForkWidth : mid;
    const float armFrom = mirrored ? 0.f : mid, armTo = mirrored ? mid : kForkWidth;
    line(*canvas, mid, kCentre + arms.front(), mid, kCentre + arms.back());
    line(*canvas, stemFrom, kCentre, stemTo, kCentre);
    for (float a : arms) line(*canvas, armFrom, kCentre + a, armTo, kCentre + a);
    return column(canvas);
}

std::shared_ptr<platform::Sprite> parallel(const std::vector<float>& offsets) {
    auto canvas = platform::Canvas::create();
    for (float a : offsets) line(*canvas, 0.f, kCentre + a, kLineWidth, kCentre + a);
    return column(canvas);
}
}  // namespace

UpgradePage::UpgradePage(std::uint32_t id) : id_(id), title_(UpgradeUtils::getPageStr(id)) {
    setY(PAGE_Y);
}

UpgradePage::~UpgradePage() = default;

// Accepts the list whole or not at all: upgrades_ is filled only after every entry has passed.
// Entry k must have the id base + k, because the trees work out a node's position from its id.
// With base 30, a 33 at index 2 is refused, since 32 belongs there. On false the caller adds no
// columns.
bool UpgradePage::addUpgrades(std::uint32_t id, std::uint32_t type, std::size_t nodes, std::uint32_t base) {
    type_ = type;
    base_ = base;
    const auto* list = parser::ConfigParser::getInstance().getUpgrades(id, type);
    std::string fault;
    if (!list) {
        fault = "has no upgrade list";
    } else if (list->size() != nodes) {
        fault = "lists " + std::to_string(list->size()) + " upgrades, its tree has " + std::to_string(nodes);
    } else {
        for (std::size_t k = 0; k < nodes; ++k) {
            const auto& up = (*list)[k];
            if (!up || up->getId() != base + k) {
                fault = "upgrade " + std::to_string(k) + " is " +
                        (up ? std::to_string(up->getId()) : "missing") + ", the tree needs " +
                        std::to_string(base + k);
                break;
            }
        }
    }
    if (!fault.empty()) {
        platform::log::error("upgrades", "upgrade tree of object " + std::to_string(id) + " (type " +
                                             std::to_string(type) + ") " + fault +
                                             "; the tree is left empty");
        return false;
    }
    for (const auto& up : *list) upgrades_.push_back(up);
    return true;
}

bool UpgradePage::isAvaliable(const parser::UpgradeTemplate&) const {
    return true;
}

// Asks the profile on each call, so nothing here goes stale after a purchase.
bool UpgradePage::isActive(std::uint32_t id) {
    return profile::ProfileHandler::getInstance().hasUpgrade(id);
}

void UpgradePage::init() {
    for (std::size_t k = 0; k < buttons_.size() && k < upgrades_.size(); ++k) {
        const auto& up = *upgrades_[k];
        // Ownership is tested first: an owned upgrade counts as active whatever isAvaliable says.
        // That call is virtual and applies the rules of the derived tree.
        const std::uint32_t state = isActive(up.getId()) ? UpgradeButton::ACTIVE
                                    : isAvaliable(up)    ? UpgradeButton::AVAILABLE
                                                         : UpgradeButton::NOT_AVAILABLE;
        buttons_[k]->init(state);
    }
}

// At most one node keeps the highlight, given distinct ids; an id not in the tree clears it
// everywhere.
void UpgradePage::refreshButtons(std::uint32_t id) {
    for (const auto& b : buttons_) b->setSelected(b->getId() == id);
}

void UpgradePage::select() {
    // Passing true shows the root in the panel without arming or buying it. An empty tree does
    // nothing.
    if (!buttons_.empty()) buttons_.front()->select(true);
}

void UpgradePage::changeLang() {
    title_ = UpgradeUtils::getPageStr(id_);
}

void UpgradePage::destroy() {
    removeChildren();
    for (const auto& b : buttons_) b->destroy();
    buttons_.clear();
    upgrades_.clear();
}

// Appends to buttons_, so nodes must be made in rising k for init to match them with their
// upgrades. A k past the end gives a node without an upgrade, with id 0 and price 0.
std::shared_ptr<UpgradeButton> UpgradePage::makeNode(std::size_t k, bool small) {
    auto node = std::make_shared<UpgradeButton>(k < upgrades_.size() ? upgrades_[k] : nullptr, small);
    buttons_.push_back(node);
    return node;
}

std::shared_ptr<platform::Sprite> UpgradePage::createButton(std::size_t k) {
    auto col = std::make_shared<platform::Sprite>();
    auto node = makeNode(k, false);
    // The price tag makes a node 10 taller than its frame, 86 against 76, so the node's middle is
    // put 5 below the centre line. That brings the middle of the frame onto the line.
    node->setY(std::round(kCentre + 5.f - node->nodeHeight() / 2.f));
    col->addChild(node);
    return col;
}

// Stacks two or three small nodes so that their frames meet the lines beside them. Two take 74 +
// 24 + 74 = 172 and start 81 above the centre; with 32 to the middle of a frame, the frames sit at
// -49 and 49, the arms of createTCross. Three take 230 and sit at -78, 0 and 78, as in
// createT3Cross. A negative third means two nodes.
std::shared_ptr<platform::Sprite> UpgradePage::createVerticalButtons(std::size_t first, std::size_t second,
                                                                     int third) {
    auto col = std::make_shared<platform::Sprite>();
    std::vector<std::size_t> ks = {first, second};
    if (third >= 0) ks.push_back(static_cast<std::size_t>(third));
    const float gap = ks.size() == 3 ? 4.f : 24.f;
    float total = 0.f;
    std::vector<std::shared_ptr<UpgradeButton>> nodes;
    for (std::size_t k : ks) {
        nodes.push_back(makeNode(k, true));
        total += nodes.back()->nodeHeight();
    }
    total += gap * static_cast<float>(ks.size() - 1);
    float y = std::round(kCentre + 5.f - total / 2.f);
    for (const auto& node : nodes) {
        node->setY(y);
        col->addChild(node);
        y += node->nodeHeight() + gap;
    }
    return col;
}

std::shared_ptr<platform::Sprite> UpgradePage::createLine() {
    return parallel({0.f});
}
std::shared_ptr<platform::Sprite> UpgradePage::createTCross() {
    return fork({-kTwoApart / 2.f, kTwoApart / 2.f}, false);
}
std::shared_ptr<platform::Sprite> UpgradePage::createInvTCross() {
    return fork({-kTwoApart / 2.f, kTwoApart / 2.f}, true);
}
std::shared_ptr<platform::Sprite> UpgradePage::createT3Cross() {
    return fork({-kThreeApart, 0.f, kThreeApart}, false);
}
std::shared_ptr<platform::Sprite> UpgradePage::createTwoLines() {
    return parallel({-kTwoApart / 2.f, kTwoApart / 2.f});
}
std::shared_ptr<platform::Sprite> UpgradePage::createThreeLines() {
    return parallel({-kThreeApart, 0.f, kThreeApart});
}

// Takes the width from the caller instead of measuring the column, as a price tag reaches 5 past
// its frame and would push the next column away from it.
void UpgradePage::addColumn(const std::shared_ptr<platform::Sprite>& col, float width) {
    col->setX(width_);
    addChild(col);
    width_ += width;
}

// Has to come after the last column: it wires up the nodes made so far and centres the page by the
// summed width.
void UpgradePage::finish() {
    // The page owns its nodes and drops their callbacks in destroy, so they never outlive it.
    for (const auto& b : buttons_) {
        b->setTowerId(id_, type_);
        b->setRefreshFunc([this](std::uint32_t id) { refreshButtons(id); });
    }
    setX(std::round((768.f - width_) / 2.f));
}

}  // namespace td::menu2::upgrades
