#include "app/ui/shell/InstanceGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>

#include <unistd.h>

namespace quelmo {
namespace {

QString defaultRuntimeDirectory()
{
    QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QFileInfo(QString::fromLocal8Bit(xdg)).isDir())
        return QString::fromLocal8Bit(xdg);
    // No runtime directory: a folder of our own, per user, so that two users
    // of one machine each get their instance.
    QString dir = QDir::tempPath() + QStringLiteral("/quelmo-%1").arg(uint(getuid()));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

} // namespace

InstanceGuard::InstanceGuard(QString runtimeDirectory)
    : directory_(runtimeDirectory.isEmpty() ? defaultRuntimeDirectory() : std::move(runtimeDirectory))
{
}

InstanceGuard::~InstanceGuard()
{
    if (server_)
        server_->close();
}

QString InstanceGuard::lockPath() const
{
    return directory_ + QStringLiteral("/quelmo-instance.lock");
}

QString InstanceGuard::socketPath() const
{
    return directory_ + QStringLiteral("/quelmo-instance.socket");
}

bool InstanceGuard::acquire()
{
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(lockPath());
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // Holding the lock, any socket file left there is a dead instance's.
    QLocalServer::removeServer(socketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(socketPath());
    return true;
}

} // namespace quelmo
