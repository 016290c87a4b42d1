#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;

namespace quelmo {

// The program's blocking web request: fetchPage() returns the body of a GET
// while the caller's event loop keeps running, so the window stays usable
// and another fetch may start (and finish) inside a waiting one.
//
// The request goes out directly (no proxy, whatever the environment says),
// past any cache, with the header lines the dictionary expects: one fixed
// user agent (nothing in it tells about the machine), a long Accept list,
// Referer the address itself, Accept-Language zh-cn, and no cookie.
class WebFetcher : public QObject {
    Q_OBJECT
public:
    explicit WebFetcher(QObject* parent = nullptr);
    ~WebFetcher() override;

    // The longest silence a request may keep: the wait starts again each
    // time data arrives, and a request that stays silent this long is
    // abandoned.
    void setIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }
    std::chrono::milliseconds idleTimeout() const { return idleTimeout_; }

    // The body; empty when the address is neither http nor https, the
    // request fails (a certificate that does not check out included), the
    // server answers with an error status, or the request is abandoned.
    QByteArray fetchPage(const QUrl& url);

    // The user-agent text of every request.
    static QByteArray userAgent();

private:
    QNetworkAccessManager* network_;
    std::chrono::milliseconds idleTimeout_{std::chrono::seconds(90)};
};

} // namespace quelmo
