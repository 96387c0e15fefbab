#pragma once

#include <memory>
#include <string>

#include "td/parser/ConfigParser.h"

namespace content {

// The shipped config, read once for all content tests.
const td::parser::ConfigParser& shippedConfig();

// A file of the source tree, whole.
std::string readSourceFile(const std::string& relativePath);

}  // namespace content
