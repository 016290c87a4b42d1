#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace quelmo {

// Marks the one running instance of the program for the user: a lock file
// and a local socket of the same name in the user's runtime directory. The
// lock decides (a lock left behind by a killed process is recognised as
// stale); the socket is where a running instance can be reached.
class InstanceGuard {
public:
    // runtimeDirectory empty: $XDG_RUNTIME_DIR, else a private folder in the
    // temporary directory.
    explicit InstanceGuard(QString runtimeDirectory = {});
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // True when this process is now the running instance.
    bool acquire();

    QString lockPath() const;
    QString socketPath() const;

private:
    QString directory_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace quelmo
