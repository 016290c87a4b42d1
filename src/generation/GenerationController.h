#pragma once

namespace quelmo {

// What the application shell needs of a generation run: at shut-down a
// running run is stopped at once, without its end-of-run step, and only then
// may the database be closed. stopNow() returns when the worker can no longer
// touch the database.
class GenerationController {
public:
    virtual ~GenerationController() = default;
    virtual bool running() const = 0;
    virtual void stopNow() = 0;
};

} // namespace quelmo
