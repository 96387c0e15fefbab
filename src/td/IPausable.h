#pragma once

namespace td {

// A view that a covering dialog stops and resumes. Calls do not nest.
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void pause() = 0;
    virtual void unpause() = 0;
};

}  // namespace td
