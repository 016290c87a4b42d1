#pragma once

#include <QObject>

class QSocketNotifier;

namespace quelmo {

// Turns SIGTERM and SIGINT (logout, kill, Ctrl+C) into a Qt signal on the
// window thread. The handler only writes a byte into a socket pair; the
// window thread reads it through a notifier, so the shut-down itself never
// runs inside a signal handler.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

    // Installs the handlers; false when the socket pair could not be made.
    bool install();

signals:
    void shutdownRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace quelmo
