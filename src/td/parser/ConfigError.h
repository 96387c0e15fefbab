#pragma once

#include <stdexcept>
#include <string>

namespace td::parser {

// The game config cannot be used. The message names the record and the property at fault, e.g.
// "game config: tower 2, property \"damage\": has 2 entries, the tower has 3 levels".
class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::string& record, const std::string& property, const std::string& problem);

    const std::string& getRecord() const { return record_; }
    const std::string& getProperty() const { return property_; }

private:
    std::string record_;
    std::string property_;
};

}  // namespace td::parser
