#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace quelmo {

// Runs the database load once on a thread of its own. Failure messages (GBK,
// from the load's callback) reach the window thread as queued signals; the
// window thread never waits for the load except at shut-down, where the
// database must not be closed under a running load.
class DatabaseLoader : public QObject {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const std::string& gbkMessage)>;
    using LoadFunction = std::function<bool(const MessageSink& onError)>;

    explicit DatabaseLoader(QObject* parent = nullptr);
    ~DatabaseLoader() override;

    // Starts the load and returns at once. Only the first call does anything.
    void start(LoadFunction load);
    bool started() const { return thread_.joinable() || finished_; }
    bool isFinished() const { return finished_; }
    // Blocks until a started load has ended.
    void wait();

signals:
    void failure(const QString& message);
    void loaded(bool success);

private:
    std::thread thread_;
    std::atomic<bool> finished_{false};
};

} // namespace quelmo
