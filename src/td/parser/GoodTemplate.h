#pragma once

#include <cstdint>

namespace td::parser {

// A ruby pack of the shop.
class GoodTemplate {
public:
    GoodTemplate(uint32_t id, uint32_t count, bool bestPrice, bool peopleChoice, bool hidden)
        : id_(id), count_(count), bestPrice_(bestPrice), peopleChoice_(peopleChoice), hidden_(hidden) {}

    uint32_t getId() const { return id_; }
    uint32_t getCount() const { return count_; }
    bool isBestPrice() const { return bestPrice_; }
    bool isPeopleChoice() const { return peopleChoice_; }
    // Not listed in the shop window; sale offers may still use it.
    bool isHidden() const { return hidden_; }

private:
    uint32_t id_;
    uint32_t count_;
    bool bestPrice_;
    bool peopleChoice_;
    bool hidden_;
};

}  // namespace td::parser
