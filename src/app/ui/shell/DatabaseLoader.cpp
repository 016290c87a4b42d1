#include "app/ui/shell/DatabaseLoader.h"

#include "app/ui/common/QtGbk.h"

namespace quelmo {

DatabaseLoader::DatabaseLoader(QObject* parent) : QObject(parent) {}

DatabaseLoader::~DatabaseLoader()
{
    wait();
}

void DatabaseLoader::start(LoadFunction load)
{
    if (thread_.joinable() || finished_ || !load)
        return;
    thread_ = std::thread([this, load = std::move(load)] {
        // Emitted from the loader thread to receivers on the window thread:
        // Qt queues the calls, so message boxes open on the window thread.
        bool ok = load([this](const std::string& message) { emit failure(fromGbk(message)); });
        finished_ = true;
        emit loaded(ok);
    });
}

void DatabaseLoader::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace quelmo
