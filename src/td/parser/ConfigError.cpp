/*
 * Builds the message before the base class is constructed, then keeps the record and property for
 * callers.
 */
#include "td/parser/ConfigError.h"

namespace td::parser {
namespace {

// An empty property leaves out its whole clause, so "tower 2" alone gives "game config: tower 2: "
// and the problem.
std::string describe(const std::string& record, const std::string& property, const std::string& problem) {
    std::string text = "game config: " + record;
    if (!property.empty()) text += ", property \"" + property + "\"";
    return text + ": " + problem;
}

}  // namespace

ConfigError::ConfigError(const std::string& record, const std::string& property, const std::string& problem)
    : std::runtime_error(describe(record, property, problem)), record_(record), property_(property) {}

}  // namespace td::parser
