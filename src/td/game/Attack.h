#pragma once

#include <string>

namespace td::game {

// One attack kind of the game config ("magic", "mechanic", "chaos" or any other label).
// Built once by the config reader; shots only hold it.
class Attack {
public:
    explicit Attack(std::string label);

    const std::string& getLabel() const { return label_; }
    bool isMagic() const { return magic_; }
    bool isMechanic() const { return mechanic_; }
    bool isChaos() const { return chaos_; }
    // Text key of the hint that explains this kind of attack.
    const char* getHint() const;

private:
    std::string label_;
    bool magic_ = false;
    bool mechanic_ = false;
    bool chaos_ = false;
};

}  // namespace td::game
