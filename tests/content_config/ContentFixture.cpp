/*
 * Gives the content tests one parsed config, built on first use and then shared, and the raw bytes
 * of files below QV_SOURCE_DIR.
 */
#include "ContentFixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "td/parser/EmbeddedConfig.h"

namespace content {

const td::parser::ConfigParser& shippedConfig() {
    // If parsing throws, the static stays uninitialised and the next call tries again.
    static const auto parser = std::make_unique<td::parser::ConfigParser>(qvEmbeddedConfigXml(), nullptr);
    return *parser;
}

std::string readSourceFile(const std::string& relativePath) {
    const std::string path = std::string(QV_SOURCE_DIR) + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    // Throws rather than hand an empty text to a comparison.
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace content
